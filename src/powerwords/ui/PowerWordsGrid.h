#pragma once
// The power words window's grid (`PowGrid`): the working copy through the search filter, a heading
// row, the entry column stretching from 220 wide and the controls column 120 wide, selection of
// entry cells (several rows, with gaps), in-place editing of entries, heading-click sorting of the
// entries themselves. Row numbers in its API follow the grid's convention: 0 is the heading row,
// data rows are 1 to RowCount() - 1, counting shown rows only.

#include <QTableView>

#include <vector>

namespace quillora {

class PowerWordsDelegate;
class PowerWordsFilterProxy;
class PowerWordsModel;

class PowerWordsGrid : public QTableView {
    Q_OBJECT
public:
    explicit PowerWordsGrid(QWidget *parent = nullptr);

    PowerWordsModel *wordsModel() const { return model_; }
    PowerWordsFilterProxy *filterProxy() const { return proxy_; }
    PowerWordsDelegate *linkDelegate() const { return delegate_; }

    // The heading row plus the shown data rows.
    int RowCount() const;
    // The text of cell (col, row) of a shown row, the heading for row 0; empty outside the grid.
    QString Cells(int col, int row) const;
    // The model rows of the selected cells, in order, each once (Ctrl+click selections may have
    // gaps); the current row when nothing is selected.
    std::vector<int> SelectedSourceRows() const;
    // Selects the entry cells of shown rows first..last.
    void SelectRows(int first, int last);

    bool HasFilter() const;
    void SetSearchText(const QString &text);
    // Column widths 220 and 120, the sort order forgotten.
    void ResetLayout();

    // The shown grid row of the cell with the link at pos (viewport coordinates) and the link's
    // target; {-1, ""} when pos is over no link.
    std::pair<int, QString> LinkAt(const QPoint &pos) const;

signals:
    // The Delete key was pressed over the grid.
    void deletePressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void headingClicked(int column);

    PowerWordsModel *model_;
    PowerWordsFilterProxy *proxy_;
    PowerWordsDelegate *delegate_;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder; // the first click sorts ascending
};

} // namespace quillora
