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

// The first place from i on (up to the first past n, whose bit is set) whose bit is set, or with
// set false the first whose bit is clear (n when none is).
std::size_t NextMarked(const std::uint64_t *bits, std::size_t n, std::size_t i, bool set)
{
    for (std::size_t w = i / 64;; ++w) {
        if (w > n / 64)
            return n;
        std::uint64_t b = set ? bits[w] : ~bits[w];
        if (w == i / 64)
            b &= ~std::uint64_t(0) << (i % 64);
        if (b != 0)
            return std::min(n, w * 64 + std::size_t(std::countr_zero(b)));
    }
}

// The words of t into typed and plain: tokens between blanks (and, with CommaSplits, commas)
// that are not pure punctuation; plain views the same places of lower, which receives t in ASCII
// lower case (lower-casing keeps every character's place, and punctuation is never a capital),
// with three codes more after it, so that each word can be looked up in place
// (PaddedTitleWordFacts). separators is the caller's scratch.
template <bool CommaSplits>
void SplitWords(TextView t, Text &lower, std::vector<std::uint64_t> &separators, std::vector<TextView> *typed,
                std::vector<TextView> &plain)
{
    constexpr std::size_t kPadding = 3;
    const std::size_t size = t.size();
    lower.resize(size + kPadding);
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
    std::size_t i = 0;
    while (i < size) {
        const std::size_t start = NextMarked(bits, size, i, false);
        if (start >= size)
            break;
        i = NextMarked(bits, size, start, true);
        take(start, i);
    }
}

bool Contains(const std::vector<TextView> &set, TextView word)
{
    // The sets hold a few short words: sizes first, then the characters in place.
    const std::size_t n = word.size();
    for (const TextView w : set) {
        if (w.size() != n)
            continue;
        std::size_t k = 0;
        while (k < n && w[k] == word[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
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
bool CarriesSentiment(const SentimentWordLines &found, TextView lowerWord, char16_t letter,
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

// The type, reading level and balance of the trimmed title t, leaving its words in scratch.
TitleMeasures Measure(TextView t, TextView powerWordsFound, const SentimentLexiconIndex &wordNet,
                      const PosLexiconIndex &lexicon, const TitleWords *table, InsightsScratch &s,
                      const MeasureNeeds &needs = MeasureNeeds())
{
    TitleMeasures r;
    s.typed.clear();
    s.plain.clear();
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
    for (const TextView w : s.plain) {
        const WordFacts facts = PaddedTitleWordFacts(w, tables);
        level.syllables += facts.syllables;
        if (Contains(s.power, w))
            ++balance.power;
        else if (Contains(s.emotional, w))
            ++balance.emotional;
        else if (facts.common)
            ++balance.common;
        else
            ++balance.uncommon;
    }
    if (words != 0 && needs.reading) {
        level.sentences = 1;
        for (std::size_t i = 0; i + 1 < words; ++i)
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
    return Measure(TrimView(title), powerWordsFound, *indexes.sentiment, *indexes.partOfSpeech, words, scratch, needs);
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
