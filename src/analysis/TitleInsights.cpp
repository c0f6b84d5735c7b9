#include "analysis/TitleInsights.h"

#include "analysis/LexiconCache.h"
#include "analysis/PosTagger.h"
#include "analysis/ScorerIndexes.h"
#include "analysis/SentimentLexicon.h"
#include "analysis/TextCleaning.h"
#include "analysis/TextHashTable.h"
#include "analysis/TitleAnalysis.h"
#include "analysis/TitleWords.h"
#include "analysis/WordFacts.h"
#include "common/FileChangeWatch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace quillora {
namespace {

constexpr std::size_t kEdgeWords = 3;

// Flesch reading ease and Flesch-Kincaid grade.
constexpr double kEaseBase = 206.835;
constexpr double kEaseWordsPerSentence = 1.015;
constexpr double kEaseSyllablesPerWord = 84.6;
constexpr double kGradeWordsPerSentence = 0.39;
constexpr double kGradeSyllablesPerWord = 11.8;
constexpr double kGradeBase = 15.59;

// True for the ASCII letters and digits.
inline bool IsAsciiLetterOrDigit(char16_t c)
{
    const char16_t lower = AsciiLowerChar(c);
    return (lower >= u'a' && lower <= u'z') || (c >= u'0' && c <= u'9');
}

// Characters stripped from both ends of a word before it is looked up: ASCII punctuation and the
// common typographic quotes, dashes and marks.
inline bool IsEdgePunctuation(char16_t c)
{
    if (c < 0x80)
        return (c >= u'!' && c <= u'/') || (c >= u':' && c <= u'@') || (c >= u'[' && c <= u'`') ||
               (c >= u'{' && c <= u'~');
    return (c >= 0x2010 && c <= 0x201F) || c == 0x2026 || c == 0x00AB || c == 0x00BB || c == 0x00A1 || c == 0x00BF;
}

// The bounds of a token without punctuation at its ends; empty for pure punctuation.
inline TextView WithoutEdgePunctuation(TextView token)
{
    // Most tokens start and end with a letter or a digit, which is no punctuation.
    if (!token.empty() && IsAsciiLetterOrDigit(token.front()) && IsAsciiLetterOrDigit(token.back()))
        return token;
    std::size_t b = 0;
    std::size_t e = token.size();
    while (b < e && IsEdgePunctuation(token[b]))
        ++b;
    while (e > b && IsEdgePunctuation(token[e - 1]))
        --e;
    return token.substr(b, e - b);
}

// Abbreviations whose full stop does not end a sentence ("Dr. Smith", "Mrs. Jones", "St. Louis").
constexpr std::u16string_view kAbbreviations[] = {u"dr",  u"mr",  u"mrs", u"ms",   u"mx", u"jr",
                                                  u"sr",  u"st",  u"mt",  u"ft",   u"vs", u"prof",
                                                  u"rev", u"inc", u"ltd", u"corp", u"co", u"approx"};

// True when core in ASCII lower case is word.
bool LowerEquals(TextView core, TextView word)
{
    if (core.size() != word.size())
        return false;
    for (std::size_t i = 0; i < core.size(); ++i)
        if (AsciiLowerChar(core[i]) != word[i])
            return false;
    return true;
}

// True for one letter or letters joined by full stops, in either case: "j", "e.g", "U.S", "a.m".
bool IsInitials(TextView core)
{
    if (core.empty())
        return false;
    for (std::size_t i = 0; i < core.size(); ++i) {
        const char16_t c = AsciiLowerChar(core[i]);
        const bool letter = c >= u'a' && c <= u'z';
        if (i % 2 == 0 ? !letter : c != u'.')
            return false;
    }
    return true;
}

// A word ends a sentence when it ends with "!" or "?", or with "." unless it is an abbreviation or
// initials ("Dr.", "vs.", "e.g.", "U.S.", "J."); closing quotes and brackets after the mark count.
bool EndsSentence(TextView token)
{
    // Most words end in a letter or a digit, which no mark or closing quote is.
    if (!token.empty() && token.back() < 0x80 && IsAsciiLetterOrDigit(token.back()))
        return false;
    std::size_t e = token.size();
    while (e > 0 && (token[e - 1] == u'"' || token[e - 1] == u'\'' || token[e - 1] == u')' || token[e - 1] == 0x201D ||
                     token[e - 1] == 0x2019))
        --e;
    if (e == 0)
        return false;
    if (token[e - 1] == u'!' || token[e - 1] == u'?')
        return true;
    if (token[e - 1] != u'.')
        return false;
    std::size_t b = 0;
    while (b < e &&
           (token[b] == u'"' || token[b] == u'\'' || token[b] == u'(' || token[b] == 0x201C || token[b] == 0x2018))
        ++b;
    const TextView core = token.substr(b, e - 1 - b);
    for (TextView abbreviation : kAbbreviations)
        if (LowerEquals(core, abbreviation))
            return false;
    return !IsInitials(core);
}

// Lowers the n codes at in into out (ASCII letters only) and sets the bits of bits (one per code,
// from bit 0 of bits[0]) where a code separates words: 32 or less, or with CommaSplits a comma.
// Bits past n are set. bits holds (n + 64) / 64 words.
template <bool CommaSplits>
void LowerAndMarkSeparators(const char16_t *in, std::size_t n, char16_t *out, std::uint64_t *bits)
{
    const std::size_t words = (n + 64) / 64;
    for (std::size_t w = 0; w < words; ++w)
        bits[w] = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen codes a step: a capital gets 32 added; separators are codes that saturate to 0 less
    // 32 (and commas).
    const __m128i capitalA = _mm_set1_epi16(u'A');
    const __m128i lettersAfterA = _mm_set1_epi16(25);
    const __m128i space = _mm_set1_epi16(32);
    const __m128i zero = _mm_setzero_si128();
    const __m128i comma = _mm_set1_epi16(u',');
    const auto step = [&](__m128i c, __m128i &separators) {
        const __m128i capital = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(c, capitalA), lettersAfterA), zero);
        separators = _mm_cmpeq_epi16(_mm_subs_epu16(c, space), zero);
        if constexpr (CommaSplits)
            separators = _mm_or_si128(separators, _mm_cmpeq_epi16(c, comma));
        return _mm_add_epi16(c, _mm_and_si128(capital, space));
    };
    for (; i + 16 <= n; i += 16) {
        __m128i separatorsLow, separatorsHigh;
        const __m128i low = step(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i)), separatorsLow);
        const __m128i high = step(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i + 8)), separatorsHigh);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), high);
        const std::uint64_t mask =
            std::uint32_t(_mm_movemask_epi8(_mm_packs_epi16(separatorsLow, separatorsHigh))) & 0xFFFFu;
        bits[i / 64] |= mask << (i % 64);
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = in[i];
        out[i] = AsciiLowerChar(c);
        if (IsTrimmed(c) || (CommaSplits && c == u','))
            bits[i / 64] |= std::uint64_t(1) << (i % 64);
    }
    // The codes past n end the last word.
    bits[n / 64] |= ~std::uint64_t(0) << (n % 64);
    for (std::size_t w = n / 64 + 1; w < words; ++w)
        bits[w] = ~std::uint64_t(0);
}

