#pragma once
// What the reading level and the word balance take of each word of a title, found together: the
// word is narrowed and hashed once for the syllable tables and the common words.

#include "common/Text.h"

namespace quillora {

struct WordFacts {
    int syllables = 0;
    bool common = false;
};

// WordSyllables(word) and IsCommonWord(word) of a word of a title (lower case, without
// punctuation at its ends).
WordFacts TitleWordFacts(TextView word);

} // namespace quillora
