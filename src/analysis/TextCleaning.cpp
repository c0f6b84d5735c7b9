#include "analysis/TextCleaning.h"

#include "common/NumberFormat.h"

#include <array>
#include <cstdint>

namespace quillora {
namespace {

constexpr std::size_t npos = TextView::npos;

// The space-run passes, in their order: each turns every run of that many spaces into one.
constexpr std::array<std::size_t, 4> kSpaceRunPasses = {5, 4, 3, 2};

// The length a run of n spaces has after the four passes; runs never merge because the passes
// touch spaces only.
constexpr std::size_t ShortenedRunLength(std::size_t n)
{
    for (const std::size_t k : kSpaceRunPasses)
        n = n / k + n % k;
    return n;
}

} // namespace

Text StripHTML(TextView s)
{
    // Every removal takes the text from the first "<" to the first ">", and what stands before
    // that "<" holds neither bracket, so the text is a kept prefix plus the unread rest of s.
    std::size_t b = s.find(u'<');
    if (b == npos)
        return Text(s);
    Text kept;
    std::size_t pos = 0;
    std::size_t removals = 0;
    for (;;) {
        const std::size_t e = s.find(u'>', pos);
        // A ">" before the first "<", or none at all: nothing is ever removed again.
        if (e == npos || e < b)
            break;
        kept.append(s.substr(pos, b - pos));
        pos = e + 1;
        ++removals;
        // The pass counter equals the removals made before this one.
        const std::size_t length = kept.size() + (s.size() - pos);
        if (removals - 1 > length)
            break;
        b = s.find(u'<', pos);
        if (b == npos)
            break;
    }
    kept.append(s.substr(pos));
    return kept;
}

Text RemoveNewLines(TextView s)
{
    // Removing the pairs first and then the single breaks leaves no CR and no LF at all.
    Text out;
    out.reserve(s.size());
    for (char16_t c : s)
        if (c != u'\r' && c != u'\n')
            out.push_back(c);
    return Trim(out);
}

Text ReplaceHTMLCodes(TextView s)
{
    // out never holds "&#", and the text being rewritten is always out + s[i..], so its first
    // "&#" is either out's last '&' with the next '#' (from s or just produced), or the first
    // "&#" in s[i..]: nothing before out's last character is ever looked at again.
    Text out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    std::size_t i = 0;
    std::size_t semi = s.find(u';');
    bool opened = false; // "&#" already taken from out's '&' and a produced '#'
    for (;;) {
        if (!opened) {
            if (!out.empty() && out.back() == u'&' && i < n && s[i] == u'#') {
                out.pop_back();
                ++i;
            } else {
                const std::size_t at = s.find(u"&#", i);
                if (at == npos)
                    break;
                out.append(s.substr(i, at - i));
                i = at + 2;
            }
        }
        opened = false;
        // The number text runs up to the first ";" after the "&#"; without one nothing more goes.
        if (semi != npos && semi < i)
            semi = s.find(u';', i);
        if (semi == npos)
            continue;
        const auto value = ReadIntegerText(s.substr(i, semi - i));
        i = semi + 1;
        if (!value)
            continue;
        const char16_t c = char16_t(static_cast<std::uint32_t>(*value) & 0xFFFFu);
        if (c == u'#' && !out.empty() && out.back() == u'&') {
            out.pop_back();
            opened = true;
            continue;
        }
        out.push_back(c);
    }
    out.append(s.substr(i));
    return out;
}

namespace {

// The cleaning of a text that holds no line break, "<" or "&", in one pass. RemoveNewLines,
// StripHTML and ReplaceHTMLCodes leave such a text as it is, apart from the trimming, and the
// codes the trimming takes off are blanked and trimmed off at the end anyway.
// For each code below 256: what the cleaner makes of it, lowered or as it is; a space for every
// blanked code (no kept code is a space).
struct PlainCodeTable {
    std::array<char16_t, 256> lowered{};
    std::array<char16_t, 256> kept{};
    constexpr PlainCodeTable()
    {
        for (unsigned c = 0; c < 256; ++c) {
            const auto code = char16_t(c);
            const bool blank = code == u' ' || !IsKeptChar(code);
            kept[c] = blank ? u' ' : code;
            lowered[c] = blank ? u' ' : AsciiLowerChar(code);
        }
    }
};
constexpr PlainCodeTable kPlainCodes;

// Runs of up to this many blanks are shortened to one space by the four passes.
constexpr std::size_t kRunsShortenedToOne = 38;
static_assert(ShortenedRunLength(kRunsShortenedToOne) == 1 && ShortenedRunLength(kRunsShortenedToOne + 1) == 2);

// Whether every run of blanks in input is short enough to become a single space.
bool RunsShortenToOne(TextView input)
{
    std::size_t run = 0;
    for (const char16_t c : input) {
        run = c < 256 && (c == u' ' || !IsKeptChar(c)) ? run + 1 : 0;
        if (run > kRunsShortenedToOne)
            return false;
    }
    return true;
}

// The one-pass cleaning into out; false (out then holds anything) when a run of blanks is too
// long to become a single space.
bool CleanPlainText(TextView input, bool lower, Text &out)
{
    const std::array<char16_t, 256> &table = lower ? kPlainCodes.lowered : kPlainCodes.kept;
    // The cleaned text is never longer than the input: it is written in place and cut to size.
    out.resize(input.size());
    char16_t *const begin = out.data();
    char16_t *w = begin;
    // Every code is written, and the write position steps past it when it is kept or is the
    // first blank after a kept code, the one space its run becomes; no branch per word.
    bool afterKept = false;
    for (const char16_t c : input) {
        // Every code above U+00FF is kept and has no ASCII lower case.
        const char16_t t = c < 256 ? table[c] : c;
        const bool kept = t != u' ';
        *w = t;
        w += std::size_t(kept || afterKept);
        afterKept = kept;
    }
    // The space of a run at the end is trimmed off.
    if (!afterKept && w != begin)
        --w;
    const std::size_t length = std::size_t(w - begin);
    // A run of blanks leaves at most one space, so a run too long drops at least
    // kRunsShortenedToOne codes: with fewer dropped in all, every run was short enough.
    if (input.size() - length >= kRunsShortenedToOne && !RunsShortenToOne(input))
        return false;
    out.resize(length);
    return true;
}

// CleanPlainText into plain and, lowered, into lower: both keep and drop the same codes, since
// lower-casing turns no kept code into a blanked one or back, so lower is plain lower-cased, in
// a loop without branches that is vectorised.
bool CleanPlainTextBoth(TextView input, Text &plain, Text &lower)
{
    if (!CleanPlainText(input, false, plain))
        return false;
    lower.resize(plain.size());
    const char16_t *from = plain.data();
    char16_t *to = lower.data();
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char16_t c = from[i];
        to[i] = char16_t(c - u'A') < 26 ? char16_t(c + 32) : c;
    }
    return true;
}

bool IsPlainText(TextView s)
{
    // Titles are short: every code is tested, without an early exit and with one flag per code
    // sought, so that the loop is vectorised.
    std::uint16_t open = 0;
    std::uint16_t amp = 0;
    std::uint16_t cr = 0;
    std::uint16_t lf = 0;
    for (const char16_t c : s) {
        open |= std::uint16_t(c == u'<');
        amp |= std::uint16_t(c == u'&');
        cr |= std::uint16_t(c == u'\r');
        lf |= std::uint16_t(c == u'\n');
    }
    return (open | amp | cr | lf) == 0;
}

} // namespace

