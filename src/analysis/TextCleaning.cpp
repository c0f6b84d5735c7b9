#include "analysis/TextCleaning.h"

#include <cstdint>
#include <optional>

namespace quillora {
namespace {

// Integer reading of a reference's number text: leading spaces, optional sign, decimal digits,
// or hexadecimal digits after "$", "x", "X" or "0x"; nothing may follow.
std::optional<std::int64_t> ReadInteger(TextView t)
{
    std::size_t i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < t.size() && (t[i] == u'$' || t[i] == u'x' || t[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= t.size())
        return std::nullopt;
    std::uint64_t v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i];
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return std::nullopt;
        v = v * (hex ? 16 : 10) + std::uint64_t(d);
        if (v > (hex ? 0xFFFFFFFFULL : 0x80000000ULL))
            return std::nullopt;
    }
    if (hex) {
        // Hexadecimal text covers all 32 bits of the integer.
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return negative ? -std::int64_t(bits) : std::int64_t(bits);
    }
    if (!negative && v > 0x7FFFFFFFULL)
        return std::nullopt;
    return negative ? -std::int64_t(v) : std::int64_t(v);
}

Text ReplaceAllOnce(TextView s, TextView from, TextView to)
{
    Text out;
    std::size_t pos = 0;
    for (;;) {
        const auto hit = s.find(from, pos);
        if (hit == TextView::npos)
            break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

} // namespace

Text StripHTML(TextView input)
{
    Text s(input);
    std::size_t passes = 0;
    auto b = s.find(u'<');
    if (b == Text::npos)
        return s;
    for (;;) {
        const auto e = s.find(u'>');
        if (e != Text::npos && e >= b)
            s.erase(b, e - b + 1);
        b = s.find(u'<');
        if (passes > s.size())
            break;
        ++passes;
        if (b == Text::npos)
            break;
    }
    return s;
}

Text RemoveNewLines(TextView s)
{
    Text out;
    out.reserve(s.size());
    for (char16_t c : s)
        if (c != u'\r' && c != u'\n')
            out.push_back(c);
    return Trim(out);
}

Text ReplaceHTMLCodes(TextView input)
{
    Text s(input);
    for (;;) {
        const auto at = s.find(u"&#");
        if (at == Text::npos)
            break;
        Text before = s.substr(0, at);
        Text rest = s.substr(at + 2);
        Text number;
        const auto semi = rest.find(u';');
        if (semi != Text::npos) {
            number = rest.substr(0, semi);
            rest.erase(0, semi + 1);
        }
        if (const auto v = ReadInteger(number))
            before.push_back(char16_t(static_cast<std::uint64_t>(*v) & 0xFFFF));
        s = before + rest;
    }
    return s;
}

Text MySpecialClean(TextView input, bool lower)
{
    Text s(input);
    if (lower)
        AsciiLowerInPlace(s);
    s = ReplaceHTMLCodes(StripHTML(RemoveNewLines(s)));
    for (auto &c : s)
        if (!IsKeptChar(c))
            c = u' ';
    s = ReplaceAllOnce(s, u"     ", u" ");
    s = ReplaceAllOnce(s, u"    ", u" ");
    s = ReplaceAllOnce(s, u"   ", u" ");
    s = ReplaceAllOnce(s, u"  ", u" ");
    return Trim(s);
}

} // namespace quillora
