#include "titles/ui/TitlesModel.h"

#include "analysis/TextCleaning.h"
#include "common/NumberFormat.h"
#include "titles/ui/BoldMarkup.h"
#include "ui/TextConvert.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace quillora {
namespace {

constexpr int FirstNumericColumn = 3; // "Num Chars" to "Overall Score" hold numbers
// Removing more separate ranges than this resets the model instead: one redraw, no quadratic moves.
constexpr std::size_t MaxRemovalRanges = 64;

bool IsNumericColumn(int column)
{
    return column >= FirstNumericColumn && column < TitleColumnCount;
}

} // namespace

TitlesModel::TitlesModel(QObject *parent) : QAbstractTableModel(parent)
{
    rows_.resize(1);
    countTitle(Text(), +1);
}

int TitlesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TitlesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TitleColumnCount;
}

QVariant TitlesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()) || index.column() >= TitleColumnCount)
        return {};
    const TitlesModelRow &r = rows_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ToQString(r.cells[std::size_t(index.column())]);
    case Qt::AccessibleTextRole: {
        // A screen reader reads the title as shown, without its bold mark-up.
        const QString text = ToQString(r.cells[std::size_t(index.column())]);
        return index.column() == TitleColumn ? BoldMarkupShownText(text) : text;
    }
    case Qt::BackgroundRole: {
        const QRgb fill = r.fills[std::size_t(index.column())];
        if (qAlpha(fill) == 0)
            return {};
        return QColor::fromRgba(fill);
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter | (index.column() <= TitleColumn + 1 ? Qt::AlignLeft : Qt::AlignHCenter));
    default:
        return {};
    }
}

QVariant TitlesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= TitleColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return ToQString(TitleHeadings()[std::size_t(section)]);
    return {};
}

Qt::ItemFlags TitlesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only a title that is there can be edited, so the blank row of the empty state cannot.
    if (!locked_ && index.column() == TitleColumn && !TrimView(cellText(index.row(), TitleColumn)).empty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool TitlesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != TitleColumn || locked_)
        return false;
    setCell(index.row(), TitleColumn, value.toString());
    return true;
}

QString TitlesModel::cell(int r, int c) const
{
    return ToQString(cellText(r, c));
}

TextView TitlesModel::cellText(int r, int c) const
{
    if (r < 0 || r >= int(rows_.size()) || c < 0 || c >= TitleColumnCount)
        return {};
    return rows_[std::size_t(r)].cells[std::size_t(c)];
}

void TitlesModel::countTitle(const Text &title, int delta)
{
    auto it = titleCounts_.try_emplace(title, 0).first;
    it->second += delta;
    if (it->second <= 0)
        titleCounts_.erase(it);
}

