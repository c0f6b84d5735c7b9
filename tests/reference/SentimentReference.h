#pragma once
// The sentiment scorer written step by step: every line of the lexicon compared with every
// tagged word and every phrase lemma, in file order.

#include "analysis/SentimentScore.h"
#include "common/Extended.h"
#include "common/Text.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace quillora::reference {

// The lines of a sentiment lexicon file, decoded as Windows-1252.
std::vector<Text> LoadWordNetLines(const std::filesystem::path &wordNetFile);

struct SentimentOutcome {
    bool stopped = false;
    std::vector<Text> tagged; // the tagger's items for the trimmed title
    Extended positive = 0;
    Extended negative = 0;
    Extended score = 0;
    Text extra;
};

// The scoring of hd against both lexicons' lines already read.
SentimentOutcome ScoreSentiment(TextView hd, const std::vector<Text> &wordNetLines,
                                const std::vector<Text> &lexiconLines);

// The scoring as the program does it: both files read for the call.
Extended GetSentimentScore(TextView hd, Text &extra_data, const SentimentFiles &files);

} // namespace quillora::reference
