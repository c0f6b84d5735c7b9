#include "reference/TitleInsightsReference.h"

#include "analysis/CommonWords.h"
#include "analysis/LexiconCache.h"
#include "analysis/PosTagger.h"
#include "analysis/SentimentLexicon.h"
#include "analysis/Syllables.h"
#include "common/FileChangeWatch.h"
#include "reference/HeadlineTypeReference.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quillora::reference {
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

// Each prefix measured whole.
TitlePreview PlainSearchResultPreview(TextView title)
{
    if (SearchTitleWidth(title) <= SearchTitleWidthLimitPx)
        return {Text(title), false};
    return CutAtWord(title, kSearchEllipsis, [&](std::size_t end) {
        return SearchTitleWidth(Text(title.substr(0, end)) + Text(kSearchEllipsis)) <= SearchTitleWidthLimitPx;
    });
}

TitlePreview PlainSubjectPreview(TextView title, std::size_t length)
{
    if (title.size() <= length)
        return {Text(title), false};
    return CutAtWord(title, kSubjectEllipsis, [&](std::size_t end) { return end + kSubjectEllipsis.size() <= length; });
}

} // namespace

TitleInsights TitleInsightsOf(TextView title, TextView powerWordsFound, const SentimentFiles &files)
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
    r.type = reference::ClassifyHeadline(t, typedWords, plainWords, *lexicon);

    // Reading level: one sentence per sentence mark inside the title, plus the last.
    ReadingLevel &level = r.reading;
    level.words = int(words.size());
    if (!words.empty()) {
        level.sentences = 1;
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
            level.sentences += EndsSentence(words[i].typed) ? 1 : 0;
        for (const auto &w : words)
            level.syllables += WordSyllables(w.normalized, CarriedSyllableTable());
        const double wordsPerSentence = double(level.words) / level.sentences;
        const double syllablesPerWord = double(level.syllables) / level.words;
        level.readingEase =
            kEaseBase - kEaseWordsPerSentence * wordsPerSentence - kEaseSyllablesPerWord * syllablesPerWord;
        level.grade =
            kGradeWordsPerSentence * wordsPerSentence + kGradeSyllablesPerWord * syllablesPerWord - kGradeBase;
    }

    r.searchWidthPx = SearchTitleWidth(t);
    r.search = PlainSearchResultPreview(t);
    r.phoneSubject = PlainSubjectPreview(t, PhoneSubjectLength);
    r.desktopSubject = PlainSubjectPreview(t, DesktopSubjectLength);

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

} // namespace quillora::reference
