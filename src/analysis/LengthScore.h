#pragma once
// The length scorer: word and character counts against the ideal ranges.

#include "common/Extended.h"
#include "common/Text.h"

namespace quillora {

// What the length scorer finds in a title, from which its part of the title record is written.
struct LengthValues {
    std::size_t words = 0;
    int wordScore = 0;
    TextView wordSuggestion; // one of the three word-count suggestions
    std::size_t chars = 0;
    int charScore = 0;
    TextView charSuggestion; // one of the three character-count suggestions
    Extended score = 0;
};

// The length values of the trimmed title t whose cleaning with lower-casing
// (MySpecialClean(t, true)) is cleanedLength characters long.
LengthValues ScoreLength(TextView t, std::size_t cleanedLength);
// The same from the count of spaces in t.
LengthValues ScoreLengthOfCounts(std::size_t spacesInTitle, std::size_t cleanedLength);

// Appends the length part of the title record.
void AppendLengthPart(Text &part, const LengthValues &values);

// The length score (a multiple of 0.5 from 0 to 100); extra_data receives the length part of the
// title record (word_count, word_score, wordcount_suggest, char_count, char_score,
// charcount_suggest). Reads no file and cannot fail.
Extended GetLengthScore(TextView hd, Text &extra_data);

} // namespace quillora
