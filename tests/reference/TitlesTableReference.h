#pragma once
// The titles table's sort and search written step by step, slow and plain: the behaviour the
// table's model and filter must give.

#include "titles/TitleTable.h"

#include <QString>

#include <vector>

namespace quillora::reference {

// Sorts rows stably by column: cells that are numbers (trimmed, fixed notation) first by value,
// then the others by their text without mark-up, case-folded as QString folds; descending sorts
// by the reversed relation, so equal rows keep their order.
void SortTitleRows(std::vector<TitleRow> &rows, int column, bool ascending);

// True when the title cell, mark-up removed and trimmed, matches the wildcard pattern ('*' any
// run, '?' one character, letter case ignored); an empty pattern matches every title.
bool TitleMatches(const QString &pattern, TextView titleCell);

} // namespace quillora::reference
