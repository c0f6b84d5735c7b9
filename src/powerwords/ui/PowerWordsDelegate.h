#pragma once
// Draws cells whose text holds links ("<a href=\"copy\">copy</a> | ...") as rich text and reports a
// click on a link by its target; opens a one-line editor for the other cells and hands the typed
// text to a check instead of storing it.

#include <QStyledItemDelegate>

#include <functional>

class QTextDocument;

namespace quillora {

class PowerWordsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // linkColumn: the column whose cells hold links.
    PowerWordsDelegate(int linkColumn, QObject *parent = nullptr);
    ~PowerWordsDelegate() override;

    // The text the editor opens with for index (under every proxy); default: the cell text.
    std::function<QString(const QModelIndex &)> editGetData;
    // Receives the typed text when an edit ends, with the index in the source model.
    std::function<void(const QModelIndex &, const QString &)> editDone;

    // The link target at pos (viewport coordinates) inside the cell of index drawn in rect;
    // empty when pos is over no link.
    QString anchorAt(const QModelIndex &index, const QRect &rect, const QPoint &pos) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    // A link of a cell was clicked: the index in the source model and the link's target.
    void linkClicked(const QModelIndex &sourceIndex, const QString &target);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // The laid-out document of a links cell, kept while the text and font stay the same.
    QTextDocument &document(const QString &html, const QFont &font) const;

    int linkColumn_;
    mutable QTextDocument *document_ = nullptr;
    mutable QString documentHtml_;
};

// The index in the model under every proxy.
QModelIndex SourceIndexOf(const QModelIndex &index);

} // namespace quillora
