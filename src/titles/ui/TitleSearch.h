#pragma once
// The search filter's test of one title cell, prepared once per search text: the title, mark-up
// removed and trimmed, must match the pattern (WildcardMatch: '*', '?', letter case ignored).
// Titles and patterns of ASCII characters only are matched on their bytes, lower-cased, and a
// pattern without inner wildcards by a substring search; every other title takes the general
// match, with the same result.

#include "common/Text.h"

#include <QString>

#include <string>
#include <string_view>

namespace quillora {

class TitleSearch {
public:
    // pattern as the filter builds it ("*" + search text + "*"); an empty pattern matches every
    // title.
    explicit TitleSearch(const QString &pattern = QString());

    const QString &pattern() const { return pattern_; }
    // True when the title cell (UTF-16, or UTF-8 bytes) matches.
    bool matches(TextView titleCell) const;
    bool matchesUtf8(std::string_view titleCell) const;
    // For an ASCII pattern: the same test on a title already without mark-up and lower-cased
    // (ASCII only; it is trimmed here).
    bool takesFoldedAscii() const { return asciiPattern_; }
    bool matchesFoldedAscii(std::string_view folded) const;

private:
    template <typename Unit> bool matchesAscii(std::basic_string_view<Unit> title) const;
    bool matchesGeneral(TextView titleCell) const;
    bool matchesLowered(std::string_view text) const;

    QString pattern_;
    bool asciiPattern_ = false;
    // The ASCII pattern lower-cased, and when it holds no inner '*' or '?', the text between its
    // outer stars (substring search; anchored at either end where the pattern has no star).
    std::string lowered_;
    bool substring_ = false;
    bool anchoredStart_ = false;
    bool anchoredEnd_ = false;
    std::string needle_;
    mutable std::string scratch_;
};

} // namespace quillora
