/*
 * Scores a title's length by two table lookups, one on its word count and one on its character
 * count, and averages them. GetLengthScore trims the title, counts spaces in the trimmed text but
 * characters in its cleaned form, and writes the values out as record elements.
 * ScoreLengthOfCounts does the scoring from the two counts alone, so a caller that already has
 * them can skip the text. The suggestions come from separate ideal ranges, not from the scores.
 */
#include "analysis/LengthScore.h"

#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "common/NumberFormat.h"

#include <array>

namespace quillora {
namespace {

// Word scores for 3 to 16 words; every other count scores 0.
constexpr std::size_t kFirstScoredWordCount = 3;
constexpr std::array<int, 14> kWordScores = {30, 50, 80, 100, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10};

// The ideal word range, used by the suggestion.
constexpr std::size_t kIdealWordsMin = 6;
constexpr std::size_t kIdealWordsMax = 7;

// Character-score bands, each [first, last] with score = base + slope * count.
struct CharBand {
    std::size_t first;
    std::size_t last;
    int base;
    int slope;
};
// The bands meet without gaps or overlaps from 20 to 85. Falling slopes need a high base: 56
// characters give 155 - 56 = 99, and 85 give 210 - 170 = 40.
constexpr std::array<CharBand, 10> kCharBands = {{
    {20, 40, 45, 1},
    {41, 42, 93, 0},
    {43, 44, 94, 0},
    {45, 46, 95, 0},
    {47, 48, 96, 0},
    {49, 50, 97, 0},
    {51, 52, 98, 0},
    {53, 55, 100, 0},
    {56, 65, 155, -1},
    {66, 85, 210, -2},
}};

// The character suggestion calls 52 to 55 characters just right (52 still scores 98).
constexpr std::size_t kIdealCharsMin = 52;
constexpr std::size_t kIdealCharsMax = 55;

int WordScore(std::size_t n)
{
    // The lower bound is tested first because the subtraction below is unsigned and would wrap.
    // Seven words read index 4, which is 100.
    if (n < kFirstScoredWordCount || n >= kFirstScoredWordCount + kWordScores.size())
        return 0;
    return kWordScores[n - kFirstScoredWordCount];
}

int CharScore(std::size_t c)
{
    for (const auto &band : kCharBands)
        if (c >= band.first && c <= band.last)
            return band.base + band.slope * int(c);
    return 0;
}

TextView WordCountSuggestion(std::size_t n)
{
    if (n < kIdealWordsMin)
        return suggest::WordsFew;
    if (n > kIdealWordsMax)
        return suggest::WordsMany;
    return suggest::WordsRight;
}

TextView CharCountSuggestion(std::size_t c)
{
    if (c < kIdealCharsMin)
        return suggest::CharsFew;
    if (c > kIdealCharsMax)
        return suggest::CharsMany;
    return suggest::CharsRight;
}

} // namespace

LengthValues ScoreLength(TextView t, std::size_t cleanedLength)
{
    return ScoreLengthOfCounts(CountChar(t, u' '), cleanedLength);
}

// An empty title still counts as one word, which scores 0.
LengthValues ScoreLengthOfCounts(std::size_t spacesInTitle, std::size_t cleanedLength)
{
    LengthValues v;
    // Every space separates, so the count is one more than the spaces inside the trimmed title.
    v.words = spacesInTitle + 1;
    v.wordScore = WordScore(v.words);
    v.wordSuggestion = WordCountSuggestion(v.words);
    v.chars = cleanedLength;
    v.charScore = CharScore(v.chars);
    v.charSuggestion = CharCountSuggestion(v.chars);
    // Converting before the division keeps the half: 8 words (90) and 41 characters (93) give
    // 91.5.
    v.score = (Extended(v.wordScore) + Extended(v.charScore)) / 2;
    return v;
}

void AppendLengthPart(Text &part, const LengthValues &v)
{
    constexpr std::size_t kMarkupAndNumbers = 200;
    part.reserve(part.size() + v.wordSuggestion.size() + v.charSuggestion.size() + kMarkupAndNumbers);
    AppendElement(part, tags::word_count, RecordNumberText(v.words));
    // The cast to unsigned relies on scores never being negative, which the tables ensure.
    AppendElement(part, tags::word_score, RecordNumberText(std::size_t(v.wordScore)));
    AppendElement(part, tags::wordcount_suggest, v.wordSuggestion);
    AppendElement(part, tags::char_count, RecordNumberText(v.chars));
    AppendElement(part, tags::char_score, RecordNumberText(std::size_t(v.charScore)));
    AppendElement(part, tags::charcount_suggest, v.charSuggestion);
}

Extended GetLengthScore(TextView hd, Text &extra_data)
{
    // hd must not view extra_data, since this empties it before hd is read.
    extra_data.clear();
    const TextView t = TrimView(hd);
    thread_local Text cleaned;
    MySpecialClean(t, true, cleaned);
    const LengthValues v = ScoreLength(t, cleaned.size());
    AppendLengthPart(extra_data, v);
    return v.score;
}

} // namespace quillora
