#pragma once
// The length scorer: word and character counts against the ideal ranges.

#include "common/Extended.h"
#include "common/Text.h"

namespace quillora {

// The length score (a multiple of 0.5 from 0 to 100); extra_data receives the length part of the
// title record (word_count, word_score, wordcount_suggest, char_count, char_score,
// charcount_suggest). Reads no file and cannot fail.
Extended GetLengthScore(TextView hd, Text &extra_data);

} // namespace quillora
