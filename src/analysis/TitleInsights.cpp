#include "analysis/TitleInsights.h"

#include "analysis/CommonWords.h"
#include "analysis/LexiconCache.h"
#include "analysis/PosTagger.h"
#include "analysis/ScorerIndexes.h"
#include "analysis/SentimentLexicon.h"
#include "analysis/Syllables.h"
#include "analysis/TitleAnalysis.h"
#include "common/FileChangeWatch.h"

#include <algorithm>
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

// The words of t into typed and plain: tokens between blanks (and, with CommaSplits, commas)
// that are not pure punctuation; plain views the same places of lower, t in ASCII lower case
// (lower-casing keeps every character's place, and punctuation is never a capital).
template <bool CommaSplits>
void SplitWords(TextView t, TextView lower, std::vector<TextView> *typed, std::vector<TextView> &plain)
{
    std::size_t i = 0;
    const auto separates = [](char16_t c) { return IsTrimmed(c) || (CommaSplits && c == u','); };
    while (i < t.size()) {
        while (i < t.size() && separates(t[i]))
            ++i;
        const std::size_t start = i;
        while (i < t.size() && !separates(t[i]))
            ++i;
        if (i > start) {
            const TextView token = t.substr(start, i - start);
            const TextView core = WithoutEdgePunctuation(token);
            if (!core.empty()) {
                if (typed)
                    typed->push_back(token);
                plain.push_back(lower.substr(std::size_t(core.data() - t.data()), core.size()));
            }
        }
    }
}

bool Contains(const std::vector<TextView> &set, TextView word)
{
    return std::find(set.begin(), set.end(), word) != set.end();
}

void JoinTyped(const std::vector<TextView> &words, std::size_t from, std::size_t to, Text &joined)
{
    joined.clear();
    for (std::size_t i = from; i < to; ++i) {
        if (i != from)
            joined.push_back(u' ');
        joined.append(words[i]);
    }
}

// The type, reading level and balance of the trimmed title t, leaving its words in scratch.
TitleMeasures Measure(TextView t, TextView powerWordsFound, const SentimentLexiconIndex &wordNet,
                      const PosLexiconIndex &lexicon, InsightsScratch &s)
{
    TitleMeasures r;
    s.lower.assign(t);
    AsciiLowerInPlace(s.lower);
    s.typed.clear();
    s.plain.clear();
    SplitWords<false>(t, s.lower, &s.typed, s.plain);
    const std::size_t words = s.plain.size();

    // Tagging and sentiment entries as the sentiment scorer sees them; the first word is tagged
    // in lower case, since a title's capital first letter would hide it from the lexicon.
    s.tagged.assign(t);
    if (!s.tagged.empty())
        s.tagged[0] = AsciiLowerChar(s.tagged[0]);
    TagTitle(s.tagged, lexicon, s.tags);

    r.type = ClassifyHeadline(t, s.typed, s.plain, lexicon);

    // Reading level: one sentence per sentence mark inside the title, plus the last.
    ReadingLevel &level = r.reading;
    level.words = int(words);
    if (words != 0) {
        level.sentences = 1;
        for (std::size_t i = 0; i + 1 < words; ++i)
            level.sentences += EndsSentence(s.typed[i]) ? 1 : 0;
        for (const TextView w : s.plain)
            level.syllables += WordSyllables(w);
        const double wordsPerSentence = double(level.words) / level.sentences;
        const double syllablesPerWord = double(level.syllables) / level.words;
        level.readingEase =
            kEaseBase - kEaseWordsPerSentence * wordsPerSentence - kEaseSyllablesPerWord * syllablesPerWord;
        level.grade =
            kGradeWordsPerSentence * wordsPerSentence + kGradeSyllablesPerWord * syllablesPerWord - kGradeBase;
    }

    // Word balance: the entries found are split at their commas into words.
    s.foundLower.assign(powerWordsFound);
    AsciiLowerInPlace(s.foundLower);
    s.power.clear();
    SplitWords<true>(powerWordsFound, s.foundLower, nullptr, s.power);
    s.emotional.clear();
    for (const auto &w : s.tags) {
        const SentimentSums sums = wordNet.wordSums(w);
        if (sums.positive - sums.negative != 0)
            s.emotional.push_back(WithoutEdgePunctuation(w.word)); // tagged words are lower case
    }
    WordBalance &balance = r.balance;
    balance.words = int(words);
    for (const TextView w : s.plain) {
        if (Contains(s.power, w))
            ++balance.power;
        else if (Contains(s.emotional, w))
            ++balance.emotional;
        else if (IsCommonWord(w))
            ++balance.common;
        else
            ++balance.uncommon;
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
    const TextView t = TrimView(title);
    const TitleMeasures m = Measure(t, powerWordsFound, *indexes.sentiment, *indexes.partOfSpeech, scratch);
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
                               InsightsScratch &scratch)
{
    return Measure(TrimView(title), powerWordsFound, *indexes.sentiment, *indexes.partOfSpeech, scratch);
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
