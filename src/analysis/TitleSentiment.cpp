#include "analysis/TitleSentiment.h"

#include "analysis/PosTagger.h"

#include <vector>

namespace quillora {

SentimentSums SumTitleSentiment(TextView t, const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon)
{
    thread_local std::vector<TaggedWord> d;
    TagTitle(t, lexicon, d);
    return wordNet.sum(t, d);
}

} // namespace quillora
