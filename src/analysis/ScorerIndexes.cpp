/*
 * Collects one index per scorer file from the caches into shared pointers, which keep each index
 * alive while the caller scores.
 */
#include "analysis/ScorerIndexes.h"

#include "analysis/LexiconCache.h"
#include "analysis/PowerWordListCache.h"
#include "common/FileChangeWatch.h"

namespace quillora {

ScorerIndexes TakeScorerIndexes(const ScorerFiles &files)
{
    // A named local, so its scope spans all three lookups.
    const FileCheckScope oneCheck;
    ScorerIndexes indexes;
    indexes.powerWords = PowerWordListCache::Shared().Get(files.powerWordsFile);
    indexes.sentiment = CachedSentimentLexicon(files.sentiment.wordNetFile);
    indexes.partOfSpeech = CachedPosLexicon(files.sentiment.lexiconFile);
    return indexes;
}

} // namespace quillora
