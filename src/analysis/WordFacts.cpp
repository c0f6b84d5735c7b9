#include "analysis/WordFacts.h"

#include "analysis/CommonWords.h"
#include "analysis/Syllables.h"

namespace quillora {

WordFacts TitleWordFacts(TextView word)
{
    static const SyllableTableView &table = CarriedSyllableTable();
    static const SyllableTableView &prepared = PreparedSyllableTable();
    static const SyllableTableView &common = CommonWordTable();
    std::uint32_t hash = 0;
    if (HashPlainWord(word, hash))
        return {PlainWordSyllables(word, hash, table, prepared), common.find(word, hash) != 0};
    return {WordSyllables(word), IsCommonWord(word)};
}

} // namespace quillora
