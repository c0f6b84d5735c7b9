/*
 * Builds a table cell's line editor and fills it once, keeping the "already filled" mark as a
 * dynamic property on the editor itself.
 */
#include "ui/CellEditor.h"

#include <QLineEdit>
#include <QModelIndex>
#include <QVariant>

namespace quillora {

QWidget *MakeCellEditor(QWidget *parent)
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("CellEditor"));
    editor->setFrame(false);
    return editor;
}

void FillCellEditorOnce(QWidget *editor, const QModelIndex &index,
                        const std::function<QString(const QModelIndex &)> &getData)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    if (line->property("quilloraFilled").toBool())
        return;
    // Marked before setText, so a textChanged handler that leads back here finds the editor
    // filled.
    line->setProperty("quilloraFilled", true);
    line->setText(getData ? getData(index) : index.data(Qt::EditRole).toString());
}

} // namespace quillora
