#include "analysis/SentimentScore.h"

#include "analysis/LexiconCache.h"
#include "analysis/PosTagger.h"
#include "analysis/StopFlag.h"
#include "analysis/TitleRecord.h"
#include "common/FileChangeWatch.h"
#include "common/NumberFormat.h"

namespace quillora {
namespace {

constexpr long double StrongPositiveAbove = 3;
constexpr long double WeakPositiveHighFrom = 2;
constexpr long double PositiveFrom = 1;
constexpr long double NegativeFrom = -1;
constexpr long double WeakNegativeHighFrom = -2;
constexpr long double StrongNegativeBelow = -3;

constexpr long double ScoreStrongPositive = 100;
constexpr long double ScoreWeakPositiveHigh = 90;
constexpr long double ScoreWeakPositive = 80;
constexpr long double ScoreNeutral = 60;
constexpr long double ScoreWeakNegative = 75;
constexpr long double ScoreWeakNegativeHigh = 85;
constexpr long double ScoreStrongNegative = 95;
constexpr long double ScoreStopped = 0;

struct Band {
    long double score;
    TextView wording;
};

Band BandOf(long double x)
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

long double GetSentimentScore(TextView hd, Text &extra_data, const SentimentFiles &files)
{
    extra_data.clear();
    const TextView t = TrimView(hd);
    // Both lexicon checks share one look at the folder watch.
    const FileCheckScope fileChecks;
    // The sentiment lexicon is read before the stop flag is looked at, the tagger's after it.
    const auto wordNet = CachedSentimentLexicon(files.wordNetFile);
    if (abortFlag.load() == 1)
        return ScoreStopped;
    const auto lexicon = CachedPosLexicon(files.lexiconFile);
    thread_local std::vector<TaggedWord> d;
    TagTitle(t, *lexicon, d);
    const SentimentSums sums = wordNet->sum(t, d);
    if (abortFlag.load() == 1)
        return ScoreStopped;

    const long double x = sums.positive - sums.negative;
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
