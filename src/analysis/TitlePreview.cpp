#include "analysis/TitlePreview.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

namespace quillora {
namespace {

struct CharAdvance {
    char16_t code;
    std::uint16_t advance;
};

#include "SearchFontWidths.inc"

constexpr TextView kSearchEllipsis = u" ...";
constexpr TextView kSubjectEllipsis = u"\u2026";

// text into out: a plain append (cheaper than assign, which allows for overlap) unless text lies
// in out's own storage.
void SetText(Text &out, TextView text)
{
    const std::less<const char16_t *> before;
    if (!before(text.data(), out.data()) && before(text.data(), out.data() + out.capacity() + 1)) {
        out.assign(text);
        return;
    }
    out.clear();
    out.append(text.data(), text.size());
}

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

// The most font units whose width in px is within the search result's limit: ToPx grows with the
// units, so comparing units with this is comparing widths.
long SearchLimitUnits()
{
    static const long units = [] {
        long u = long(SearchTitleWidthLimitPx * kFontUnitsPerEm / SearchTitleFontPx);
        while (u > 0 && ToPx(u) > SearchTitleWidthLimitPx)
            --u;
        while (ToPx(u + 1) <= SearchTitleWidthLimitPx)
            ++u;
        return u;
    }();
    return units;
}

// The cut text: the first fitting characters of text (those that fit the limit, as counted by the
// caller), ending before a space after a word when some such end fits, trailing spaces dropped,
// then the ellipsis.
void CutAtWord(TextView text, std::size_t fitting, TextView ellipsis, TitlePreview &out)
{
    // The longest prefix ending before a space, the space after a word, that fits.
    std::size_t end = fitting;
    if (end == text.size())
        --end;
    while (end > 0 && !(text[end] == u' ' && text[end - 1] != u' '))
        --end;
    if (end == 0)
        end = fitting;
    // Never split a surrogate pair.
    if (end > 0 && end < text.size() && IsHighSurrogate(text[end - 1]) && IsLowSurrogate(text[end]))
        --end;
    while (end > 0 && text[end - 1] == u' ')
        --end;
    SetText(out.shown, text.substr(0, end));
    out.shown += ellipsis;
    out.cut = true;
}

} // namespace

double SearchTitleWidth(TextView text)
{
    return ToPx(FontUnits(text));
}

void SearchResultPreview(TextView title, double widthPx, TitlePreview &out)
{
    if (widthPx <= SearchTitleWidthLimitPx) {
        SetText(out.shown, title);
        out.cut = false;
        return;
    }
    const auto &advances = Advances();
    const long room = SearchLimitUnits() - FontUnits(kSearchEllipsis);
    long units = 0;
    std::size_t fitting = 0;
    while (fitting < title.size() && units + advances[title[fitting]] <= room)
        units += advances[title[fitting++]];
    CutAtWord(title, fitting, kSearchEllipsis, out);
}

TitlePreview SearchResultPreview(TextView title)
{
    TitlePreview r;
    SearchResultPreview(title, SearchTitleWidth(title), r);
    return r;
}

void SubjectPreview(TextView title, std::size_t length, TitlePreview &out)
{
    if (title.size() <= length) {
        SetText(out.shown, title);
        out.cut = false;
        return;
    }
    const std::size_t fitting = length >= kSubjectEllipsis.size() ? length - kSubjectEllipsis.size() : 0;
    CutAtWord(title, fitting, kSubjectEllipsis, out);
}

TitlePreview SubjectPreview(TextView title, std::size_t length)
{
    TitlePreview r;
    SubjectPreview(title, length, r);
    return r;
}

} // namespace quillora