// The first place from i on whose bit in the count words of bits is set (or with set false,
// clear); 64 * count when none is.
inline std::size_t NextBit(const std::uint64_t *bits, std::size_t count, std::size_t i, bool set)
{
    std::size_t w = i / 64;
    std::uint64_t b = (set ? bits[w] : ~bits[w]) & (~std::uint64_t(0) << (i % 64));
    while (b == 0) {
        if (++w == count)
            return 64 * count;
        b = set ? bits[w] : ~bits[w];
    }
    return 64 * w + std::size_t(std::countr_zero(b));
}

// The words of t into typed and plain: tokens between blanks (and, with CommaSplits, commas)
// that are not pure punctuation; plain views the same places of lower, which receives t in ASCII
// lower case (lower-casing keeps every character's place, and punctuation is never a capital).
// separators is the caller's scratch.
template <bool CommaSplits>
void SplitWords(TextView t, Text &lower, std::vector<std::uint64_t> &separators, std::vector<TextView> *typed,
                std::vector<TextView> &plain)
{
    // Eight codes of 0 after the title, so that every word has eight codes to read.
    const std::size_t size = t.size();
    lower.resize(size + 8);
    separators.resize((size + 64) / 64);
    LowerAndMarkSeparators<CommaSplits>(t.data(), size, lower.data(), separators.data());
    const std::uint64_t *const bits = separators.data();
    const auto take = [&](std::size_t start, std::size_t end) {
        const TextView token = t.substr(start, end - start);
        const TextView core = WithoutEdgePunctuation(token);
        if (!core.empty()) {
            if (typed)
                typed->push_back(token);
            plain.push_back(TextView(lower).substr(std::size_t(core.data() - t.data()), core.size()));
        }
    };
    if (size < 64) {
        // One word of marks, the places past size marked: the words are its runs of clear bits.
        for (std::uint64_t inWords = ~bits[0]; inWords != 0;) {
            const unsigned start = unsigned(std::countr_zero(inWords));
            const unsigned end = unsigned(std::countr_one(inWords >> start)) + start;
            take(start, end);
            inWords &= ~std::uint64_t(0) << end;
        }
        return;
    }
    // The place past the last word is marked, so every word ends at a mark.
    const std::size_t count = separators.size();
    std::size_t i = 0;
    while (i < size) {
        const std::size_t start = NextBit(bits, count, i, false);
        if (start >= size)
            break;
        i = NextBit(bits, count, start, true);
        take(start, i);
    }
}

