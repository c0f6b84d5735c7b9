#include "analysis/TitlePreview.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quillora {
namespace {

struct CharAdvance {
    char16_t code;
    std::uint16_t advance;
};

#include "SearchFontWidths.inc"

constexpr TextView kSearchEllipsis = u" ...";
constexpr TextView kSubjectEllipsis = u"\u2026";

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Advance widths in font units for every UTF-16 code, built once from the sorted table.
const std::array<std::uint16_t, 0x10000> &Advances()
{
    static const auto table = [] {
        std::array<std::uint16_t, 0x10000> t{};
        t.fill(std::uint16_t(kMissingGlyphAdvance));
        for (const auto &a : kCharAdvances)
            t[a.code] = a.advance;
        // A surrogate pair is one missing-glyph box: its high half carries the width.
        for (char32_t c = 0xDC00; c <= 0xDFFF; ++c)
            t[c] = 0;
        return t;
    }();
    return table;
}

// Width of text in font units.
long FontUnits(TextView text)
{
    const auto &advances = Advances();
    long units = 0;
    for (char16_t c : text)
        units += advances[c];
    return units;
}

double ToPx(long units)
{
    return double(units) * SearchTitleFontPx / kFontUnitsPerEm;
}

// The longest prefix of text that fits (fits(prefix end) true), preferring to end before a space;
// trailing spaces of the prefix are dropped.
template <class Fits> TitlePreview CutAtWord(TextView text, TextView ellipsis, Fits fits)
{
    std::size_t lastFittingChar = 0; // longest prefix length that fits at all
    std::size_t lastWordEnd = 0;     // longest prefix ending before a space that fits
    for (std::size_t end = 1; end <= text.size(); ++end) {
        if (!fits(end))
            break;
        lastFittingChar = end;
        if (end < text.size() && text[end] == u' ' && text[end - 1] != u' ')
            lastWordEnd = end;
    }
    std::size_t end = lastWordEnd ? lastWordEnd : lastFittingChar;
    // Never split a surrogate pair.
    if (end > 0 && end < text.size() && IsHighSurrogate(text[end - 1]) && IsLowSurrogate(text[end]))
        --end;
    Text shown(text.substr(0, end));
    while (!shown.empty() && shown.back() == u' ')
        shown.pop_back();
    shown += ellipsis;
    return {std::move(shown), true};
}

} // namespace

double SearchTitleWidth(TextView text)
{
    return ToPx(FontUnits(text));
}

TitlePreview SearchResultPreview(TextView title)
{
    if (SearchTitleWidth(title) <= SearchTitleWidthLimitPx)
        return {Text(title), false};
    const long ellipsisUnits = FontUnits(kSearchEllipsis);
    const auto &advances = Advances();
    // Prefix widths grow one character at a time: the test stays linear in the title's length.
    long prefixUnits = 0;
    std::size_t measured = 0;
    return CutAtWord(title, kSearchEllipsis, [&](std::size_t end) {
        while (measured < end)
            prefixUnits += advances[title[measured++]];
        return ToPx(prefixUnits + ellipsisUnits) <= SearchTitleWidthLimitPx;
    });
}

TitlePreview SubjectPreview(TextView title, std::size_t length)
{
    if (title.size() <= length)
        return {Text(title), false};
    return CutAtWord(title, kSubjectEllipsis, [&](std::size_t end) { return end + kSubjectEllipsis.size() <= length; });
}

} // namespace quillora
