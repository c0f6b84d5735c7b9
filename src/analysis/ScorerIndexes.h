#pragma once
// The files the scorers read, and their indexes held for a run of titles.

#include "analysis/PosLexicon.h"
#include "analysis/PowerWordIndex.h"
#include "analysis/SentimentLexicon.h"
#include "analysis/SentimentScore.h"

#include <filesystem>
#include <memory>

namespace quillora {

struct ScorerFiles {
    std::filesystem::path powerWordsFile;
    SentimentFiles sentiment;
};

// The three indexes as they were when taken. Titles scored with them neither look at the files
// nor touch the counters of the shared indexes, so a caller scoring many titles takes them once
// per batch and a change of a file counts from the next batch.
struct ScorerIndexes {
    std::shared_ptr<const PowerWordIndex> powerWords;
    std::shared_ptr<const SentimentLexiconIndex> sentiment;
    std::shared_ptr<const PosLexiconIndex> partOfSpeech;
};

// The indexes of files as they are now, read in the order the scoring meets them (power-word
// list, sentiment lexicon, part-of-speech lexicon). Throws QuilloraError naming the first file
// that cannot be read.
ScorerIndexes TakeScorerIndexes(const ScorerFiles &files);

} // namespace quillora