// The classes of a title's codes that tell whether its words, as the insights cut them, are the
// analysis's tagger words: a bit per code, from bit 0 of word 0, with the places from the title's
// end to the end of the last word marked blank.
struct CodeClasses {
    static constexpr std::size_t kMostWords = 16; // titles up to 1,023 codes
    std::size_t count = 0;                        // words used: the title's length / 64 + 1
    std::uint64_t letter[kMostWords];             // ASCII letters and digits
    std::uint64_t blank[kMostWords];              // codes of 32 and less
    std::uint64_t stop[kMostWords];               // full stops
    std::uint64_t apostrophe[kMostWords];         // ' and U+2019
    std::uint64_t mark[kMostWords];               // "!" and "?"
    bool rare = false; // a code the cleaner treats apart ("<", "&", CR, LF, DEL) is among them
};

// The classes of one block of up to sixteen codes, a bit per code from bit 0.
struct BlockClasses {
    std::uint32_t letter = 0, blank = 0, stop = 0, apostrophe = 0, mark = 0;
    bool rare = false;
};

// The classes of the count codes at p, one by one; false for a code of no class the words can be
// told from (any other code above U+007F).
bool ClassifyBlockByCode(const char16_t *p, std::size_t count, BlockClasses &b)
{
    for (std::size_t j = 0; j < count; ++j) {
        const char16_t c = p[j];
        const std::uint32_t bit = 1u << j;
        if (c >= 0x80) {
            if (c != 0x2019)
                return false;
            b.apostrophe |= bit;
            continue;
        }
        if (IsAsciiLetterOrDigit(c))
            b.letter |= bit;
        else if (c <= 32)
            b.blank |= bit;
        else if (c == u'.')
            b.stop |= bit;
        else if (c == u'\'')
            b.apostrophe |= bit;
        else if (c == u'!' || c == u'?')
            b.mark |= bit;
        b.rare |= c == u'<' || c == u'&' || c == u'\r' || c == u'\n' || c == 0x7F;
    }
    return true;
}

#if defined(__SSE2__)
// The bytes the classes of sixteen codes are told by, made once.
struct ClassBytes {
    __m128i zero = _mm_setzero_si128();
    __m128i digit0 = _mm_set1_epi8('0'), digits = _mm_set1_epi8(9);
    __m128i capitalBit = _mm_set1_epi8(0x20), letterA = _mm_set1_epi8('a'), letters = _mm_set1_epi8(25);
    __m128i blanks = _mm_set1_epi8(32);
    __m128i stop = _mm_set1_epi8('.'), apostrophe = _mm_set1_epi8('\'');
    __m128i exclamation = _mm_set1_epi8('!'), question = _mm_set1_epi8('?');
    __m128i less = _mm_set1_epi8('<'), ampersand = _mm_set1_epi8('&'), cr = _mm_set1_epi8('\r'),
            lf = _mm_set1_epi8('\n'), del = _mm_set1_epi8(0x7F);
    __m128i notAscii = _mm_set1_epi16(std::int16_t(0xFF80));
};
#else
// Codes are classified one by one: no bytes to make.
struct ClassBytes {};
#endif

#if defined(__SSE2__)
// The same for sixteen codes at once, none of them above U+007F.
inline void ClassifyAsciiBlock(__m128i lo, __m128i hi, const ClassBytes &c, BlockClasses &k)
{
    const auto bits = [](__m128i m) { return std::uint32_t(_mm_movemask_epi8(m)); };
    // Unsigned b - from <= most.
    const auto within = [&c](__m128i b, __m128i from, __m128i most) {
        return _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(b, from), most), c.zero);
    };
    const __m128i b = _mm_packus_epi16(lo, hi);
    k.letter =
        bits(_mm_or_si128(within(b, c.digit0, c.digits), within(_mm_or_si128(b, c.capitalBit), c.letterA, c.letters)));
    k.blank = bits(_mm_cmpeq_epi8(_mm_subs_epu8(b, c.blanks), c.zero));
    k.stop = bits(_mm_cmpeq_epi8(b, c.stop));
    k.apostrophe = bits(_mm_cmpeq_epi8(b, c.apostrophe));
    k.mark = bits(_mm_or_si128(_mm_cmpeq_epi8(b, c.exclamation), _mm_cmpeq_epi8(b, c.question)));
    const __m128i rare = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(b, c.less), _mm_cmpeq_epi8(b, c.ampersand)),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, c.cr), _mm_cmpeq_epi8(b, c.lf)), _mm_cmpeq_epi8(b, c.del)));
    k.rare = bits(rare) != 0;
}
#endif

// The classes of the sixteen codes from place i of the n codes at t (codes past n are blanks).
bool ClassifyBlock(const char16_t *t, std::size_t n, std::size_t i, [[maybe_unused]] const ClassBytes &c,
                   BlockClasses &b)
{
    const std::size_t count = std::min<std::size_t>(16, n - i);
#if defined(__SSE2__)
    const char16_t *p = t + i;
    char16_t tail[16];
    if (count < 16) {
        // The last codes, with codes of 0 after them: blanks, as the places past the end are.
        std::memset(tail, 0, sizeof tail);
        std::memcpy(tail, p, count * sizeof(char16_t));
        p = tail;
    }
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(lo, hi), c.notAscii), c.zero)) == 0xFFFF) {
        ClassifyAsciiBlock(lo, hi, c, b);
        return true;
    }
