#pragma once
// How a title looks where readers meet it: cut to a search result's width or an inbox's length.

#include "common/Text.h"

namespace quillora {

// A search engine shows a result's title in Arial (metrics of Liberation Sans) at 20 px and cuts
// it at 600 px.
inline constexpr double SearchTitleFontPx = 20;
inline constexpr double SearchTitleWidthLimitPx = 600;
// E-mail subjects shown in full on a phone and in a desktop client.
inline constexpr std::size_t PhoneSubjectLength = 41;
inline constexpr std::size_t DesktopSubjectLength = 60;

struct TitlePreview {
    Text shown;       // the text as it is shown, with its ellipsis when cut
    bool cut = false; // true when the title does not fit
};

// The width in px of text in Liberation Sans at SearchTitleFontPx: the sum of the characters'
// advance widths (no kerning); a character the font lacks counts as its missing-glyph box, a
// surrogate pair as one such box.
double SearchTitleWidth(TextView text);

// The title as a search result shows it: whole when it fits SearchTitleWidthLimitPx; otherwise cut
// after the last whole word that leaves room for " ..." (cut inside the first word when even that
// does not fit).
TitlePreview SearchResultPreview(TextView title);
// The same into out (whose storage is reused), for a title whose SearchTitleWidth is widthPx.
void SearchResultPreview(TextView title, double widthPx, TitlePreview &out);

// The title as an e-mail subject of at most length characters: whole when it fits; otherwise cut
// after the last whole word that leaves room for "…" (inside the first word when none does).
TitlePreview SubjectPreview(TextView title, std::size_t length);
// The same into out (whose storage is reused).
void SubjectPreview(TextView title, std::size_t length, TitlePreview &out);

} // namespace quillora
