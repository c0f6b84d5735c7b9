#pragma once
// The power-word scorer.

#include "common/Extended.h"
#include "common/Text.h"

#include <filesystem>

namespace quillora {

class PowerWordIndex;

// What the power scorer finds in a title, from which its part of the title record is written.
struct PowerValues {
    Text found;                   // the entries found, in list order, each followed by "," but the last
    unsigned long long count = 0; // distinct entries found
    TextView suggestion;          // one of the three power suggestions
    Extended score = 0;
};

// The power values of the title whose cleaning with lower-casing (MySpecialClean(hd, true)) is
// cleanedLower, against index; values' storage is reused.
void ScorePowerWords(TextView cleanedLower, const PowerWordIndex &index, PowerValues &values);
// The same when the caller has counted the full stops and spaces of cleanedLower.
void ScorePowerWords(TextView cleanedLower, std::size_t stops, std::size_t spaces, const PowerWordIndex &index,
                     PowerValues &values);
class TitleWords;
// The same when words holds the title tagged (TitleWords::tag) and cleanedLower is the ASCII
// lower case of words.plain: its lower-cased words are searched when they make up the prepared
// title.
void ScorePowerWords(TextView cleanedLower, std::size_t stops, std::size_t spaces, const TitleWords &words,
                     const PowerWordIndex &index, PowerValues &values);

// Appends the power part of the title record (powerwords_found, powerwords_count,
// power_suggest).
void AppendPowerPart(Text &part, const PowerValues &values);

// The power score (0 to 100) of title hd against the power-word list in powerWordsFile, read as
// for scoring (a saved change counts from the next call); extra_data receives the power part of
// the title record. Throws QuilloraError naming the file when it cannot be read.
Extended GetPowerScore(TextView hd, Text &extra_data, const std::filesystem::path &powerWordsFile);

} // namespace quillora