#endif
    if (!ClassifyBlockByCode(t + i, count, b))
        return false;
    b.blank |= ~std::uint32_t(0) << count & 0xFFFFu;
    return true;
}

// The classes of the n codes of t into k; false when t is too long or holds a code of no class.
bool ClassifyCodes(const char16_t *t, std::size_t n, CodeClasses &k)
{
    if (n >= 64 * CodeClasses::kMostWords)
        return false;
    k.count = n / 64 + 1;
    k.rare = false;
    const ClassBytes c;
    for (std::size_t w = 0; w < k.count; ++w) {
        std::uint64_t letter = 0, blank = 0, stop = 0, apostrophe = 0, mark = 0;
        for (unsigned j = 0; j < 4; ++j) {
            const std::size_t i = 64 * w + 16 * j;
            if (i >= n) {
                // The places past the end are blanks.
                blank |= ~std::uint64_t(0) << (16 * j);
                break;
            }
            BlockClasses b;
            if (!ClassifyBlock(t, n, i, c, b))
                return false;
            letter |= std::uint64_t(b.letter) << (16 * j);
            blank |= std::uint64_t(b.blank) << (16 * j);
            stop |= std::uint64_t(b.stop) << (16 * j);
            apostrophe |= std::uint64_t(b.apostrophe) << (16 * j);
            mark |= std::uint64_t(b.mark) << (16 * j);
            k.rare |= b.rare;
        }
        k.letter[w] = letter;
        k.blank[w] = blank;
        k.stop[w] = stop;
        k.apostrophe[w] = apostrophe;
        k.mark[w] = mark;
    }
    return true;
}

// True when a bit of bits from place from up to place to is set.
inline bool AnyBitIn(const std::uint64_t *bits, std::size_t from, std::size_t to)
{
    const std::size_t first = from / 64, last = (to - 1) / 64;
    const std::uint64_t head = ~std::uint64_t(0) << (from % 64);
    const std::uint64_t tail = ~std::uint64_t(0) >> (63 - (to - 1) % 64);
    if (first == last)
        return (bits[first] & head & tail) != 0;
    if ((bits[first] & head) != 0 || (bits[last] & tail) != 0)
        return true;
    for (std::size_t w = first + 1; w < last; ++w)
        if (bits[w] != 0)
            return true;
    return false;
}

// True when a code the cleaner treats apart keeps the words from being the tagger's: a line
// break (the cleaner joins the words around it), "<" (markup is removed), DEL (the cleaner blanks
// it, the insights keep it in a word) or "&#" (a character reference is replaced).
bool RareCodeChangesWords(TextView t)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (c == u'<' || c == u'\r' || c == u'\n' || c == 0x7F || (c == u'&' && i + 1 < t.size() && t[i + 1] == u'#'))
            return true;
    }
    return false;
}

// When the words of the trimmed title t, as SplitWords cuts them, are the words of its analysis's
// table in ASCII lower case, one for one: their lower-cased views into s.plain and the typed
// words into s.typed (all of them with everyTyped or when a sentence mark stands before the last
// word, else the first three), and true. False, leaving them empty, when they may differ.
//
// The cleaner blanks every code but letters, digits, "'", "." and codes above U+00FF, shortens
// runs of blanks, and the tagger then strips full stops at a word's end; the insights cut at
// blanks and strip punctuation at both ends. The two agree on every blank-separated token of
// other punctuation (P) around a core: P* core "."* P*, where the core starts and ends with a
// letter or digit and holds letters, digits, inner full stops and inner apostrophes whose
// neighbours are letters or digits; and on tokens of P alone, which neither keeps.
// TakeTableWords for a title the cleaner left as it was: the title is its cleaned text, its codes
// those the cleaner keeps (letters, digits, "'", "." and codes above U+00FF) with single spaces
// between its tokens, and each tagger word a token without its full stops at the end. The
// insights' words are the same where no word starts or ends with punctuation. False, leaving
// the words empty, when one does.
bool TakeUncleanedTableWords(TextView t, const TitleWords &table, bool everyTyped, InsightsScratch &s)
{
    // Of the ASCII codes such a title holds, only "'" and "." are punctuation.
    const auto edge = [](char16_t c) { return c < 0x80 ? c == u'\'' || c == u'.' : IsEdgePunctuation(c); };
    const std::size_t words = table.size();
    for (const TextView w : table.words)
        if (w.empty() || edge(w.front()) || edge(w.back()))
            return false;
    // A full stop may end a sentence: every typed word is then wanted.
    const std::size_t typedWanted =
        everyTyped || table.counts.cleanedStops != 0 ? words : std::min<std::size_t>(words, 3);
    const char16_t *const plain = table.plain.data();
    const char16_t *const end = t.data() + t.size();
    for (std::size_t i = 0; i < typedWanted; ++i) {
        // The word with the full stops the tagger stripped, at the same place of the title.
        const char16_t *const start = t.data() + (table.words[i].data() - plain);
        const char16_t *stop = start + table.words[i].size();
        while (stop != end && *stop == u'.')
            ++stop;
        s.typed.emplace_back(start, std::size_t(stop - start));
    }
    for (std::size_t i = 0; i < words; ++i)
        s.plain.push_back(table.lowered(i));
    return true;
}

