/*
 * Shows the titles model through a search filter and handles its widths, selection, sorting and
 * copying. Row numbers in the public methods count shown rows, with 0 for the heading and 1 for
 * the first data row; SourceRow and ShownRow translate between these and the model's rows. Sorting
 * moves the model's own rows while filtering only hides them in the proxy, and both run inside
 * keepingColumnSelection. The title column takes up spare width, and titleWidth_ remembers the
 * width it was given apart from that stretching.
 */
#include "titles/ui/TitlesGrid.h"

#include "analysis/AnalysisWorkList.h"
#include "analysis/TextCleaning.h"
#include "titles/ui/BoldMarkup.h"
#include "titles/ui/GridColours.h"
#include "titles/ui/MarkupDelegate.h"
#include "titles/ui/TitlesFilterProxy.h"
#include "titles/ui/TitlesModel.h"
#include "ui/SchemeWatcher.h"
#include "ui/TextConvert.h"
#include "ui/UserInteraction.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace quillora {
namespace {

constexpr int AutofitExtra = 5;
constexpr int ResizeGrabMargin = 6;
// The narrowest the title column is made to leave room for the predicted rates.
constexpr int MinimumFittedTitleWidth = 64;
// The heading font's largest and smallest pixel size: the largest at which every heading fits its
// default column width is used.
constexpr int HeadingLargestPixels = 12;
constexpr int HeadingSmallestPixels = 8;

// The heading's font comes from the widget, not the style sheet, so that it can be measured.
QString HeaderStyle(const GridColours &colours)
{
    return QStringLiteral("QHeaderView::section { background-color: %1; color: %2;"
                          " border: none; border-right: 1px solid %4; border-bottom: 1px solid %4;"
                          " padding: 0px 3px; }"
                          "QHeaderView::section:checked { background-color: %3; }")
        .arg(colours.headingFill.name(), colours.headingFont.name(), colours.selectedHeadingFill.name(),
             colours.gridLine.name());
}

} // namespace

// Model, proxy and delegate are children of the view, so Qt deletes them together with it.
TitlesGrid::TitlesGrid(QWidget *parent)
    : QTableView(parent), model_(new TitlesModel(this)), proxy_(new TitlesFilterProxy(this)),
      delegate_(new MarkupDelegate(this))
{
    setObjectName(QStringLiteral("DataGrid"));
    proxy_->setSourceModel(model_);
    // The view works on the proxy, so its indexes are proxy indexes; they must be mapped before
    // they are used with model_.
    setModel(proxy_);
    setItemDelegate(delegate_);
    // A contiguous selection is what lets SelectedRows and SelectedCellsText treat it as one
    // block.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setAlternatingRowColors(true);
    // Tab moves the focus on to the next control instead of from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    // The view's own sorting stays off, because headingClicked sorts the model's rows itself and
    // may have to wait before doing so.
    setSortingEnabled(false);
    // Without tracking, mouseMoveEvent would arrive only while a button is pressed, and the cursor
    // would not change on hovering.
    setMouseTracking(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setGridStyle(Qt::SolidLine);

    QHeaderView *heading = horizontalHeader();
    // The table's colours follow the desktop's scheme, also when it changes while the program runs.
    FollowColourScheme(this, [this, heading] {
        const GridColours colours = GridColoursFor(QGuiApplication::palette());
        setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(colours.gridLine.name()));
        heading->setStyleSheet(HeaderStyle(colours));
    });
    heading->setFixedHeight(GridRowHeight);
    heading->setSectionsClickable(true);
    heading->setHighlightSections(true);
    // The arrow appears once a column is sorted (see headingClicked).
    heading->setSortIndicatorShown(false);
    heading->setSectionResizeMode(QHeaderView::Interactive);
    heading->setMinimumSectionSize(ResizeGrabMargin);
    heading->setStretchLastSection(false);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(heading, &QHeaderView::sectionClicked, this, &TitlesGrid::headingClicked);
    // fittingTitle_ tells the table's own fitting from other resizes. Without it the stretched
    // width would be stored as titleWidth_ and become the new lower limit, so the column could not
    // shrink again when the window does.
    connect(heading, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (fittingTitle_)
            return;
        if (column == TitleColumn)
            titleWidth_ = size;
        fitTitleColumn();
    });
    fitHeadingFont();
    // The predicted rates' column comes in at the number columns' width.
    connect(model_, &QAbstractItemModel::columnsInserted, this, [this] {
        // The fit is also called directly, because setting a width the column already has raises
        // no sectionResized.
        setColumnWidth(PredictedColumn, int(ScoreColumnWidth));
        fitTitleColumn();
    });
    connect(model_, &QAbstractItemModel::columnsRemoved, this, [this] {
        // The column that was sorted, or was waiting to be, may be the one just removed; -1 stands
        // for no sorted column.
        if (sortColumn_ >= model_->columnCount()) {
            sortColumn_ = -1;
            sortWaits_ = false;
            horizontalHeader()->setSortIndicatorShown(false);
        }
        fitTitleColumn();
    });
    // A sort by the predicted rates asked for while they were being worked out happens now.
    connect(model_, &TitlesModel::predictionsReady, this, [this] {
        // The signal may come when nothing waits any more, for instance after a click on another
        // heading whose values were ready.
        if (sortWaits_ && sortColumn_ >= 0 && model_->sortReady(sortColumn_))
            applySort();
    });
    // A changed or added row may break the order: the arrow goes until the next sort.
    connect(model_, &TitlesModel::rowsChangedOrder, this, [this] {
        // A sort that is still waiting is kept, since it will put the changed rows in order when
        // it runs.
        if (sortColumn_ < 0 || sortWaits_)
            return;
        sortColumn_ = -1;
        sortOrder_ = Qt::AscendingOrder;
        horizontalHeader()->setSortIndicatorShown(false);
    });

    QHeaderView *rowsHeading = verticalHeader();
    rowsHeading->setVisible(false);
    rowsHeading->setSectionResizeMode(QHeaderView::Fixed);
    rowsHeading->setDefaultSectionSize(GridRowHeight);
    rowsHeading->setMinimumSectionSize(GridRowHeight);

    // This follows the sectionResized connection, so a change of the title column to its default
    // width is also recorded in titleWidth_.
    ResetColWidths();
}

