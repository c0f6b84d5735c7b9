#pragma once
// The sentiment sums of a title: its words tagged with the part-of-speech lexicon, then summed
// over the sentiment lexicon with the phrases the title holds.

#include "analysis/PosLexicon.h"
#include "analysis/SentimentLexicon.h"
#include "analysis/TitleWords.h"
#include "common/Text.h"

namespace quillora {

// The sums of the trimmed title t.
SentimentSums SumTitleSentiment(TextView t, const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon);
// The same when the caller has cleaned t already: cleanedPlain is MySpecialClean(t, false).
SentimentSums SumTitleSentiment(TextView t, TextView cleanedPlain, const SentimentLexiconIndex &wordNet,
                                const PosLexiconIndex &lexicon);
// The same when the caller holds its ASCII lower case too: plainLowered is AsciiLower(cleanedPlain).
SentimentSums SumTitleSentiment(TextView t, TextView cleanedPlain, TextView plainLowered,
                                const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon);

// The sums of the tagged title in words (see TitleWords::tag).
SentimentSums SumTaggedTitleSentiment(TextView t, TitleWords &words, const SentimentLexiconIndex &wordNet);

} // namespace quillora