void TitlesModel::setCell(int r, int c, const QString &text)
{
    if (r < 0 || r >= int(rows_.size()) || c < 0 || c >= TitleColumnCount)
        return;
    Text &cellRef = rows_[std::size_t(r)].cells[std::size_t(c)];
    Text value = ToText(text);
    if (c == TitleColumn) {
        countTitle(cellRef, -1);
        countTitle(value, +1);
    }
    cellRef = std::move(value);
    const QModelIndex at = index(r, c);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void TitlesModel::setFill(int r, int c, QRgb fill)
{
    if (r < 0 || r >= int(rows_.size()) || c < 0 || c >= TitleColumnCount)
        return;
    rows_[std::size_t(r)].fills[std::size_t(c)] = fill;
    const QModelIndex at = index(r, c);
    emit dataChanged(at, at, {Qt::BackgroundRole});
}

void TitlesModel::setAnalysedTitle(int r, Text title)
{
    if (r >= 0 && r < int(rows_.size()))
        rows_[std::size_t(r)].analysedTitle = std::move(title);
}

void TitlesModel::setRow(int r, const TitlesModelRow &row)
{
    if (r < 0 || r >= int(rows_.size()))
        return;
    TitlesModelRow &target = rows_[std::size_t(r)];
    countTitle(target.cells[TitleColumn], -1);
    countTitle(row.cells[TitleColumn], +1);
    target = row;
    emit dataChanged(index(r, 0), index(r, TitleColumnCount - 1));
}

void TitlesModel::resetToEmpty()
{
    beginResetModel();
    rows_.assign(1, TitlesModelRow{});
    queued_.clear();
    titleCounts_.clear();
    countTitle(Text(), +1);
    endResetModel();
}

bool TitlesModel::firstTitleEmpty() const
{
    return TrimView(cellText(0, TitleColumn)).empty();
}

void TitlesModel::queueAppend(TitlesModelRow row)
{
    if (queued_.empty() && rows_.size() == 1 && firstTitleEmpty()) {
        setRow(0, row);
        return;
    }
    countTitle(row.cells[TitleColumn], +1);
    queued_.push_back(std::move(row));
}

void TitlesModel::flushAppends()
{
    if (queued_.empty())
        return;
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(queued_.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(queued_.begin()), std::make_move_iterator(queued_.end()));
    queued_.clear();
    endInsertRows();
}

void TitlesModel::appendRows(std::vector<TitlesModelRow> rows)
{
    flushAppends();
    for (TitlesModelRow &row : rows)
        queueAppend(std::move(row));
    std::vector<TitlesModelRow>().swap(rows); // emptied: its array goes before the rows move in
    flushAppends();
}

void TitlesModel::removeSourceRows(std::vector<int> rows)
{
    flushAppends();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= int(rows_.size()); }),
               rows.end());
    if (rows.empty())
        return;
    if (rows.size() == rows_.size()) {
        resetToEmpty();
        return;
    }
    // Contiguous ranges, removed from the bottom up so the row numbers above stay valid.
    std::vector<std::pair<int, int>> ranges;
    for (int r : rows) {
        if (!ranges.empty() && ranges.back().second + 1 == r)
            ranges.back().second = r;
        else
            ranges.emplace_back(r, r);
    }
    for (int r : rows)
        countTitle(rows_[std::size_t(r)].cells[TitleColumn], -1);
    if (ranges.size() > MaxRemovalRanges) {
        beginResetModel();
        for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
            rows_.erase(rows_.begin() + it->first, rows_.begin() + it->second + 1);
        endResetModel();
        return;
    }
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        beginRemoveRows({}, it->first, it->second);
        rows_.erase(rows_.begin() + it->first, rows_.begin() + it->second + 1);
        endRemoveRows();
    }
}

void TitlesModel::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= TitleColumnCount || rows_.size() < 2)
        return;
    flushAppends();
    const std::size_t n = rows_.size();
    std::vector<std::optional<Extended>> numbers(n);
    std::vector<QString> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TextView text = rows_[i].cells[std::size_t(column)];
        if (IsNumericColumn(column))
            numbers[i] = ParseFixedNumber(TrimView(text));
        if (!numbers[i])
            keys[i] = ToQString(StripHTML(text)).toCaseFolded();
    }
    // Ascending order of the keys; descending sorts by the reversed relation, so equal rows keep
    // their order either way.
    auto less = [&](std::size_t a, std::size_t b) {
        if (numbers[a] && numbers[b])
            return *numbers[a] < *numbers[b];
        if (numbers[a] != numbers[b])
            return numbers[a].has_value();
        return keys[a] < keys[b];
    };
    std::vector<std::size_t> permutation(n);
    std::iota(permutation.begin(), permutation.end(), std::size_t(0));
    if (order == Qt::AscendingOrder)
        std::stable_sort(permutation.begin(), permutation.end(), less);
    else
        std::stable_sort(permutation.begin(), permutation.end(),
                         [&](std::size_t a, std::size_t b) { return less(b, a); });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(n);
    std::vector<TitlesModelRow> sorted;
    sorted.reserve(n);
    for (std::size_t newRow = 0; newRow < n; ++newRow) {
        newRowOf[permutation[newRow]] = int(newRow);
        sorted.push_back(std::move(rows_[permutation[newRow]]));
    }
    rows_ = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after.append(index(newRowOf[std::size_t(old.row())], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TitlesModel::titleUseCount(TextView text) const
{
    const auto it = titleCounts_.find(Text(text));
    return it == titleCounts_.end() ? 0 : it->second;
}

void TitlesModel::setLocked(bool locked)
{
    locked_ = locked;
}

TitleTable TitlesModel::toTitleTable() const
{
    TitleTable table;
    table.rows.reserve(rows_.size());
    for (const TitlesModelRow &r : rows_)
        table.rows.push_back(r.cells);
    return table;
}

} // namespace quillora
