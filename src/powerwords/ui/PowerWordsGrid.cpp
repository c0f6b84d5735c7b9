/*
 * Shows the entries through a chain: the model holds them, the filter proxy picks the rows to
 * show, and the delegate tells which link lies under a point. Three row numberings meet here. A
 * grid row is a proxy row plus 1, since 0 is the heading, and mapToSource turns a proxy row into a
 * model row, which the removal and edit calls of the model expect. Heading clicks reorder the list
 * in the model itself, while the search text changes only what the proxy lets through.
 */
#include "powerwords/ui/PowerWordsGrid.h"

#include "powerwords/ui/PowerWordsDelegate.h"
#include "powerwords/ui/PowerWordsFilterProxy.h"
#include "powerwords/ui/PowerWordsModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace quillora {
namespace {

constexpr int WordColumnWidth = 220;
constexpr int ControlsColumnWidth = 120;
constexpr int RowHeight = 24;

} // namespace

PowerWordsGrid::PowerWordsGrid(QWidget *parent)
    : QTableView(parent), model_(new PowerWordsModel(this)), proxy_(new PowerWordsFilterProxy(this)),
      delegate_(new PowerWordsDelegate(PowerWordsModel::ControlsColumn, this))
{
    setObjectName(QStringLiteral("PowGrid"));
    setAccessibleName(QStringLiteral("Power words"));
    proxy_->setSourceModel(model_);
    // The model has to be set before the header calls below: they address columns by number, and
    // the columns exist only once a model is there.
    setModel(proxy_);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent could
    // not change the cursor on a plain hover.
    setMouseTracking(true);
    // The view's built-in sorting would sort the proxy and leave the list in its old order;
    // headingClicked sorts the list instead.
    setSortingEnabled(false);

    QHeaderView *heading = horizontalHeader();
    heading->setSectionsClickable(true);
    heading->setHighlightSections(false);
    heading->setMinimumSectionSize(40);
    heading->setSectionResizeMode(PowerWordsModel::WordColumn, QHeaderView::Stretch);
    heading->setSectionResizeMode(PowerWordsModel::ControlsColumn, QHeaderView::Fixed);
    connect(heading, &QHeaderView::sectionClicked, this, &PowerWordsGrid::headingClicked);

    QHeaderView *rows = verticalHeader();
    rows->setVisible(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(RowHeight);
    rows->setMinimumSectionSize(RowHeight);
    ResetLayout();
}

int PowerWordsGrid::RowCount() const
{
    return 1 + proxy_->rowCount();
}

QString PowerWordsGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= PowerWordsModel::ColumnCount)
        return {};
    if (row == 0)
        return model_->headerData(col, Qt::Horizontal).toString();
    // A row below 0 or past the last shown one gives an invalid index, whose data reads as an
    // empty string.
    return proxy_->index(row - 1, col).data().toString();
}

std::vector<int> PowerWordsGrid::SelectedSourceRows() const
{
    std::vector<int> rows;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected)
        rows.push_back(proxy_->mapToSource(index).row());
    if (rows.empty() && currentIndex().isValid())
        rows.push_back(proxy_->mapToSource(currentIndex()).row());
    // Selected cells come in no promised order, and unique drops only neighbouring repeats, so the
    // sort must come first: 5, 2, 5 becomes 2, 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void PowerWordsGrid::SelectRows(int first, int last)
{
    clearSelection();
    // The old selection is already gone when an empty range returns here. Otherwise grid rows 2 to
    // 4 select proxy rows 1 to 3.
    if (first < 1 || last < first)
        return;
    const QItemSelection range(proxy_->index(first - 1, PowerWordsModel::WordColumn),
                               proxy_->index(last - 1, PowerWordsModel::WordColumn));
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

bool PowerWordsGrid::HasFilter() const
{
    return proxy_->hasFilter();
}

void PowerWordsGrid::SetSearchText(const QString &text)
{
    proxy_->setSearchText(text);
}

void PowerWordsGrid::ResetLayout()
{
    setColumnWidth(PowerWordsModel::WordColumn, WordColumnWidth);
    setColumnWidth(PowerWordsModel::ControlsColumn, ControlsColumnWidth);
    horizontalHeader()->setSortIndicatorShown(false);
    // headingClicked flips this before sorting, so the stored value is the opposite of the next
    // order. The entries keep their present order.
    sortOrder_ = Qt::DescendingOrder;
}

std::pair<int, QString> PowerWordsGrid::LinkAt(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    const QString target = delegate_->anchorAt(index, visualRect(index), pos);
    if (target.isEmpty())
        return {-1, QString()};
    return {index.row() + 1, target};
}

void PowerWordsGrid::headingClicked(int column)
{
    // The controls are the same in every row: sorting by them would change nothing.
    if (column != PowerWordsModel::WordColumn)
        return;
    // Sorting resets the model, and a reset discards an open editor together with the text typed
    // in it.
    if (state() == QAbstractItemView::EditingState)
        return;
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    model_->sortEntries(sortOrder_);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, sortOrder_);
}

void PowerWordsGrid::keyPressEvent(QKeyEvent *event)
{
    // The grid only announces the key and removes nothing itself. During an edit, Delete takes the
    // normal path instead.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        emit deletePressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void PowerWordsGrid::mouseMoveEvent(QMouseEvent *event)
{
    // A link's grid row is at least 1 and a miss gives -1, so the sign is test enough.
    const bool overLink = LinkAt(event->position().toPoint()).first > 0;
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

} // namespace quillora
