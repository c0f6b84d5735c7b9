/*
 * Walks the parameters of a Content-Type value and returns the first charset found, normalised for
 * comparison.
 */
#include "web/ContentType.h"

namespace quillora {
namespace {

std::string_view TrimSpaces(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s)
{
    // Changes ASCII letters only, so the result does not depend on the locale.
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return out;
}

} // namespace

std::string CharsetOf(std::string_view contentType)
{
    // Parameters follow the media type, each after a ";".
    std::size_t at = contentType.find(';');
    while (at != std::string_view::npos) {
        const std::size_t next = contentType.find(';', at + 1);
        // With no further ";" the count is npos, which takes the rest of the string.
        const std::string_view param =
            contentType.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        const auto eq = param.find('=');
        if (eq != std::string_view::npos && Lower(TrimSpaces(param.substr(0, eq))) == "charset") {
            std::string_view value = TrimSpaces(param.substr(eq + 1));
            // The length check keeps a lone quote, which is both first and last character, from
            // making size - 2 wrap around. For "UTF-8" in quotes the result is utf-8.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return Lower(TrimSpaces(value));
        }
        at = next;
    }
    return {};
}

} // namespace quillora
