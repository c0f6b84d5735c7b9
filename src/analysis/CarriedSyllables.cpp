/*
 * Gives access to the tables compiled in from the included data, each through a view made on the
 * first call and kept until the program ends. The counting functions here pass the two syllable
 * tables on to overloads that take them as arguments, so callers need not know of the tables.
 */
#include "analysis/Syllables.h"
#include "analysis/WordFacts.h"

#include <cstdint>

namespace quillora {
namespace {

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverlength-strings"
#endif
#include "SyllableTable.inc"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

} // namespace

const SyllableTableView &CarriedSyllableTable()
{
    static const SyllableTableView table{kSyllableSlots, kSyllableSlotBits, kSyllableWords};
    return table;
}

const SyllableTableView &PreparedSyllableTable()
{
    static const SyllableTableView table{kPreparedSyllableSlots, kPreparedSyllableSlotBits, kPreparedSyllableWords};
    return table;
}

const WordFactTableView &CarriedWordFactTable()
{
    static const WordFactTableView table{kWordFactSlots, kWordFactSlotBits, kWordFactWords};
    return table;
}

int CountSyllables(std::string_view word)
{
    return CountSyllables(word, CarriedSyllableTable(), PreparedSyllableTable());
}

int WordSyllables(TextView word)
{
    return WordSyllables(word, CarriedSyllableTable(), PreparedSyllableTable());
}

} // namespace quillora
