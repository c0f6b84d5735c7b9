/*
 * Shows a word model as a table and turns mouse and key input into either a one-cell selection or
 * a clicked-link signal. setWordModel comes first: selectRow and linkCentre use the model without
 * testing for it. View rows may be filtered, so a row is mapped down to the model's own numbering
 * before it is reported. Links are not widgets; clicks, cursor shape and linkCentre all ask the
 * delegate which href lies at an x position in the cell.
 */
#include "editor/ui/WordGrid.h"

#include "editor/ui/LinkCellDelegate.h"
#include "editor/ui/WordGridModel.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QMouseEvent>

namespace quillora {
namespace {

constexpr int RowHeight = 24;

} // namespace

WordGrid::WordGrid(QWidget *parent) : QTableView(parent), links_(new LinkCellDelegate(this))
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not follow hovering.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
}

void WordGrid::setWordModel(WordGridModel *words, QAbstractItemModel *view)
{
    words_ = words;
    // Must precede the widths: the header has no sections to size until a model is set.
    setModel(view);
    setItemDelegateForColumn(words->controlsColumn(), links_);
    for (int c = 0; c < words->columnCount(); ++c)
        setColumnWidth(c, words->defaultWidth(c));
}

int WordGrid::sourceRow(int r) const
{
    // Steps down one proxy per pass until a model that is no proxy is reached. With a filter
    // showing model rows 4 and 9, view row 1 gives 9.
    QModelIndex index = model() ? model()->index(r, 0) : QModelIndex();
    while (index.isValid()) {
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model());
        if (!proxy)
            break;
        index = proxy->mapToSource(index);
    }
    return index.isValid() ? index.row() : -1;
}

int WordGrid::selectedSourceRow() const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    // Without a current cell this is -1, which becomes row 0 below; if no row is shown, sourceRow
    // then finds no valid index and returns -1.
    int r = selected.isEmpty() ? currentIndex().row() : selected.first().row();
    for (const QModelIndex &index : selected)
        r = std::min(r, index.row());
    return sourceRow(r < 0 ? 0 : r);
}

void WordGrid::selectRow(int r)
{
    const QModelIndex index = model()->index(r, words_->wordColumn());
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool WordGrid::isControls(const QModelIndex &index) const
{
    // False before a word model is set, so the mouse handlers then behave like a plain table.
    return index.isValid() && words_ && index.column() == words_->controlsColumn();
}

QString WordGrid::hrefAt(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!isControls(index))
        return {};
    return LinkCellDelegate::hrefAt(index.data().toString(), visualRect(index), font(), pos.x());
}

QPoint WordGrid::linkCentre(int r, const QString &href) const
{
    const QModelIndex index = model()->index(r, words_->controlsColumn());
    const QRect rect = visualRect(index);
    // Finds the link's first pixel, then extends to its last. A link covering x 40 to 59 gives 49.
    for (int x = rect.left(); x < rect.right(); ++x)
        if (LinkCellDelegate::hrefAt(index.data().toString(), rect, font(), x) == href) {
            int end = x;
            while (end + 1 < rect.right() &&
                   LinkCellDelegate::hrefAt(index.data().toString(), rect, font(), end + 1) == href)
                ++end;
            return {(x + end) / 2, rect.center().y()};
        }
    return {};
}

void WordGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!isControls(index)) {
        QTableView::mousePressEvent(event);
        return;
    }
    // The Controls column is never selected: only its links react.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QString href = hrefAt(event->position().toPoint());
    if (!href.isEmpty())
        emit anchorClicked(sourceRow(index.row()), href);
}

void WordGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A fast second click arrives here instead of as a press, so it does not report the link
    // again.
    if (isControls(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void WordGrid::mouseMoveEvent(QMouseEvent *event)
{
    const bool overLink = !hrefAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

QModelIndex WordGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (!isControls(next))
        return next;
    // Keys stop at the last word column.
    return model()->index(next.row(), words_->controlsColumn() - 1);
}

} // namespace quillora
