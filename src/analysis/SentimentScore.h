#pragma once
// The sentiment scorer.

#include "common/Extended.h"
#include "common/Text.h"

#include <filesystem>

namespace quillora {

struct SentimentFiles {
    std::filesystem::path wordNetFile; // the compressed sentiment lexicon
    std::filesystem::path lexiconFile; // the part-of-speech lexicon
};

// The sentiment score (60, 75, 80, 85, 90, 95 or 100); extra_data receives the sentiment part of
// the title record. When the stop flag is 1 the result is 0 and extra_data is empty. Throws
// QuilloraError naming the file when a lexicon cannot be read.
Extended GetSentimentScore(TextView hd, Text &extra_data, const SentimentFiles &files);

class PosLexiconIndex;
class SentimentLexiconIndex;

// GetSentimentScore with both lexicons' indexes given (the stop flag is looked at as there).
Extended GetSentimentScoreWithIndexes(TextView hd, Text &extra_data, const SentimentLexiconIndex &wordNet,
                                      const PosLexiconIndex &lexicon);

} // namespace quillora