void TitlesGrid::fitHeadingFont()
{
    QHeaderView *heading = horizontalHeader();
    // Polishing applies the style sheet first, so that the size hints measured below include its
    // padding.
    heading->ensurePolished();
    QFont bold = font();
    bold.setBold(true);
    // Tries 12, 11, 10, 9 and 8 pixels and stops at the first that fits; if none does, the heading
    // keeps 8.
    for (int pixels = HeadingLargestPixels; pixels >= HeadingSmallestPixels; --pixels) {
        bold.setPixelSize(pixels);
        heading->setFont(bold);
        if (HeadingsFit())
            return;
    }
}

bool TitlesGrid::HeadingsFit() const
{
    const QHeaderView *heading = horizontalHeader();
    // Compares with the default widths rather than the present ones, so the font does not depend
    // on how columns were dragged.
    for (int c = 1; c < TitleColumnCount; ++c)
        if (heading->sectionSizeHint(c) > int(DefaultColumnWidths[std::size_t(c)]))
            return false;
    return true;
}

int TitlesGrid::RowCount() const
{
    // The heading counts as row 0, so loops over the data run from 1 to RowCount() - 1.
    return proxy_->rowCount() + 1;
}

QString TitlesGrid::Cells(int col, int row) const
{
    if (row == 0)
        return Heading(col);
    // A row that is not shown becomes source row -1 here. FirstTitleEmpty asks for row 1 even when
    // the table is empty, so the model's cell has to accept -1.
    return model_->cell(SourceRow(row), col);
}

QString TitlesGrid::Heading(int col) const
{
    return model_->headerData(col, Qt::Horizontal).toString();
}

int TitlesGrid::SourceRow(int row) const
{
    if (row < 1 || row > proxy_->rowCount())
        return -1;
    // If the filter shows only model rows 4 and 9, SourceRow(2) is 9, ShownRow(9) is 2 and
    // ShownRow(5) is -1.
    return proxy_->mapToSource(proxy_->index(row - 1, 0)).row();
}

int TitlesGrid::ShownRow(int sourceRow) const
{
    const QModelIndex shown = proxy_->mapFromSource(model_->index(sourceRow, 0));
    return shown.isValid() ? shown.row() + 1 : -1;
}

QString TitlesGrid::UserTitle(int row) const
{
    const int source = SourceRow(row);
    if (source < 0)
        return {};
    const Text cell = model_->cellText(source, TitleColumn);
    const Text typed = model_->analysedTitle(source);
    // The title kept from the analysis is returned only while RescoredTitle, given the cell as it
    // now stands, still yields it. Otherwise the cell has moved on, and its shown text is used.
    if (!typed.empty() && RescoredTitle(cell, typed) == typed)
        return ToQString(typed);
    return BoldMarkupShownText(ToQString(cell));
}

bool TitlesGrid::FirstTitleEmpty() const
{
    return TrimText(Cells(TitleColumn, 1)).isEmpty();
}

