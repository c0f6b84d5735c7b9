#pragma once
// What the reading level and the word balance take of each word of a title, found together: one
// table prepared at build time gives a word's syllables and whether it is common, and the syllable
// tables and the common words count the words it lacks.

#include "analysis/SyllableTable.h"
#include "analysis/WordFactTable.h"
#include "common/Text.h"

namespace quillora {

struct WordFacts {
    int syllables = 0;
    bool common = false;
};

// A word's facts packed as the value of a WordFactTable slot: the syllables in the low five bits,
// the common flag above them; never 0, since a word has a syllable at least.
inline constexpr int WordFactMostSyllables = 31;
inline constexpr int WordFactCommonBit = WordFactMostSyllables + 1;
static_assert(WordFactCommonBit + WordFactMostSyllables <= WordFactLargestValue);
constexpr int PackedWordFacts(int syllables, bool common)
{
    return syllables | (common ? WordFactCommonBit : 0);
}
constexpr WordFacts UnpackedWordFacts(int packed)
{
    return {packed & WordFactMostSyllables, (packed & WordFactCommonBit) != 0};
}

// The carried tables the facts are read from, taken once by a caller that looks up many words.
struct WordFactTables {
    const SyllableTableView *syllables = nullptr;
    const SyllableTableView *prepared = nullptr;
    const SyllableTableView *common = nullptr;
    // Every word of the three above but those of more than WordFactMostSyllables syllables, with
    // its facts packed as the three give them.
    const WordFactTableView *facts = nullptr;
};
const WordFactTables &CarriedWordFactTables();
// The carried facts table.
const WordFactTableView &CarriedWordFactTable();

// WordSyllables(word) and IsCommonWord(word) of a word of a title (lower case, without
// punctuation at its ends), from the syllable tables and the common words.
WordFacts TitleWordFacts(TextView word);
WordFacts TitleWordFacts(TextView word, const WordFactTables &tables);

// The same for a word whose hash as the lexicons take it (MixTextHash of HashText) is hash, with
// the codes up to readableEnd readable: one look-up for a word the facts table holds.
inline WordFacts HashedTitleWordFacts(TextView word, MixedHash hash, const char16_t *readableEnd,
                                      const WordFactTables &tables)
{
    if (const int packed = tables.facts->find(word.data(), word.size(), hash, readableEnd))
        return UnpackedWordFacts(packed);
    return TitleWordFacts(word, tables);
}

} // namespace quillora
