#include "analysis/TextCleaning.h"

#include "common/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The one-pass cleaning of a text into both forms, with the counts; false (plain, lower and
// counts then hold anything) when the text holds a line break, "<" or "&", or a run of blanks too
// long to become a single space. Both forms keep and drop the same codes, since lower-casing
// turns no kept code into a blanked one or back.
bool CleanPlainTextBoth(TextView input, Text &plain, Text &lower, CleaningCounts &counts)
{
    const std::size_t n = input.size();
    const char16_t *const in = input.data();
    std::size_t w = 0;
#if defined(__SSE2__)
    // Eight codes at a time. Every code is written, and the write position steps past it when it
    // is kept or is the first blank after a kept code, the one space its run becomes; a block in
    // which no blank follows a blank is written whole. The last codes are read from a copy filled
    // up with kept letters, which step the position past themselves and are taken off again, so
    // the buffers have room for one block more.
    constexpr std::size_t Lanes = 8;
    plain.resize(n + Lanes);
    lower.resize(n + Lanes);
    char16_t *const p = plain.data();
    char16_t *const l = lower.data();
    const __m128i zero = _mm_setzero_si128();
    const auto equal = [](__m128i c, char16_t v) { return _mm_cmpeq_epi16(c, _mm_set1_epi16(short(v))); };
    // Lanes whose code lies in [lo, hi]: c - lo, as unsigned, is at most hi - lo.
    const auto inRange = [zero](__m128i c, char16_t lo, char16_t hi) {
        const __m128i d = _mm_sub_epi16(c, _mm_set1_epi16(short(lo)));
        return _mm_cmpeq_epi16(_mm_subs_epu16(d, _mm_set1_epi16(short(hi - lo))), zero);
    };
    // Per-lane counts (a lane that is all ones adds one), summed before a lane could overflow.
    __m128i spaces = zero, written = zero, stops = zero, specials = zero;
    std::size_t inputSpaces = 0, cleanedSpaces = 0, cleanedStops = 0;
    const auto flush = [&] {
        const auto sum = [](__m128i v) {
            const __m128i pairs = _mm_madd_epi16(v, _mm_set1_epi16(1));
            const __m128i quads = _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, 0x4E));
            return std::size_t(_mm_cvtsi128_si32(_mm_add_epi32(quads, _mm_shuffle_epi32(quads, 0xB1))));
        };
        inputSpaces += sum(spaces);
        cleanedSpaces += sum(written);
        cleanedStops += sum(stops);
        spaces = written = stops = zero;
    };
    constexpr std::size_t BlocksPerFlush = 0x4000;
    // Lane 0: whether the code before the block was a blank; the start counts as one.
    __m128i blankBefore = _mm_cvtsi32_si128(0xFFFF);
    const auto block = [&](const char16_t *from) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        const __m128i upper = inRange(c, u'A', u'Z');
        const __m128i stop = equal(c, u'.');
        const __m128i latin = _mm_cmpeq_epi16(_mm_subs_epu16(c, _mm_set1_epi16(0xFF)), zero);
        const __m128i keptLatin =
            _mm_or_si128(_mm_or_si128(upper, inRange(c, u'a', u'z')),
                         _mm_or_si128(inRange(c, u'0', u'9'), _mm_or_si128(equal(c, u'\''), stop)));
        const __m128i blank = _mm_andnot_si128(keptLatin, latin);
        specials = _mm_or_si128(specials, _mm_or_si128(_mm_or_si128(equal(c, u'<'), equal(c, u'&')),
                                                       _mm_or_si128(equal(c, u'\r'), equal(c, u'\n'))));
        spaces = _mm_sub_epi16(spaces, equal(c, u' '));
        stops = _mm_sub_epi16(stops, stop);
        const __m128i previous = _mm_or_si128(_mm_slli_si128(blank, 2), blankBefore);
        blankBefore = _mm_srli_si128(blank, 14);
        written = _mm_sub_epi16(written, _mm_andnot_si128(previous, blank));
        const __m128i out = _mm_or_si128(_mm_and_si128(blank, _mm_set1_epi16(short(u' '))), _mm_andnot_si128(blank, c));
        const __m128i outLower = _mm_add_epi16(out, _mm_and_si128(upper, _mm_set1_epi16(u'a' - u'A')));
        // Two mask bits per code that is a blank after a blank, which is dropped.
        const auto dropped = unsigned(_mm_movemask_epi8(_mm_and_si128(blank, previous)));
        if (dropped == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p + w), out);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(l + w), outLower);
            w += Lanes;
            return;
        }
        alignas(16) char16_t outCodes[Lanes], lowerCodes[Lanes];
        _mm_store_si128(reinterpret_cast<__m128i *>(outCodes), out);
        _mm_store_si128(reinterpret_cast<__m128i *>(lowerCodes), outLower);
        for (std::size_t k = 0; k < Lanes; ++k) {
            p[w] = outCodes[k];
            l[w] = lowerCodes[k];
            w += ((dropped >> (2 * k)) & 1) ^ 1;
        }
    };
    std::size_t i = 0;
    for (std::size_t blocks = 0; i + Lanes <= n; i += Lanes) {
        block(in + i);
        if (++blocks == BlocksPerFlush) {
            flush();
            blocks = 0;
        }
    }
    if (const std::size_t rest = n - i; rest != 0) {
        char16_t last[Lanes];
        std::fill(std::copy(in + i, in + n, last), last + Lanes, u'a');
        block(last);
        w -= Lanes - rest;
    }
    flush();
    if (_mm_movemask_epi8(specials) != 0)
        return false;
