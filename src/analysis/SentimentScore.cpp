#include "analysis/SentimentScore.h"

#include "analysis/LexiconCache.h"
#include "analysis/StopFlag.h"
#include "analysis/TitleRecord.h"
#include "analysis/TitleSentiment.h"
#include "common/FileChangeWatch.h"
#include "common/NumberFormat.h"

namespace quillora {
namespace {

constexpr Extended StrongPositiveAbove = 3;
constexpr Extended WeakPositiveHighFrom = 2;
constexpr Extended PositiveFrom = 1;
constexpr Extended NegativeFrom = -1;
constexpr Extended WeakNegativeHighFrom = -2;
constexpr Extended StrongNegativeBelow = -3;

constexpr Extended ScoreStrongPositive = 100;
constexpr Extended ScoreWeakPositiveHigh = 90;
constexpr Extended ScoreWeakPositive = 80;
constexpr Extended ScoreNeutral = 60;
constexpr Extended ScoreWeakNegative = 75;
constexpr Extended ScoreWeakNegativeHigh = 85;
constexpr Extended ScoreStrongNegative = 95;
constexpr Extended ScoreStopped = 0;

struct Band {
    Extended score;
    TextView wording;
};

Band BandOf(Extended x)
{
    if (x > StrongPositiveAbove)
        return {ScoreStrongPositive, u"Strong positive"};
    if (x >= WeakPositiveHighFrom)
        return {ScoreWeakPositiveHigh, u"Weak positive"};
    if (x >= PositiveFrom)
        return {ScoreWeakPositive, u"Weak positive"};
    if (x > NegativeFrom)
        return {ScoreNeutral, u"Neutral"};
    if (x > WeakNegativeHighFrom)
        return {ScoreWeakNegative, u"Weak negative"};
    if (x >= StrongNegativeBelow)
        return {ScoreWeakNegativeHigh, u"Weak negative"};
    return {ScoreStrongNegative, u"Strong negative"};
}

} // namespace

Extended GetSentimentScore(TextView hd, Text &extra_data, const SentimentFiles &files)
{
    extra_data.clear();
    // Both lexicon checks share one look at the folder watch.
    const FileCheckScope fileChecks;
    // The sentiment lexicon is read before the stop flag is looked at, the tagger's after it.
    const auto wordNet = CachedSentimentLexicon(files.wordNetFile);
    if (abortFlag.load() == 1)
        return ScoreStopped;
    const auto lexicon = CachedPosLexicon(files.lexiconFile);
    return GetSentimentScoreWithIndexes(hd, extra_data, *wordNet, *lexicon);
}

Extended GetSentimentScoreWithIndexes(TextView hd, Text &extra_data, const SentimentLexiconIndex &wordNet,
                                      const PosLexiconIndex &lexicon)
{
    extra_data.clear();
    if (abortFlag.load() == 1)
        return ScoreStopped;
    const SentimentSums sums = SumTitleSentiment(TrimView(hd), wordNet, lexicon);
    if (abortFlag.load() == 1)
        return ScoreStopped;

    const Extended x = sums.positive - sums.negative;
    constexpr std::size_t kLongestPart = 320; // the longest suggestion with every tag and value
    extra_data.reserve(kLongestPart);
    if (x <= NegativeFrom) {
        AppendElement(extra_data, tags::senti_polarity, u"NEG");
        AppendElement(extra_data, tags::senti_suggest, suggest::SentiNeg);
    } else if (x < PositiveFrom) {
        AppendElement(extra_data, tags::senti_polarity, u"NEU");
        AppendElement(extra_data, tags::senti_suggest, suggest::SentiNeu);
    } else {
        AppendElement(extra_data, tags::senti_polarity, u"POS");
        AppendElement(extra_data, tags::senti_suggest, suggest::SentiPos);
    }
    const Band band = BandOf(x);
    AppendElement(extra_data, tags::senti_polarity_more, band.wording);
    AppendElement(extra_data, tags::senti_value, FormatFixedText(x, 2));
    return band.score;
}

} // namespace quillora
