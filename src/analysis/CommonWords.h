#pragma once
// The list of common English words the word balance counts (carried as data/common-words.txt).

#include "analysis/SyllableTable.h"
#include "common/Text.h"

namespace quillora {

// True when word (lower case) is one of the common words.
bool IsCommonWord(TextView word);

// The common words of the letters a-z alone as a table keyed like the syllable tables (each
// holding 1), so that a word hashed for its syllables is looked up here with the same hash.
const SyllableTableView &CommonWordTable();

} // namespace quillora
