/*
 * Sums a title's sentiment through overloads that each supply one more input: the cleaned text,
 * its lower case, then the tagged words. Each stage keeps its result in a thread_local buffer of
 * its own, so the views passed down stay valid during the call. The last stage needs words whose
 * look-ups are done.
 */
#include "analysis/TitleSentiment.h"

#include "analysis/PosTagger.h"
#include "analysis/TextCleaning.h"

namespace quillora {

SentimentSums SumTitleSentiment(TextView t, const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon)
{
    thread_local Text cleaned;
    MySpecialClean(t, false, cleaned);
    return SumTitleSentiment(t, cleaned, wordNet, lexicon);
}

SentimentSums SumTitleSentiment(TextView t, TextView cleanedPlain, const SentimentLexiconIndex &wordNet,
                                const PosLexiconIndex &lexicon)
{
    thread_local Text lower;
    lower.assign(cleanedPlain);
    AsciiLowerInPlace(lower);
    return SumTitleSentiment(t, cleanedPlain, lower, wordNet, lexicon);
}

SentimentSums SumTitleSentiment(TextView t, TextView cleanedPlain, TextView plainLowered,
                                const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon)
{
    thread_local TitleWords words;
    words.plain.assign(cleanedPlain);
    words.tag(plainLowered, wordNet, lexicon);
    return SumTaggedTitleSentiment(t, words, wordNet);
}

SentimentSums SumTaggedTitleSentiment(TextView t, TitleWords &words, const SentimentLexiconIndex &wordNet)
{
    SentimentLineGather &gather = words.gather;
    gather.clear();
    // A word without sentiment lines is left out; the others are gathered in title order with
    // their tag letters.
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words.found[i])
            gather.add(words.found[i], words.letters[i]);
    return wordNet.sumLines(t, gather);
}

} // namespace quillora
