/*
 * Gives a word's syllable count and whether it is common, hashing a plain word once for both
 * look-ups and leaving other words to WordSyllables and IsCommonWord.
 */
#include "analysis/WordFacts.h"

#include "analysis/CommonWords.h"
#include "analysis/Syllables.h"

namespace quillora {

const WordFactTables &CarriedWordFactTables()
{
    // Filled once, on the first call; later calls return the same pointers.
    static const WordFactTables tables{&CarriedSyllableTable(), &PreparedSyllableTable(), &CommonWordTable(),
                                       &CarriedWordFactTable()};
    return tables;
}

WordFacts TitleWordFacts(TextView word)
{
    return TitleWordFacts(word, CarriedWordFactTables());
}

WordFacts TitleWordFacts(TextView word, const WordFactTables &tables)
{
    std::uint32_t hash = 0;
    if (HashPlainWord(word, hash))
        return {PlainWordSyllables(word, hash, *tables.syllables, *tables.prepared),
                tables.common->find(word, hash) != 0};
    return {WordSyllables(word), IsCommonWord(word)};
}

} // namespace quillora
