#pragma once
// What the reading level and the word balance take of each word of a title, found together: the
// word is narrowed and hashed once for the syllable tables and the common words.

#include "analysis/SyllableTable.h"
#include "common/Text.h"

namespace quillora {

struct WordFacts {
    int syllables = 0;
    bool common = false;
};

// The carried tables the facts are read from, taken once by a caller that looks up many words.
struct WordFactTables {
    const SyllableTableView *syllables = nullptr;
    const SyllableTableView *prepared = nullptr;
    const SyllableTableView *common = nullptr;
};
const WordFactTables &CarriedWordFactTables();

// WordSyllables(word) and IsCommonWord(word) of a word of a title (lower case, without
// punctuation at its ends).
WordFacts TitleWordFacts(TextView word);
WordFacts TitleWordFacts(TextView word, const WordFactTables &tables);

} // namespace quillora
