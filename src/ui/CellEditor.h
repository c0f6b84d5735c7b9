#pragma once
// The in-place editor of a table cell: a frameless one-line box, filled once when it opens.

#include <QString>

#include <functional>

class QModelIndex;
class QWidget;

namespace quillora {

// A frameless line editor named "CellEditor".
QWidget *MakeCellEditor(QWidget *parent);

// Puts the cell's text into editor the first time only (later refreshes would overwrite the
// user's typing): getData(index) when given, else the index's edit text.
void FillCellEditorOnce(QWidget *editor, const QModelIndex &index,
                        const std::function<QString(const QModelIndex &)> &getData);

} // namespace quillora
