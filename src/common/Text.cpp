/*
 * Scans and converts UTF-16 text one code unit at a time. TrimView narrows the view it is given
 * without copying, so its result lives only as long as the caller's characters, while Trim copies
 * that view into a string of its own. AsciiLower copies first and then runs the in-place loop.
 */
#include "common/Text.h"

#include <cstdint>

#include <algorithm>

namespace quillora {

TextView TrimView(TextView s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsTrimmed(s[b]))
        ++b;
    // Stopping at b turns a text of nothing but trimmed codes into an empty view.
    while (e > b && IsTrimmed(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

Text Trim(TextView s)
{
    return Text(TrimView(s));
}

Text AsciiLower(TextView s)
{
    Text r(s);
    AsciiLowerInPlace(r);
    return r;
}

void AsciiLowerInPlace(Text &s)
{
    for (auto &c : s)
        c = AsciiLowerChar(c);
}

Text Latin1ToText(std::string_view s)
{
    Text r;
    r.reserve(s.size());
    // Read as unsigned char, so that byte 0xE9 widens to U+00E9 and not to 0xFFE9 where char is
    // signed.
    for (unsigned char c : s)
        r.push_back(char16_t(c));
    return r;
}

std::string TextToAscii(TextView s)
{
    std::string r;
    r.reserve(s.size());
    for (char16_t c : s)
        r.push_back(c < 128 ? char(c) : '?');
    return r;
}

std::size_t CountChar(TextView s, char16_t c)
{
    // Counted in blocks that a 16-bit count cannot overflow, so that the loop is vectorised with
    // one lane per code.
    constexpr std::size_t Block = 0xFFFF;
    std::size_t total = 0;
    const char16_t *p = s.data();
    for (std::size_t left = s.size(); left > 0;) {
        const std::size_t n = left < Block ? left : Block;
        std::uint16_t count = 0;
        for (std::size_t i = 0; i < n; ++i)
            count = std::uint16_t(count + (p[i] == c ? 1 : 0));
        total += count;
        p += n;
        left -= n;
    }
    return total;
}

} // namespace quillora
