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
struct SentimentSums;

// What the sentiment scorer finds in a title, from which its part of the title record is written.
struct SentimentValues {
    bool stopped = false; // the stop flag ended the scoring: score 0 and an empty part
    TextView polarity;    // "NEG", "NEU" or "POS"
    TextView suggestion;  // the sentiment suggestion of the polarity
    TextView band;        // "Strong positive" … "Strong negative"
    Extended value = 0;   // positive minus negative sum
    Extended score = 0;
};

// The sentiment values of a title with these sums.
SentimentValues SentimentValuesOf(const SentimentSums &sums);
// The values of a title whose scoring was stopped.
SentimentValues StoppedSentiment();

// The sentiment values of the trimmed title t whose cleaning without lower-casing
// (MySpecialClean(t, false)) is cleanedPlain, the lexicons read and the stop flag looked at as
// GetSentimentScore does.
SentimentValues ScoreSentiment(TextView t, TextView cleanedPlain, const SentimentFiles &files);
// The same with both lexicons' indexes given.
SentimentValues ScoreSentiment(TextView t, TextView cleanedPlain, const SentimentLexiconIndex &wordNet,
                               const PosLexiconIndex &lexicon);
// The same with the cleaning's ASCII lower case given too: plainLowered is AsciiLower(cleanedPlain).
SentimentValues ScoreSentiment(TextView t, TextView cleanedPlain, TextView plainLowered,
                               const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon);

class TitleWords;
// The sentiment values of the trimmed title t tagged in words (TitleWords::tag), the stop flag
// looked at as above.
SentimentValues ScoreTaggedSentiment(TextView t, TitleWords &words, const SentimentLexiconIndex &wordNet);

// Appends the sentiment part of the title record; nothing when the scoring was stopped.
void AppendSentimentPart(Text &part, const SentimentValues &values);

// GetSentimentScore with both lexicons' indexes given (the stop flag is looked at as there).
Extended GetSentimentScoreWithIndexes(TextView hd, Text &extra_data, const SentimentLexiconIndex &wordNet,
                                      const PosLexiconIndex &lexicon);

} // namespace quillora
