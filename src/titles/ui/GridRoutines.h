#pragma once
// The shared grid routines for the titles table's kind of grid, and the clipboard routines.

#include <QString>

namespace quillora {

class TitlesGrid;

// The first column whose heading equals heading once both are trimmed and lower-cased (A-Z
// only); -1 when none does (' overall score ' gives 8, 'Score' gives -1).
int GetColIndexFNC(const TitlesGrid &grid, const QString &heading);

// True when no shown data row holds exactly text (case-sensitive, untrimmed, mark-up included) in
// the column headed heading.
bool CheckNoDuplicateFNC(const TitlesGrid &grid, const QString &text, const QString &heading);

// Deletes the selected rows. With one data row in the table (hidden rows counted) it deletes
// nothing and returns true. Without a search filter the selected rows go; with one, every data
// row (hidden ones included) whose key column holds exactly the text of a selected row goes, and
// false is returned when nothing was selected. True tells the caller to reset the table: no data
// row is left.
bool DeleteSelectedRowsFNC(TitlesGrid &grid, const QString &heading);

// Puts the trimmed text on the clipboard as plain text.
void CopyToClip(const QString &text);
// The clipboard's text, trimmed; empty when there is none.
QString PasteFromClip();

} // namespace quillora