bool TakeTableWords(TextView t, const TitleWords &table, bool everyTyped, InsightsScratch &s)
{
    const std::size_t n = t.size();
    if (n == 0 || table.title.data() != t.data() || table.title.size() != n)
        return false;
    // The cleaner changed nothing when it blanked nothing (which adds a space) and shortened
    // nothing (which shortens the text).
    if (table.lowerIsPlainLowered && table.plain.size() == n && table.counts.inputSpaces == table.counts.cleanedSpaces)
        return TakeUncleanedTableWords(t, table, everyTyped, s);
    CodeClasses k;
    if (!ClassifyCodes(t.data(), n, k) || (k.rare && RareCodeChangesWords(t)))
        return false;
    std::size_t cores = 0;
    std::size_t lastWord = 0, lastCore = 0; // the word and place of the last core
    std::uint64_t carry = 0, previousC = 0, previousLetterOrStop = 0;
    for (std::size_t w = 0; w < k.count; ++w) {
        const std::uint64_t letter = k.letter[w], stop = k.stop[w], apostrophe = k.apostrophe[w];
        const std::uint64_t core = letter | stop | apostrophe;
        const std::uint64_t punctuation = ~(core | k.blank[w]);
        const std::uint64_t nextLetter = (letter >> 1) | (w + 1 < k.count ? k.letter[w + 1] << 63 : 0);
        const std::uint64_t afterCore = (core << 1) | (previousC >> 63);
        const std::uint64_t afterLetterOrStop = ((letter | stop) << 1) | (previousLetterOrStop >> 63);
        const std::uint64_t afterLetter = (letter << 1) | (w > 0 ? k.letter[w - 1] >> 63 : 0);
        // An apostrophe between letters or digits, a full stop after a letter, digit or stop.
        if ((apostrophe & ~(afterLetter & nextLetter)) != 0 || (stop & ~afterLetterOrStop) != 0)
            return false;
        // No punctuation run that follows a core's code may lead on to another: adding each such
        // run's first bit carries through the run onto the place after it.
        const std::uint64_t starts = punctuation & afterCore;
        const std::uint64_t sum = punctuation + starts;
        const std::uint64_t sumCarry = sum < punctuation ? 1 : 0;
        const std::uint64_t summed = sum + carry;
        carry = sumCarry | (summed < sum ? 1 : 0);
        if ((summed & ~punctuation & core) != 0)
            return false;
        const std::uint64_t coreStarts = letter & ~afterCore;
        if (coreStarts != 0) {
            // Counted a core at a time: without a population count instruction, std::popcount
            // is a call.
            for (std::uint64_t c = coreStarts; c != 0; c &= c - 1)
                ++cores;
            lastWord = w;
            lastCore = 63 - std::size_t(std::countl_zero(coreStarts));
        }
        previousC = core;
        previousLetterOrStop = letter | stop;
    }
    if (cores != table.size())
        return false;
    bool marksInside = false;
    for (std::size_t w = 0; w <= lastWord && !marksInside; ++w) {
        const std::uint64_t marks = k.mark[w] | k.stop[w];
        marksInside = (w < lastWord ? marks : marks & ((std::uint64_t(1) << lastCore) - 1)) != 0;
    }
    // The typed words: the blank-separated tokens that hold a letter or digit.
    const std::size_t typedWanted = everyTyped || marksInside ? cores : std::min<std::size_t>(cores, 3);
    for (std::size_t i = 0; s.typed.size() < typedWanted;) {
        const std::size_t start = NextBit(k.blank, k.count, i, false);
        if (start >= n) {
            // Fewer tokens than cores: the words are not the table's after all.
            s.typed.clear();
            return false;
        }
        i = NextBit(k.blank, k.count, start, true);
        if (AnyBitIn(k.letter, start, i))
            s.typed.push_back(t.substr(start, i - start));
    }
    for (std::size_t i = 0; i < cores; ++i)
        s.plain.push_back(table.lowered(i));
    return true;
}

bool Contains(const std::vector<TextView> &set, TextView word)
{
    // The sets hold a few short words: sizes first, then the characters in place.
    const std::size_t n = word.size();
    for (const TextView w : set) {
        if (w.size() != n)
            continue;
        if (n <= 12 ? SameShortCodes(w.data(), word.data(), n) : w == word)
            return true;
    }
    return false;
}

