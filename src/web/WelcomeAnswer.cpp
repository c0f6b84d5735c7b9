/*
 * Cuts the welcome answer at its bars and reads the height field as a bounded number.
 */
#include "web/WelcomeAnswer.h"

#include "web/VersionCheck.h"

#include <algorithm>

namespace quillora {

WelcomeAnswer ParseWelcomeAnswer(TextView answer)
{
    WelcomeAnswer a;
    TextView rest = answer;
    for (Text *field : {&a.imageUrl, &a.linkUrl, &a.heightField}) {
        const auto bar = rest.find(u'|');
        // With no bar left, the later rounds find none either: "a|b" gives imageUrl "a" and text
        // "b".
        if (bar == TextView::npos)
            continue;
        *field = Text(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
    }
    a.text = Text(rest);
    return a;
}

std::optional<int> WelcomeImageHeight(TextView field)
{
    const auto n = ParseWholeNumber(field);
    if (!n)
        return std::nullopt;
    // "-5" gives 0 and "9000" gives 4000.
    return int(std::clamp<long long>(*n, 0, MaxWelcomeImageHeight));
}

} // namespace quillora
