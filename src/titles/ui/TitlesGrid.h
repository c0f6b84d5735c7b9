#pragma once
// The titles table's view (`DataGrid`): a table of nine columns (ten while an audience profile adds
// "Predicted") over the titles model through the search filter, heading row, column 0 hidden, rows
// 24 high, heading-click sorting of whole rows, Ctrl+C copy of the selected cells. Row numbers in its API follow the
// table's convention: 0 is the heading row, data rows are 1 to RowCount() - 1, and while the search hides rows they
// count the shown rows only.

#include "titles/TitleTable.h"

#include <QTableView>

#include <functional>
#include <utility>

namespace quillora {

class TitlesModel;
class TitlesFilterProxy;
class MarkupDelegate;

inline constexpr int GridRowHeight = 24;

class TitlesGrid : public QTableView {
    Q_OBJECT
public:
    explicit TitlesGrid(QWidget *parent = nullptr);

    TitlesModel *titlesModel() const { return model_; }
    TitlesFilterProxy *filterProxy() const { return proxy_; }
    MarkupDelegate *markupDelegate() const { return delegate_; }

    // The heading row plus the shown data rows.
    int RowCount() const;
    int ColumnCount() const { return TitleColumnCount; }
    // The text of cell (col, row) of a shown row; empty outside the table and for the heading row's
    // column 0.
    QString Cells(int col, int row) const;
    // The heading texts (row 0).
    QString Heading(int col) const;
    // The model row of shown row `row`, or -1.
    int SourceRow(int row) const;
    // The shown row of a model row, or -1 when it is hidden.
    int ShownRow(int sourceRow) const;
    // The title of shown row `row` as the user typed it (letter case kept) when this session
    // analysed or edited it and the cell still shows that title; otherwise the cell's text without
    // its bold marks.
    QString UserTitle(int row) const;
    // True when the title cell of row 1, trimmed, is empty (no title is shown).
    bool FirstTitleEmpty() const;
    // The first and last row of the current cell selection (the current cell when nothing is
    // selected); {0, -1} when there is none.
    std::pair<int, int> SelectedRows() const;
    // Selects the cells of rows first..last, every column.
    void SelectRows(int first, int last);
    // Scrolls model row sourceRow into view and selects it unless it is selected already; nothing
    // when the row is hidden.
    void ShowSourceRow(int sourceRow);

    bool HasFilter() const;
    // Puts the search text into the filter (see TitlesFilterProxy::setSearchText).
    void SetSearchText(const QString &text);

    // Column widths 0 for column 0, 160 for column 1, 82 for the others.
    void ResetColWidths();
    // The Title column's own width (the default, a fit or the user's); the column is drawn wider
    // when the view has room to spare, and files store this width.
    int TitleWidth() const { return titleWidth_; }
    // Every column as wide as its widest text (heading included, bold mark-up measured) plus 5;
    // column 0 stays 0.
    void AutofitColWidths();

    // True when every heading, in the heading font, fits the default width of its column.
    bool HeadingsFit() const;

    // The shown rows as a plain table with the current column widths.
    TitleTable ShownTable() const;

    // The text Ctrl+C puts on the clipboard: the selected cells of shown columns, a tab between
    // the cells of a row, each row followed by CR LF when more than one row is copied, mark-up
    // removed.
    QString SelectedCellsText() const;

    // Stores the text of an open cell editor and closes it, as leaving the cell would.
    void commitOpenEditor();

    // While locked (an analysis run is in progress) the heading does not sort and no cell edits.
    void setLocked(bool locked);
    bool locked() const { return locked_; }

signals:
    // A key was released over the table (for the copy notice).
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    // Ctrl+C put the selected cells on the clipboard.
    void cellsCopied();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void headingClicked(int column);
    // Sorts the rows by sortColumn_ in sortOrder_ and shows the arrow.
    void applySort();
    // Runs change (a sort or a new filter). A selection of whole columns, as a heading press
    // makes, is taken off first and put back on the columns afterwards: carried through the
    // change cell by cell it would cost seconds over many rows.
    void keepingColumnSelection(const std::function<void()> &change);
    // Gives the Title column the width the other columns leave free, never less than its own.
    void fitTitleColumn();
    // Bold headings at the largest pixel size at which each fits its default column width.
    void fitHeadingFont();

    TitlesModel *model_;
    TitlesFilterProxy *proxy_;
    MarkupDelegate *delegate_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // A sort asked for that waits for the predicted rates.
    bool sortWaits_ = false;
    bool locked_ = false;
    int titleWidth_ = int(quillora::TitleColumnWidth);
    bool fittingTitle_ = false;
};

} // namespace quillora
