/*
 * Scores a title by its positive sum minus its negative sum, a difference that picks the polarity,
 * the suggestion, the worded band and the score. The entry points trim and clean the title, a
 * ScoreSentiment overload has the sums made, SentimentValuesOf classifies them and
 * AppendSentimentPart writes the tagged elements. Callers that already hold the indexes, the
 * lowered text or the tagged words join the same path further along. The shared stop flag is
 * tested before and after the summing.
 */
#include "analysis/SentimentScore.h"

#include "analysis/LexiconCache.h"
#include "analysis/StopFlag.h"
#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "analysis/TitleSentiment.h"
#include "common/FileChangeWatch.h"
#include "common/NumberFormat.h"

namespace quillora {
namespace {

// Limits on the positive minus the negative sum. PositiveFrom and NegativeFrom also decide the
// polarity in SentimentValuesOf, so changing them moves polarity and band together.
constexpr Extended StrongPositiveAbove = 3;
constexpr Extended WeakPositiveHighFrom = 2;
constexpr Extended PositiveFrom = 1;
constexpr Extended NegativeFrom = -1;
constexpr Extended WeakNegativeHighFrom = -2;
constexpr Extended StrongNegativeBelow = -3;

// The score tells strength, not direction: a value of -3.5 gives 95, more than the 80 of 1.5.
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

// The tests run from the highest limit down, each relying on the earlier ones having failed. A
// value on a limit goes to the stronger band, so 2 gives 90, -1 gives 75 and -2 gives 85, except
// that exactly 3 or -3 stays weak.
Band BandOf(Extended x)
{
    if (x > StrongPositiveAbove)
        return {ScoreStrongPositive, polarity::StrongPositive};
    if (x >= WeakPositiveHighFrom)
        return {ScoreWeakPositiveHigh, polarity::WeakPositive};
    if (x >= PositiveFrom)
        return {ScoreWeakPositive, polarity::WeakPositive};
    if (x > NegativeFrom)
        return {ScoreNeutral, polarity::Neutral};
    if (x > WeakNegativeHighFrom)
        return {ScoreWeakNegative, polarity::WeakNegative};
    if (x >= StrongNegativeBelow)
        return {ScoreWeakNegativeHigh, polarity::WeakNegative};
    return {ScoreStrongNegative, polarity::StrongNegative};
}

} // namespace

SentimentValues ScoreSentiment(TextView t, TextView cleanedPlain, const SentimentFiles &files)
{
    // Both lexicon checks share one look at the folder watch.
    const FileCheckScope fileChecks;
    // The sentiment lexicon is read before the stop flag is looked at, the tagger's after it.
    const auto wordNet = CachedSentimentLexicon(files.wordNetFile);
    // A stop seen here spares the look-up of the second lexicon, but an error in reading the first
    // has already been thrown.
    if (abortFlag.load() == 1)
        return StoppedSentiment();
    const auto lexicon = CachedPosLexicon(files.lexiconFile);
    return ScoreSentiment(t, cleanedPlain, *wordNet, *lexicon);
}

SentimentValues ScoreSentiment(TextView t, TextView cleanedPlain, const SentimentLexiconIndex &wordNet,
                               const PosLexiconIndex &lexicon)
{
    if (abortFlag.load() == 1)
        return StoppedSentiment();
    const SentimentSums sums = SumTitleSentiment(t, cleanedPlain, wordNet, lexicon);
    // A stop raised during the summing discards the sums, so they are never classified.
    if (abortFlag.load() == 1)
        return StoppedSentiment();
    return SentimentValuesOf(sums);
}

SentimentValues ScoreSentiment(TextView t, TextView cleanedPlain, TextView plainLowered,
                               const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon)
{
    if (abortFlag.load() == 1)
        return StoppedSentiment();
    const SentimentSums sums = SumTitleSentiment(t, cleanedPlain, plainLowered, wordNet, lexicon);
    if (abortFlag.load() == 1)
        return StoppedSentiment();
    return SentimentValuesOf(sums);
}

SentimentValues ScoreTaggedSentiment(TextView t, TitleWords &words, const SentimentLexiconIndex &wordNet)
{
    if (abortFlag.load() == 1)
        return StoppedSentiment();
    const SentimentSums sums = SumTaggedTitleSentiment(t, words, wordNet);
    if (abortFlag.load() == 1)
        return StoppedSentiment();
    return SentimentValuesOf(sums);
}

Extended GetSentimentScore(TextView hd, Text &extra_data, const SentimentFiles &files)
{
    // Cleared before the lexicons are read, so an error there leaves nothing of an earlier title
    // behind. hd must not view extra_data's own letters.
    extra_data.clear();
    const TextView t = TrimView(hd);
    thread_local Text cleaned;
    MySpecialClean(t, false, cleaned);
    const SentimentValues v = ScoreSentiment(t, cleaned, files);
    AppendSentimentPart(extra_data, v);
    return v.score;
}

SentimentValues SentimentValuesOf(const SentimentSums &sums)
{
    SentimentValues v;
    // Sums of 2.5 and 0.25 give 2.25: positive polarity, the upper weak positive band and score
    // 90.
    v.value = sums.positive - sums.negative;
    // Neutral is above -1 and below 1, the same range as in BandOf, so polarity and band agree in
    // direction.
    if (v.value <= NegativeFrom) {
        v.polarity = polarity::Neg;
        v.suggestion = suggest::SentiNeg;
    } else if (v.value < PositiveFrom) {
        v.polarity = polarity::Neu;
        v.suggestion = suggest::SentiNeu;
    } else {
        v.polarity = polarity::Pos;
        v.suggestion = suggest::SentiPos;
    }
    const Band band = BandOf(v.value);
    v.band = band.wording;
    v.score = band.score;
    return v;
}

SentimentValues StoppedSentiment()
{
    // The three views stay empty, so stopped has to be tested before they are used.
    SentimentValues v;
    v.stopped = true;
    v.score = ScoreStopped;
    return v;
}

void AppendSentimentPart(Text &part, const SentimentValues &v)
{
    if (v.stopped)
        return;
    constexpr std::size_t kLongestPart = 320; // the longest suggestion with every tag and value
    part.reserve(part.size() + kLongestPart);
    AppendElement(part, tags::senti_polarity, v.polarity);
    AppendElement(part, tags::senti_suggest, v.suggestion);
    AppendElement(part, tags::senti_polarity_more, v.band);
    thread_local Text value;
    // The buffer outlives the call and still holds the number written for the previous title.
    value.clear();
    AppendFixed(value, v.value, 2);
    AppendElement(part, tags::senti_value, value);
}

Extended GetSentimentScoreWithIndexes(TextView hd, Text &extra_data, const SentimentLexiconIndex &wordNet,
                                      const PosLexiconIndex &lexicon)
{
    extra_data.clear();
    const TextView t = TrimView(hd);
    thread_local Text cleaned;
    MySpecialClean(t, false, cleaned);
    const SentimentValues v = ScoreSentiment(t, cleaned, wordNet, lexicon);
    AppendSentimentPart(extra_data, v);
    return v.score;
}

} // namespace quillora
