#pragma once
// A word grid of the title editor: a table over a WordGridModel (directly or through a filter),
// one selected cell at a time, rows 24 high, its last column (Controls) drawn as links. A click on
// a Controls cell never moves the selection, and neither keys nor dragging can select that
// column; a click on one of its links reports the link.

#include <QTableView>

namespace quillora {

class WordGridModel;
class LinkCellDelegate;

class WordGrid : public QTableView {
    Q_OBJECT
public:
    explicit WordGrid(QWidget *parent = nullptr);

    // Shows words through view (the model itself or a proxy over it) and sets the default widths.
    void setWordModel(WordGridModel *words, QAbstractItemModel *view);
    WordGridModel *wordModel() const { return words_; }
    // The rows' model row under every proxy of view row r, or -1.
    int sourceRow(int r) const;
    // The model row of the first row of the current selection (the current cell when nothing is
    // selected, else the first shown row); -1 when no row is shown.
    int selectedSourceRow() const;
    // Selects the word cell of view row r.
    void selectRow(int r);
    // The href of the link at pos (viewport coordinates), or empty.
    QString hrefAt(const QPoint &pos) const;
    // The centre of the link href in view row r (viewport coordinates), or an invalid point.
    QPoint linkCentre(int r, const QString &href) const;

signals:
    // A link of the Controls cell in model row sourceRow was clicked.
    void anchorClicked(int sourceRow, const QString &href);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    bool isControls(const QModelIndex &index) const;

    WordGridModel *words_ = nullptr;
    LinkCellDelegate *links_;
};

} // namespace quillora
