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

constexpr int kListWordsLookedAt = 3;
constexpr std::size_t kEdgeWords = 3;

// Flesch reading ease and Flesch-Kincaid grade.
constexpr double kEaseBase = 206.835;
constexpr double kEaseWordsPerSentence = 1.015;
constexpr double kEaseSyllablesPerWord = 84.6;
constexpr double kGradeWordsPerSentence = 0.39;
constexpr double kGradeSyllablesPerWord = 11.8;
constexpr double kGradeBase = 15.59;

constexpr std::u16string_view kNumberWords[] = {
    u"one",       u"two",      u"three",    u"four",    u"five",     u"six",      u"seven",   u"eight",
    u"nine",      u"ten",      u"eleven",   u"twelve",  u"thirteen", u"fourteen", u"fifteen", u"sixteen",
    u"seventeen", u"eighteen", u"nineteen", u"twenty",  u"thirty",   u"forty",    u"fifty",   u"sixty",
    u"seventy",   u"eighty",   u"ninety",   u"hundred", u"thousand", u"million",  u"dozen",   u"zero"};

constexpr std::u16string_view kQuestionWords[] = {
    u"who",  u"what",   u"when",  u"where",  u"why",   u"how",   u"which",   u"whose", u"whom",
    u"is",   u"are",    u"am",    u"was",    u"were",  u"can",   u"could",   u"do",    u"does",
    u"did",  u"should", u"would", u"will",   u"shall", u"may",   u"might",   u"must",  u"has",
    u"have", u"had",    u"isn't", u"aren't", u"can't", u"don't", u"doesn't", u"won't", u"didn't"};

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

bool EndsSentence(TextView token)
{
    std::size_t e = token.size();
    while (e > 0 && (token[e - 1] == u'"' || token[e - 1] == u'\'' || token[e - 1] == u')' || token[e - 1] == 0x201D ||
                     token[e - 1] == 0x2019))
        --e;
    return e > 0 && (token[e - 1] == u'.' || token[e - 1] == u'!' || token[e - 1] == u'?');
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

template <std::size_t N> bool IsOneOf(TextView word, const std::u16string_view (&list)[N])
{
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

bool StartsWithDigit(TextView word)
{
    return !word.empty() && word[0] >= u'0' && word[0] <= u'9';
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

struct TypeRule {
    HeadlineType type;
    bool (*matches)(TextView t, const std::vector<Word> &words, bool firstIsVerb);
};

// The headline types in the order they are tried; the first that matches is the title's type.
constexpr TypeRule kTypeRules[] = {
    {HeadlineType::List,
     [](TextView, const std::vector<Word> &words, bool) {
         const std::size_t n = std::min<std::size_t>(words.size(), kListWordsLookedAt);
         for (std::size_t i = 0; i < n; ++i)
             if (StartsWithDigit(words[i].normalized) || IsOneOf(words[i].normalized, kNumberWords))
                 return true;
         return false;
     }},
    {HeadlineType::HowTo,
     [](TextView, const std::vector<Word> &words, bool) {
         for (std::size_t i = 0; i + 1 < words.size(); ++i)
             if (words[i].normalized == u"how" && words[i + 1].normalized == u"to")
                 return true;
         return false;
     }},
    {HeadlineType::Question,
     [](TextView t, const std::vector<Word> &words, bool) {
         return (!t.empty() && t.back() == u'?') || (!words.empty() && IsOneOf(words[0].normalized, kQuestionWords));
     }},
    {HeadlineType::Command, [](TextView, const std::vector<Word> &, bool firstIsVerb) { return firstIsVerb; }},
};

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

std::string_view HeadlineTypeName(HeadlineType type)
{
    switch (type) {
    case HeadlineType::List:
        return "list";
    case HeadlineType::HowTo:
        return "how-to";
    case HeadlineType::Question:
        return "question";
    case HeadlineType::Command:
        return "command";
    case HeadlineType::Statement:
        break;
    }
    return "statement";
}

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
    const bool firstIsVerb = !words.empty() && !tags.empty() && tags[0].letter == u'v';

    for (const auto &rule : kTypeRules)
        if (rule.matches(t, words, firstIsVerb)) {
            r.type = rule.type;
            break;
        }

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
