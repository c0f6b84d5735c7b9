#pragma once
// The list of common English words the word balance counts (carried as data/common-words.txt).

#include "common/Text.h"

namespace quillora {

// True when word (lower case) is one of the common words.
bool IsCommonWord(TextView word);

} // namespace quillora
