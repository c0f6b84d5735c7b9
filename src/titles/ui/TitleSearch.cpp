/*
 * Tests title cells against one search pattern that the constructor prepares. An ASCII pattern is
 * lower-cased there and, when it has no inner wildcard, reduced to a plain needle with a note of
 * which ends are anchored. matches and matchesUtf8 then choose a path for each title: the byte
 * path, or matchesGeneral, which strips mark-up, trims and calls WildcardMatch. Both paths have to
 * agree, so a change to trimming or case in one must be made in the other.
 */
#include "titles/ui/TitleSearch.h"

#include "analysis/TextCleaning.h"
#include "titles/CompactText.h"
#include "titles/ui/WildcardMatch.h"

namespace quillora {
namespace {

constexpr unsigned AsciiEnd = 0x80;

char LowerAscii(unsigned c)
{
    return char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

// WildcardMatch on ASCII bytes already lower-cased on both sides.
bool AsciiWildcardMatch(std::string_view pattern, std::string_view text)
{
    // Greedy with one way back: star is the last '*' seen and mark the text position up to which
    // it has swallowed. For "a*bc" on "abbc" the first 'b' matches, 'c' then fails on the second
    // 'b', so p returns to 2 and mark moves from 1 to 2, from where "bc" fits.
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t star = std::string_view::npos;
    std::size_t mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Once the text is used up, only stars may be left over, because they alone match nothing.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

TitleSearch::TitleSearch(const QString &pattern) : pattern_(pattern)
{
    asciiPattern_ = true;
    for (const QChar c : pattern_) {
        // A non-ASCII character leaves lowered_ incomplete, so it may be used only while
        // asciiPattern_ is true; callers of matchesFoldedAscii must ask takesFoldedAscii first.
        if (c.unicode() >= AsciiEnd) {
            asciiPattern_ = false;
            break;
        }
        lowered_.push_back(LowerAscii(c.unicode()));
    }
    if (!asciiPattern_)
        return;
    std::size_t begin = 0;
    std::size_t end = lowered_.size();
    while (begin < end && lowered_[begin] == '*')
        ++begin;
    while (end > begin && lowered_[end - 1] == '*')
        --end;
    const std::string_view inner = std::string_view(lowered_).substr(begin, end - begin);
    // "*cat*" gives begin 1, end 4 and the needle "cat" with no anchor; "cat*" has begin 0 and is
    // anchored at the start; "*a?b*" keeps its '?' and stays a wildcard match.
    if (inner.find_first_of("*?") == std::string_view::npos) {
        substring_ = true;
        anchoredStart_ = begin == 0;
        anchoredEnd_ = end == lowered_.size();
        needle_ = std::string(inner);
    }
}

template <typename Unit> bool TitleSearch::matchesAscii(std::basic_string_view<Unit> title) const
{
    std::size_t begin = 0;
    std::size_t end = title.size();
    while (begin < end && unsigned(title[begin]) <= 32)
        ++begin;
    while (end > begin && unsigned(title[end - 1]) <= 32)
        --end;
    // The buffer is overwritten by each call and kept for the next title, so one object must not
    // match on two threads at once.
    scratch_.resize(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        scratch_[i - begin] = LowerAscii(unsigned(title[i]));
    return matchesLowered(scratch_);
}

bool TitleSearch::matchesLowered(std::string_view text) const
{
    if (!substring_)
        return AsciiWildcardMatch(lowered_, text);
    if (anchoredStart_ && anchoredEnd_)
        return text == needle_;
    if (anchoredStart_)
        return text.substr(0, needle_.size()) == needle_;
    // The length test comes first because the subtraction would wrap around for a title shorter
    // than the needle.
    if (anchoredEnd_)
        return text.size() >= needle_.size() && text.substr(text.size() - needle_.size()) == needle_;
    return text.find(needle_) != std::string_view::npos;
}

bool TitleSearch::matchesFoldedAscii(std::string_view folded) const
{
    if (pattern_.isEmpty())
        return true;
    std::size_t begin = 0;
    std::size_t end = folded.size();
    while (begin < end && static_cast<unsigned char>(folded[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(folded[end - 1]) <= 32)
        --end;
    return matchesLowered(folded.substr(begin, end - begin));
}

bool TitleSearch::matchesGeneral(TextView titleCell) const
{
    // Declared outside the branch because raw becomes a view into it and is still read afterwards.
    Text stripped;
    TextView raw = titleCell;
    if (raw.find(u'<') != TextView::npos) {
        stripped = StripHTML(raw);
        raw = stripped;
    }
    const TextView title = TrimView(raw);
    return WildcardMatch(pattern_, QStringView(title.data(), qsizetype(title.size())));
}

bool TitleSearch::matches(TextView titleCell) const
{
    if (pattern_.isEmpty())
        return true;
    // A '<' rules out the byte path just as a non-ASCII character does, since only matchesGeneral
    // strips mark-up.
    if (asciiPattern_) {
        bool ascii = true;
        for (const char16_t c : titleCell)
            if (c >= AsciiEnd || c == u'<') {
                ascii = false;
                break;
            }
        if (ascii)
            return matchesAscii(titleCell);
    }
    return matchesGeneral(titleCell);
}

bool TitleSearch::matchesUtf8(std::string_view titleCell) const
{
    if (pattern_.isEmpty())
        return true;
    if (asciiPattern_) {
        bool ascii = true;
        for (const char c : titleCell)
            if (static_cast<unsigned char>(c) >= AsciiEnd || c == '<') {
                ascii = false;
                break;
            }
        if (ascii)
            return matchesAscii(titleCell);
    }
    return matchesGeneral(DecodeCompactText(titleCell));
}

} // namespace quillora