// The lengths of the words of set, a bit per length (the longest ones sharing bit 63).
std::uint64_t LengthsOf(const std::vector<TextView> &set)
{
    std::uint64_t lengths = 0;
    for (const TextView w : set)
        lengths |= std::uint64_t(1) << std::min<std::size_t>(w.size(), 63);
    return lengths;
}

// Contains(set, word) where lengths is LengthsOf(set): most words are of no length of the set.
inline bool ContainsOfLengths(const std::vector<TextView> &set, std::uint64_t lengths, TextView word)
{
    return ((lengths >> std::min<std::size_t>(word.size(), 63)) & 1) != 0 && Contains(set, word);
}

// The words from..to of the title (views into it) joined by single spaces.
void JoinTyped(const std::vector<TextView> &words, std::size_t from, std::size_t to, Text &joined)
{
    // Words one space apart in the title are taken as they stand there, in one piece.
    bool oneSpaceApart = from < to;
    for (std::size_t i = from + 1; oneSpaceApart && i < to; ++i) {
        const char16_t *const previousEnd = words[i - 1].data() + words[i - 1].size();
        oneSpaceApart = words[i].data() == previousEnd + 1 && *previousEnd == u' ';
    }
    if (oneSpaceApart) {
        // The words view the title, never joined's storage: a plain append needs no overlap checks.
        joined.clear();
        joined.append(words[from].data(),
                      std::size_t(words[to - 1].data() + words[to - 1].size() - words[from].data()));
        return;
    }
    joined.clear();
    for (std::size_t i = from; i < to; ++i) {
        if (i != from)
            joined.push_back(u' ');
        joined.append(words[i]);
    }
}

// True when the lemma lowerWord, whose lines are found, carries a sentiment with its tag letter:
// the lines where it is a whole lemma sum to a positive score other than the negative one.
bool SumsCarrySentiment(TextView lowerWord, char16_t letter, const SentimentLexiconIndex &wordNet, TaggedWord &spare);

inline bool CarriesSentiment(const SentimentWordLines &found, TextView lowerWord, char16_t letter,
                             const SentimentLexiconIndex &wordNet, TaggedWord &spare)
{
    const unsigned k = SentimentWordLines::LetterIndex(letter);
    if (k >= 4 || !found)
        return false;
    const std::int64_t positive = found.positiveUnits(k);
    const std::int64_t negative = found.negativeUnits(k);
    // Sums held as whole units are exact, so they differ exactly when the scores do.
    if (positive != SentimentWordLines::NotWhole && negative != SentimentWordLines::NotWhole)
        return positive != negative;
    return SumsCarrySentiment(lowerWord, letter, wordNet, spare);
}

// The same summed line by line, for sums that are no whole number of units.
bool SumsCarrySentiment(TextView lowerWord, char16_t letter, const SentimentLexiconIndex &wordNet, TaggedWord &spare)
{
    spare.word.assign(lowerWord);
    spare.letter = letter;
    const SentimentSums sums = wordNet.wordSums(spare);
    return sums.positive - sums.negative != 0;
}

// The emotional words from the analysis's word table, with the letters of its words tagged with
// the title's first letter lowered; their sentiment lines as the analysis found them.
void EmotionalWordsFromTable(const TitleWords &words, const char16_t *letters, const SentimentLexiconIndex &wordNet,
                             InsightsScratch &s)
{
    s.emotional.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A word without lines carries no sentiment.
        if (!words.found[i])
            continue;
        const TextView lower = words.lowered(i);
        if (CarriesSentiment(words.found[i], lower, letters[i], wordNet, s.spareTagged))
            s.emotional.push_back(WithoutEdgePunctuation(lower));
    }
}

