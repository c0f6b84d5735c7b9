#include "analysis/WordFacts.h"

#include "analysis/CommonWords.h"
#include "analysis/Syllables.h"

namespace quillora {

WordFacts TitleWordFacts(TextView word)
{
    static const SyllableTableView &table = CarriedSyllableTable();
    static const SyllableTableView &prepared = PreparedSyllableTable();
    static const SyllableTableView &common = CommonWordTable();
    PlainWord plain;
    if (NarrowPlainWord(word, plain))
        return {PlainWordSyllables(plain, table, prepared), common.find(plain.view(), plain.hash) != 0};
    return {WordSyllables(word), IsCommonWord(word)};
}

} // namespace quillora