#else
    plain.resize(n);
    lower.resize(n);
    char16_t *const p = plain.data();
    char16_t *const l = lower.data();
    std::size_t inputSpaces = 0, cleanedSpaces = 0, cleanedStops = 0;
    bool afterKept = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c == u'<' || c == u'&' || c == u'\r' || c == u'\n')
            return false;
        inputSpaces += std::size_t(c == u' ');
        cleanedStops += std::size_t(c == u'.');
        const char16_t kept = c < 256 ? kPlainCodes.kept[c] : c;
        const bool isKept = kept != u' ';
        p[w] = kept;
        l[w] = c < 256 ? kPlainCodes.lowered[c] : c;
        cleanedSpaces += std::size_t(!isKept && afterKept);
        w += std::size_t(isKept || afterKept);
        afterKept = isKept;
    }
#endif
    // The space of a run at the end is trimmed off.
    if (n != 0 && in[n - 1] < 256 && kPlainCodes.kept[in[n - 1]] == u' ' && w != 0) {
        --w;
        --cleanedSpaces;
    }
    // A run of blanks leaves at most one space, so a run too long drops at least
    // kRunsShortenedToOne codes: with fewer dropped in all, every run was short enough.
    if (n - w >= kRunsShortenedToOne && !RunsShortenToOne(input))
        return false;
    plain.resize(w);
    lower.resize(w);
    counts = {inputSpaces, cleanedSpaces, cleanedStops};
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
    CleaningCounts counts;
    return MySpecialCleanBoth(input, plain, lower, counts);
}

bool MySpecialCleanBoth(TextView input, Text &plain, Text &lower, CleaningCounts &counts)
{
    if (CleanPlainTextBoth(input, plain, lower, counts))
        return true;
    MySpecialClean(input, false, plain);
    // Lower-casing first changes no "<", ">", line break or blanked code, and a text without "&"
    // holds no reference, so every step does the same to both forms. A reference decodes to the
    // same code in both ("&#x4A;" and "&#x4a;"; an invalid one stays invalid but for "0X", which
    // only lower-casing makes a prefix), and its code is not lower-cased: "&#65;" stays "A".
    bool lowerIsPlainLowered = true;
    if (TextView(input).find(u'&') == TextView::npos) {
        lower.assign(plain);
        AsciiLowerInPlace(lower);
    } else {
        MySpecialClean(input, true, lower);
        lowerIsPlainLowered = false;
    }
    counts = {CountChar(input, u' '), CountChar(lower, u' '), CountChar(lower, u'.')};
    return lowerIsPlainLowered;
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