Text MySpecialClean(TextView input, bool lower)
{
    Text out;
    MySpecialClean(input, lower, out);
    return out;
}

bool MySpecialCleanBoth(TextView input, Text &plain, Text &lower)
{
    if (IsPlainText(input) && CleanPlainTextBoth(input, plain, lower))
        return true;
    MySpecialClean(input, false, plain);
    // Lower-casing first changes no "<", ">", line break or blanked code, and a text without "&"
    // holds no reference, so every step does the same to both forms. A reference decodes to the
    // same code in both ("&#x4A;" and "&#x4a;"; an invalid one stays invalid but for "0X", which
    // only lower-casing makes a prefix), and its code is not lower-cased: "&#65;" stays "A".
    if (TextView(input).find(u'&') == TextView::npos) {
        lower.assign(plain);
        AsciiLowerInPlace(lower);
        return true;
    }
    MySpecialClean(input, true, lower);
    return false;
}

void MySpecialClean(TextView input, bool lower, Text &result)
{
    if (IsPlainText(input) && CleanPlainText(input, lower, result))
        return;
    Text s(input);
    if (lower)
        AsciiLowerInPlace(s);
    s = ReplaceHTMLCodes(StripHTML(RemoveNewLines(s)));
    // Blanking every occurrence of each character to blank blanks them all, one by one.
    Text out;
    out.reserve(s.size());
    std::size_t run = 0;
    auto flushRun = [&] {
        out.append(ShortenedRunLength(run), u' ');
        run = 0;
    };
    for (char16_t c : s) {
        if (c == u' ' || !IsKeptChar(c)) {
            ++run;
            continue;
        }
        flushRun();
        out.push_back(c);
    }
    flushRun();
    result.assign(TrimView(out));
}

} // namespace quillora
