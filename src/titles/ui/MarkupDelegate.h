#pragma once
// Draws the titles table's cells: fills by state (focused, selected, cell colour, alternating
// rows), the score-band fill of the last column in every state, and the cell text with only its
// "<b>" ... "</b>" mark-up rendered as bold. Also opens the in-place title editor.

#include <QStyledItemDelegate>

#include <functional>

namespace quillora {

class MarkupDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MarkupDelegate(QObject *parent = nullptr);

    // The text the editor opens with for index; default: the cell text.
    std::function<QString(const QModelIndex &)> editGetData;
    // Runs after the editor's text was stored in the model, with the index in the source model
    // under every proxy.
    std::function<void(const QModelIndex &)> editDone;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A cell whose text is cut shows the whole text, as plain text, in a tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The width the text of a cell takes when drawn with font (bold runs measured bold).
    static int markupTextWidth(const QString &text, const QFont &font);

    // Inner spacing left and right of a cell's text.
    static constexpr int TextPadding = 5;
};

} // namespace quillora
