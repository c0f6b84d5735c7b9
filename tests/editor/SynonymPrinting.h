#pragma once
// Synonym rows as test failures show them: one "type | word | power" per row.

#include "editor/Thesaurus.h"

#include <ostream>

namespace quillora {

inline void PrintTo(const SynonymList &list, std::ostream *os)
{
    *os << list.wordsMet << " words met, " << list.rows.size() << " rows";
    for (const SynonymRow &row : list.rows)
        *os << "\n  " << row.wordType << " | " << row.word << " | " << (row.powerWord ? "power" : "-");
}

} // namespace quillora
