#include "analysis/TitleInsights.h"

#include "analysis/CommonWords.h"
#include "analysis/LexiconCache.h"
#include "analysis/PosTagger.h"
#include "analysis/SentimentLexicon.h"
#include "analysis/Syllables.h"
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
bool IsEdgePunctuation(char16_t c)
{
    if (c < 0x80)
        return (c >= u'!' && c <= u'/') || (c >= u':' && c <= u'@') || (c >= u'[' && c <= u'`') ||
               (c >= u'{' && c <= u'~');
    return (c >= 0x2010 && c <= 0x201F) || c == 0x2026 || c == 0x00AB || c == 0x00BB || c == 0x00A1 || c == 0x00BF;
}

// The word lower-cased (ASCII) without punctuation at its ends; empty for pure punctuation.
Text NormalizeWord(TextView token)
{
    std::size_t b = 0;
    std::size_t e = token.size();
    while (b < e && IsEdgePunctuation(token[b]))
        ++b;
    while (e > b && IsEdgePunctuation(token[e - 1]))
        --e;
    return AsciiLower(token.substr(b, e - b));
}

// Abbreviations whose full stop does not end a sentence ("Dr. Smith", "Mrs. Jones", "St. Louis").
constexpr std::u16string_view kAbbreviations[] = {u"dr",  u"mr",  u"mrs", u"ms",   u"mx", u"jr",
                                                  u"sr",  u"st",  u"mt",  u"ft",   u"vs", u"prof",
                                                  u"rev", u"inc", u"ltd", u"corp", u"co", u"approx"};

// True for one letter or letters joined by full stops, lower case: "j", "e.g", "u.s", "a.m".
bool IsInitials(TextView core)
{
    if (core.empty())
        return false;
    for (std::size_t i = 0; i < core.size(); ++i) {
        const bool letter = core[i] >= u'a' && core[i] <= u'z';
        if (i % 2 == 0 ? !letter : core[i] != u'.')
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
    const Text core = AsciiLower(token.substr(b, e - 1 - b));
    for (TextView abbreviation : kAbbreviations)
        if (core == abbreviation)
            return false;
    return !IsInitials(core);
}

struct Word {
    TextView typed;  // as in the title
    Text normalized; // for look-ups
};

std::vector<Word> SplitWords(TextView t)
{
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && IsTrimmed(t[i]))
            ++i;
        const std::size_t start = i;
        while (i < t.size() && !IsTrimmed(t[i]))
            ++i;
        if (i > start) {
            const TextView token = t.substr(start, i - start);
            Text normalized = NormalizeWord(token);
            if (!normalized.empty())
                words.push_back({token, std::move(normalized)});
        }
    }
    return words;
}

// The few words of one title, looked through in order.
using WordSet = std::vector<Text>;

bool Contains(const WordSet &set, TextView word)
{
    return std::find(set.begin(), set.end(), word) != set.end();
}

WordSet PowerWordSet(TextView powerWordsFound)
{
    WordSet set;
    std::size_t start = 0;
    while (start <= powerWordsFound.size()) {
        std::size_t end = powerWordsFound.find(u',', start);
        if (end == TextView::npos)
            end = powerWordsFound.size();
        for (auto &w : SplitWords(powerWordsFound.substr(start, end - start)))
            set.push_back(std::move(w.normalized));
        start = end + 1;
    }
    return set;
}

Text JoinTyped(const std::vector<Word> &words, std::size_t from, std::size_t to)
{
    Text joined;
    for (std::size_t i = from; i < to; ++i) {
        if (!joined.empty())
            joined.push_back(u' ');
        joined.append(words[i].typed);
    }
    return joined;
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

TitleInsights GetTitleInsights(TextView title, TextView powerWordsFound, const SentimentFiles &files)
{
    TitleInsights r;
    const TextView t = TrimView(title);
    const std::vector<Word> words = SplitWords(t);

    // Tagging and sentiment entries as the sentiment scorer sees them; the first word is tagged
    // in lower case, since a title's capital first letter would hide it from the lexicon.
    const FileCheckScope fileChecks;
    const auto wordNet = CachedSentimentLexicon(files.wordNetFile);
    const auto lexicon = CachedPosLexicon(files.lexiconFile);
    Text tagged(t);
    if (!tagged.empty())
        tagged[0] = AsciiLowerChar(tagged[0]);
    std::vector<TaggedWord> tags;
    TagTitle(tagged, *lexicon, tags);

    std::vector<TextView> typedWords;
    std::vector<TextView> plainWords;
    typedWords.reserve(words.size());
    plainWords.reserve(words.size());
    for (const auto &w : words) {
        typedWords.push_back(w.typed);
        plainWords.push_back(w.normalized);
    }
    r.type = ClassifyHeadline(t, typedWords, plainWords, *lexicon);

    // Reading level: one sentence per sentence mark inside the title, plus the last.
    ReadingLevel &level = r.reading;
    level.words = int(words.size());
    if (!words.empty()) {
        level.sentences = 1;
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
            level.sentences += EndsSentence(words[i].typed) ? 1 : 0;
        for (const auto &w : words)
            level.syllables += WordSyllables(w.normalized);
        const double wordsPerSentence = double(level.words) / level.sentences;
        const double syllablesPerWord = double(level.syllables) / level.words;
        level.readingEase =
            kEaseBase - kEaseWordsPerSentence * wordsPerSentence - kEaseSyllablesPerWord * syllablesPerWord;
        level.grade =
            kGradeWordsPerSentence * wordsPerSentence + kGradeSyllablesPerWord * syllablesPerWord - kGradeBase;
    }

    r.searchWidthPx = SearchTitleWidth(t);
    r.search = SearchResultPreview(t);
    r.phoneSubject = SubjectPreview(t, PhoneSubjectLength);
    r.desktopSubject = SubjectPreview(t, DesktopSubjectLength);

    // Word balance.
    const WordSet power = PowerWordSet(powerWordsFound);
    WordSet emotional;
    for (const auto &w : tags) {
        const SentimentSums sums = wordNet->wordSums(w);
        if (sums.positive - sums.negative != 0)
            emotional.push_back(NormalizeWord(w.word));
    }
    WordBalance &balance = r.balance;
    balance.words = int(words.size());
    for (const auto &w : words) {
        if (Contains(power, w.normalized))
            ++balance.power;
        else if (Contains(emotional, w.normalized))
            ++balance.emotional;
        else if (IsCommonWord(w.normalized))
            ++balance.common;
        else
            ++balance.uncommon;
    }

    r.firstWords = JoinTyped(words, 0, std::min(words.size(), kEdgeWords));
    r.lastWords = JoinTyped(words, words.size() - std::min(words.size(), kEdgeWords), words.size());
    return r;
}

} // namespace quillora