// The tagged words of the trimmed title t that carry a sentiment, into s.emotional (lower case,
// without punctuation at their ends). The title is tagged as the sentiment scorer tags it, but
// with its first letter in lower case, since a title's capital would hide its first word from
// the lexicon.
void FindEmotionalWords(TextView t, const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon,
                        InsightsScratch &s)
{
    // Plain appends: the texts copied never lie in the buffers they are copied into.
    s.tagged.clear();
    s.tagged.append(t.data(), t.size());
    if (!s.tagged.empty())
        s.tagged[0] = AsciiLowerChar(s.tagged[0]);
    MySpecialClean(s.tagged, false, s.cleaned);
    s.cleanedLower.clear();
    s.cleanedLower.append(s.cleaned);
    AsciiLowerInPlace(s.cleanedLower);
    SplitTaggedWords(s.cleaned, s.tagWords);
    const std::size_t n = s.tagWords.size();
    // Per word: its hash as written (the part-of-speech lexicon) and lower-cased (the sentiment
    // lexicon); every look-up is started before the first is used.
    s.tagHashes.resize(2 * n);
    const auto lowered = [&s](TextView w) {
        return TextView(s.cleanedLower.data() + (w.data() - s.cleaned.data()), w.size());
    };
    for (std::size_t i = 0; i < n; ++i) {
        const TextView w = s.tagWords[i];
        const TextView l = lowered(w);
        std::uint64_t h = 0, hl = 0;
        for (std::size_t k = 0; k < w.size(); ++k) {
            h = HashStep(h, w[k]);
            hl = HashStep(hl, l[k]);
        }
        s.tagHashes[2 * i] = h;
        s.tagHashes[2 * i + 1] = hl;
        lexicon.prefetch(s.tagHashes[2 * i]);
        wordNet.prefetchWord(s.tagHashes[2 * i + 1]);
    }
    s.tagEntries.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        s.tagEntries[i] = lexicon.find(s.tagWords[i], s.tagHashes[2 * i]);
    s.tagLetters.resize(n);
    ApplyTaggingRules(s.tagWords, s.tagEntries, s.tagLetters);
    s.emotional.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const TextView lower = lowered(s.tagWords[i]);
        if (CarriesSentiment(wordNet.findWord(lower, s.tagHashes[2 * i + 1]), lower, s.tagLetters[i], wordNet,
                             s.spareTagged))
            s.emotional.push_back(WithoutEdgePunctuation(lower));
    }
}

// The type, reading level and balance of the trimmed title t, leaving its words in scratch
// (every typed word with everyTyped, else at least the first three).
TitleMeasures Measure(TextView t, TextView powerWordsFound, const SentimentLexiconIndex &wordNet,
                      const PosLexiconIndex &lexicon, const TitleWords *table, InsightsScratch &s,
                      const MeasureNeeds &needs = MeasureNeeds(), bool everyTyped = true)
{
    TitleMeasures r;
    s.typed.clear();
    s.plain.clear();
    // Most titles' words are the tagger's, already lower-cased and hashed in the table.
    const bool fromTable = table && TakeTableWords(t, *table, everyTyped, s);
    if (!fromTable)
        SplitWords<false>(t, s.lower, s.separators, &s.typed, s.plain);
    const std::size_t words = s.plain.size();

    // The tagger has looked up its first word, which is often the one the type asks about.
    KnownPosEntry known;
    if (table) {
        const FirstLetterLowered lowered = TagWithFirstLetterLowered(t, *table, lexicon, s.firstLowered);
        if (needs.balance)
            EmotionalWordsFromTable(*table, lowered.letters, wordNet, s);
        else
            s.emotional.clear();
        known = {lowered.firstWord, lowered.firstEntry};
    } else {
        FindEmotionalWords(t, wordNet, lexicon, s);
        known = {s.tagWords[0], s.tagEntries[0]};
    }
    if (needs.lastType != HeadlineType::Statement)
        r.type = ClassifyHeadline(t, s.typed, s.plain, lexicon, known, needs.lastType);

    // The entries found are split at their commas into words.
    s.power.clear();
    if (needs.balance)
        SplitWords<true>(powerWordsFound, s.foundLower, s.separators, nullptr, s.power);

    // Reading level: one sentence per sentence mark inside the title, plus the last. Word
    // balance: each word in the first group it belongs to.
    ReadingLevel &level = r.reading;
    WordBalance &balance = r.balance;
    if (!needs.reading && !needs.balance)
        return r;
    level.words = int(words);
    balance.words = int(words);
    const WordFactTables &tables = CarriedWordFactTables();
    const std::uint64_t powerLengths = LengthsOf(s.power), emotionalLengths = LengthsOf(s.emotional);
    const char16_t *const loweredEnd = s.lower.data() + s.lower.size();
    for (std::size_t i = 0; i < words; ++i) {
        const TextView w = s.plain[i];
        const WordFacts facts = fromTable
                                    ? HashedTitleWordFacts(w, table->hashLowered(i), table->loweredEnd(), tables)
                                    : HashedTitleWordFacts(w, MixedHash{MixTextHash(HashText(w))}, loweredEnd, tables);
        level.syllables += facts.syllables;
        if (ContainsOfLengths(s.power, powerLengths, w))
            ++balance.power;
        else if (ContainsOfLengths(s.emotional, emotionalLengths, w))
            ++balance.emotional;
        else if (facts.common)
            ++balance.common;
        else
            ++balance.uncommon;
    }
    if (words != 0 && needs.reading) {
        level.sentences = 1;
        // Taken from the table, the typed words are all there when a mark may end a sentence.
        for (std::size_t i = 0; i + 1 < std::min(words, s.typed.size()); ++i)
            level.sentences += EndsSentence(s.typed[i]) ? 1 : 0;
        const double wordsPerSentence = double(level.words) / level.sentences;
        const double syllablesPerWord = double(level.syllables) / level.words;
        level.readingEase =
            kEaseBase - kEaseWordsPerSentence * wordsPerSentence - kEaseSyllablesPerWord * syllablesPerWord;
        level.grade =
            kGradeWordsPerSentence * wordsPerSentence + kGradeSyllablesPerWord * syllablesPerWord - kGradeBase;
    }
    return r;
}

} // namespace