std::pair<int, int> TitlesGrid::SelectedRows() const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    // Without a selection the current cell's row counts. The pair {0, -1} means no row, and a loop
    // from first to last then runs zero times.
    if (selected.isEmpty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return {0, -1};
        return {current.row() + 1, current.row() + 1};
    }
    int first = selected.front().row();
    int last = first;
    for (const QModelIndex &at : selected) {
        first = std::min(first, at.row());
        last = std::max(last, at.row());
    }
    return {first + 1, last + 1};
}

void TitlesGrid::SelectRows(int first, int last)
{
    // A range that does not lie wholly within the shown rows is refused, not clipped.
    if (first < 1 || last < first || last > proxy_->rowCount())
        return;
    const QItemSelection range(proxy_->index(first - 1, TitleColumn),
                               proxy_->index(last - 1, proxy_->columnCount() - 1));
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell without replacing the selection made just before.
    selectionModel()->setCurrentIndex(proxy_->index(first - 1, TitleColumn), QItemSelectionModel::NoUpdate);
}

void TitlesGrid::ShowSourceRow(int sourceRow)
{
    const int shown = ShownRow(sourceRow);
    if (shown < 1)
        return;
    const QModelIndex cell = proxy_->index(shown - 1, TitleColumn);
    // A larger selection that already contains the row is left as it is; the table then only
    // scrolls.
    if (!selectionModel()->isSelected(cell))
        SelectRows(shown, shown);
    scrollTo(cell);
}

bool TitlesGrid::HasFilter() const
{
    return proxy_->hasFilter();
}

void TitlesGrid::SetSearchText(const QString &text)
{
    keepingColumnSelection([&] { proxy_->setSearchText(text); });
}

// Carries selected whole columns over a change that alters which rows are shown or their order.
// Column 2 selected over 100 rows is rows 0 to 99; if a filter leaves 7, it is selected again as
// rows 0 to 6.
void TitlesGrid::keepingColumnSelection(const std::function<void()> &change)
{
    QItemSelectionModel *selection = selectionModel();
    const int rows = proxy_->rowCount();
    std::vector<std::pair<int, int>> columns;
    if (selection && rows > 0) {
        for (const QItemSelectionRange &range : selection->selection()) {
            // One range that does not span all shown rows makes the selection an ordinary one, and
            // change then runs without any special handling.
            if (range.top() != 0 || range.bottom() != rows - 1) {
                columns.clear();
                break;
            }
            columns.emplace_back(range.left(), range.right());
        }
    }
    if (columns.empty()) {
        change();
        return;
    }
    // Cleared before the change, as Qt would otherwise carry the selected cells along to wherever
    // their rows end up, and new rows would be missing. The row count has to be read again
    // afterwards.
    selection->clearSelection();
    change();
    const int shown = proxy_->rowCount();
    if (shown == 0)
        return;
    QItemSelection whole;
    for (const auto &[left, right] : columns)
        whole.select(proxy_->index(0, left), proxy_->index(shown - 1, right));
    selection->select(whole, QItemSelectionModel::Select);
}

void TitlesGrid::ResetColWidths()
{
    setColumnHidden(RecordColumn, true);
    for (int c = 1; c < TitleColumnCount; ++c)
        setColumnWidth(c, int(DefaultColumnWidths[std::size_t(c)]));
    if (model_->hasProfile())
        setColumnWidth(PredictedColumn, int(ScoreColumnWidth));
}

// Measures the text of each shown row in each column, so the time grows with both. Headings are
// measured in their own bold font. The title's new width reaches titleWidth_ through
// sectionResized.
void TitlesGrid::AutofitColWidths()
{
    const QFont headingFont = horizontalHeader()->font();
    for (int c = 1; c < proxy_->columnCount(); ++c) {
        int widest = MarkupDelegate::markupTextWidth(Heading(c), headingFont);
        for (int r = 0; r < proxy_->rowCount(); ++r)
            widest = std::max(widest, MarkupDelegate::markupTextWidth(proxy_->index(r, c).data().toString(), font()));
        setColumnWidth(c, widest + 2 * MarkupDelegate::TextPadding + AutofitExtra);
    }
    setColumnHidden(RecordColumn, true);
}

void TitlesGrid::fitTitleColumn()
{
    if (isColumnHidden(TitleColumn))
        return;
    int others = 0;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (c != TitleColumn && !isColumnHidden(c))
            others += columnWidth(c);
    // The predicted rates' column is added on top of the standard ones: the title column makes
    // room for it before the table scrolls sideways.
    int floor = titleWidth_;
    // With titleWidth_ 400 and a rates column of 80, the floor is 320; if the viewport has 350
    // left beside the other columns, the title gets 350. The inner minimum keeps a title column
    // that was set to 50 at 50 instead of widening it to 64.
    if (model_->hasProfile() && !isColumnHidden(PredictedColumn))
        floor = std::max(std::min(titleWidth_, MinimumFittedTitleWidth), titleWidth_ - columnWidth(PredictedColumn));
    const int width = std::max(floor, viewport()->width() - others);
    if (width == columnWidth(TitleColumn))
        return;
    // setColumnWidth raises sectionResized before it returns, so the flag has to be set around the
    // call.
    fittingTitle_ = true;
    setColumnWidth(TitleColumn, width);
    fittingTitle_ = false;
}

void TitlesGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitTitleColumn();
}

TitleTable TitlesGrid::ShownTable() const
{
    // Must come before the proxy's row count is read, so that appended rows still pending in the
    // model are included.
    model_->flushAppends();
    TitleTable table;
    table.rows.reserve(std::size_t(proxy_->rowCount()));
    for (int r = 1; r < RowCount(); ++r)
        table.rows.push_back(model_->row(SourceRow(r)).cells);
    // A hidden column is stored as 0, and the title column with titleWidth_ instead of its
    // stretched width, so the window's size does not enter the table. The rates column is not
    // among these widths.
    for (int c = 0; c < TitleColumnCount; ++c)
        table.colWidths[std::size_t(c)] = isColumnHidden(c)  ? 0.0
                                          : c == TitleColumn ? double(titleWidth_)
                                                             : double(columnWidth(c));
    return table;
}

QString TitlesGrid::SelectedCellsText() const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return {};
    int top = selected.front().row(), bottom = top;
    // These start values mean that no visible column has been found; if only hidden cells are
    // selected, right stays below left and the text is empty.
    int left = TitleColumnCount, right = -1;
    for (const QModelIndex &at : selected) {
        top = std::min(top, at.row());
        bottom = std::max(bottom, at.row());
        if (!isColumnHidden(at.column())) {
            left = std::min(left, at.column());
            right = std::max(right, at.column());
        }
    }
    if (right < left)
        return {};
    QString text;
    // Several rows each end in a line break, the last one too, as in "a\tb\r\nc\td\r\n"; a single
    // row has none.
    const bool manyRows = bottom > top;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (isColumnHidden(c))
                continue;
            if (c > left)
                text += u'\t';
            text += ToQString(StripHTML(ToText(proxy_->index(r, c).data().toString())));
        }
        if (manyRows)
            text += QStringLiteral("\r\n");
    }
    return text;
}

void TitlesGrid::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // The open editor is recognised as the focused widget inside the table; if the focus is
    // elsewhere, nothing is committed.
    QWidget *editor = QApplication::focusWidget();
    if (!editor || !isAncestorOf(editor))
        return;
    // Committing comes first, because closing alone would drop the typed text. NoHint keeps the
    // view from opening another editor.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TitlesGrid::setLocked(bool locked)
{
    locked_ = locked;
    model_->setLocked(locked);
}

void TitlesGrid::headingClicked(int column)
{
    // Sorting moves rows, which would make a running analysis write into other rows.
    if (locked_)
        return;
    // Repeated clicks on one heading alternate ascending and descending; another heading starts at
    // ascending.
    sortOrder_ = (column == sortColumn_ && sortOrder_ == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortColumn_ = column;
    // The predicted rates may still be being worked out: the sort then waits for them, and the
    // window stays usable meanwhile.
    sortWaits_ = !model_->sortReady(column);
    // A waiting sort shows no new arrow yet; predictionsReady calls applySort once the values are
    // there.
    if (!sortWaits_)
        applySort();
}

void TitlesGrid::applySort()
{
    sortWaits_ = false;
    keepingColumnSelection([&] { model_->sortRows(sortColumn_, sortOrder_); });
    // The sorted column shows the sort arrow.
    horizontalHeader()->setSortIndicatorShown(true);
    // As the view's own sorting is off, this only draws the arrow and does not sort again.
    horizontalHeader()->setSortIndicator(sortColumn_, sortOrder_);
}

void TitlesGrid::keyPressEvent(QKeyEvent *event)
{
    // Handled before the base class, whose own copy takes just the current cell.
    if (event->matches(QKeySequence::Copy)) {
        Interaction().setClipboardText(SelectedCellsText());
        emit cellsCopied();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TitlesGrid::keyReleaseEvent(QKeyEvent *event)
{
    emit keyUp(event->key(), event->modifiers());
    QTableView::keyReleaseEvent(event);
}

void TitlesGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // The hand appears over the last standard column only; the rates column lies beyond it and
    // keeps the arrow.
    viewport()->setCursor(at.isValid() && at.column() == TitleColumnCount - 1 ? Qt::PointingHandCursor
                                                                              : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

} // namespace quillora
