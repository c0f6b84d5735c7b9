/*
 * Scans an address text for plain web schemes, either to rewrite them as secure ones or to test
 * how it begins.
 */
#include "web/WebAddress.h"

namespace quillora {
namespace {

constexpr TextView PlainScheme = u"http://";
constexpr TextView SecureScheme = u"https://";

// The prefix must be lower case, as only s is folded, and at must not exceed s.size(), or the
// unsigned subtraction wraps.
bool StartsWithNoCase(TextView s, std::size_t at, TextView prefix)
{
    if (s.size() - at < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (AsciiLowerChar(s[at + i]) != prefix[i])
            return false;
    return true;
}

} // namespace

Text RewriteToHttps(TextView url)
{
    // This case-sensitive search decides whether anything is rewritten.
    if (url.find(PlainScheme) == TextView::npos)
        return Text(url);
    Text out;
    out.reserve(url.size() + 8);
    std::size_t i = 0;
    while (i < url.size()) {
        if (StartsWithNoCase(url, i, PlainScheme)) {
            out += SecureScheme;
            i += PlainScheme.size();
        } else {
            out += url[i++];
        }
    }
    return out;
}

bool IsWebAddress(TextView url)
{
    return url.starts_with(PlainScheme) || url.starts_with(SecureScheme);
}

} // namespace quillora