std::string_view ReadingEaseWording(double readingEase)
{
    struct Band {
        double from;
        std::string_view wording;
    };
    static constexpr Band kBands[] = {{90, "very easy"},        {80, "easy"},     {70, "fairly easy"}, {60, "standard"},
                                      {50, "fairly difficult"}, {30, "difficult"}};
    for (const auto &band : kBands)
        if (readingEase >= band.from)
            return band.wording;
    return "very difficult";
}

std::array<double, 4> RoundedShares(const WordBalance &balance, int decimals)
{
    std::array<double, 4> shares{};
    if (balance.words <= 0)
        return shares;
    const int counts[4] = {balance.common, balance.uncommon, balance.emotional, balance.power};
    // Shares in units of 10^-decimals percent: 100 * 10^decimals units in all.
    long long unitsPerWhole = 100;
    for (int i = 0; i < decimals; ++i)
        unitsPerWhole *= 10;
    long long units[4];
    long long remainders[4];
    long long given = 0;
    for (int i = 0; i < 4; ++i) {
        const long long exact = unitsPerWhole * counts[i];
        units[i] = exact / balance.words;
        remainders[i] = exact % balance.words;
        given += units[i];
    }
    for (long long left = unitsPerWhole - given; left > 0; --left) {
        int largest = 0;
        for (int i = 1; i < 4; ++i)
            if (remainders[i] > remainders[largest])
                largest = i;
        ++units[largest];
        remainders[largest] = -1;
    }
    for (int i = 0; i < 4; ++i)
        shares[i] = double(units[i]) / double(unitsPerWhole / 100);
    return shares;
}

double ShownReadingEase(double readingEase)
{
    return std::clamp(readingEase, 0.0, 100.0);
}

void GetTitleInsights(TextView title, TextView powerWordsFound, const ScorerIndexes &indexes, InsightsScratch &scratch,
                      TitleInsights &out)
{
    GetTitleInsights(title, powerWordsFound, indexes, nullptr, scratch, out);
}

void GetTitleInsights(TextView title, TextView powerWordsFound, const ScorerIndexes &indexes, const TitleWords &words,
                      InsightsScratch &scratch, TitleInsights &out)
{
    GetTitleInsights(title, powerWordsFound, indexes, &words, scratch, out);
}

void GetTitleInsights(TextView title, TextView powerWordsFound, const ScorerIndexes &indexes, const TitleWords *table,
                      InsightsScratch &scratch, TitleInsights &out)
{
    const TextView t = TrimView(title);
    const TitleMeasures m = Measure(t, powerWordsFound, *indexes.sentiment, *indexes.partOfSpeech, table, scratch);
    out.type = m.type;
    out.reading = m.reading;
    out.balance = m.balance;
    out.searchWidthPx = SearchTitleWidth(t);
    SearchResultPreview(t, out.searchWidthPx, out.search);
    SubjectPreview(t, PhoneSubjectLength, out.phoneSubject);
    SubjectPreview(t, DesktopSubjectLength, out.desktopSubject);
    const std::size_t words = scratch.typed.size();
    JoinTyped(scratch.typed, 0, std::min(words, kEdgeWords), out.firstWords);
    JoinTyped(scratch.typed, words - std::min(words, kEdgeWords), words, out.lastWords);
}

TitleMeasures GetTitleMeasures(TextView title, TextView powerWordsFound, const ScorerIndexes &indexes,
                               const TitleWords *words, InsightsScratch &scratch)
{
    return Measure(TrimView(title), powerWordsFound, *indexes.sentiment, *indexes.partOfSpeech, words, scratch);
}

TitleMeasures GetTitleMeasures(TextView title, TextView powerWordsFound, const ScorerIndexes &indexes,
                               const TitleWords *words, InsightsScratch &scratch, const MeasureNeeds &needs)
{
    return Measure(TrimView(title), powerWordsFound, *indexes.sentiment, *indexes.partOfSpeech, words, scratch, needs,
                   false);
}

TextView FoundCellView(const TitleValues &values, Text &storage)
{
    if (values.RecordReadsBackPlainly())
        return TrimView(values.power.found);
    storage = values.FoundCell();
    return storage;
}

TitleInsights GetTitleInsights(TextView title, TextView powerWordsFound, const SentimentFiles &files)
{
    const FileCheckScope fileChecks;
    ScorerIndexes indexes;
    indexes.sentiment = CachedSentimentLexicon(files.wordNetFile);
    indexes.partOfSpeech = CachedPosLexicon(files.lexiconFile);
    InsightsScratch scratch;
    TitleInsights r;
    GetTitleInsights(title, powerWordsFound, indexes, scratch, r);
    return r;
}

} // namespace quillora
