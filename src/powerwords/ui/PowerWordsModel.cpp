/*
 * Offers the list to Qt's views and pairs each change to it with the signals they rely on. An
 * empty list still shows one blank row, so going from empty to filled or back does not match a
 * plain insertion or removal of rows; clear, a first insertion and a removal of everything are
 * therefore sent as resets. Both insertLines overloads end in insert, and removeEqual ends in
 * removeRows.
 */
#include "powerwords/ui/PowerWordsModel.h"

#include "ui/TextConvert.h"

#include <algorithm>

namespace quillora {
namespace {

// Removal row by row keeps the view's place; past this many separate runs of rows one reset is
// cheaper.
constexpr std::size_t MaxRemovedRuns = 64;

} // namespace

PowerWordsModel::PowerWordsModel(QObject *parent) : QAbstractTableModel(parent) {}

int PowerWordsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent asks for children of a cell, which a table does not have. At the top level 0
    // entries give 1 row and 5 give 5.
    return parent.isValid() ? 0 : int(std::max<std::size_t>(1, list_.size()));
}

int PowerWordsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QStringView PowerWordsModel::entryView(int row) const
{
    if (row < 0 || std::size_t(row) >= list_.size())
        return {};
    const Text &e = list_.at(std::size_t(row));
    // No characters are copied: the list's 16-bit units are read as QChar. The view must not be
    // kept past a change to the list.
    return QStringView(reinterpret_cast<const QChar *>(e.data()), qsizetype(e.size()));
}

QVariant PowerWordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.column() == WordColumn)
        return entry(index.row());
    // On the blank row this compares 0 < 0, so it gets no links.
    if (index.column() == ControlsColumn && std::size_t(index.row()) < list_.size())
        return QString::fromLatin1(PowerWordControlsHtml);
    return QString();
}

QVariant PowerWordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == WordColumn)
        return QStringLiteral("Power words");
    if (section == ControlsColumn)
        return QStringLiteral("Controls");
    return {};
}

Qt::ItemFlags PowerWordsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == WordColumn)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled;
}

void PowerWordsModel::clear()
{
    beginResetModel();
    list_.clear();
    endResetModel();
}

template <class Line> std::size_t PowerWordsModel::insert(std::span<const Line> lines)
{
    // Filtering comes before any signal, because beginInsertRows needs the exact number of new
    // rows. If nothing is left, the views hear nothing.
    std::vector<Text> added = list_.NewEntries(lines);
    const std::size_t n = added.size();
    if (n == 0)
        return 0;
    if (list_.empty()) {
        // The blank row becomes the first entry.
        beginResetModel();
        list_.Append(std::move(added));
        endResetModel();
    } else {
        const int first = int(list_.size());
        // The last row is inclusive: 3 entries and 2 new ones announce rows 3 to 4.
        beginInsertRows({}, first, first + int(n) - 1);
        list_.Append(std::move(added));
        endInsertRows();
    }
    return n;
}

std::size_t PowerWordsModel::insertLines(std::span<const Text> lines)
{
    return insert(lines);
}

std::size_t PowerWordsModel::insertLines(std::span<const TextView> lines)
{
    return insert(lines);
}

PowerWordList::EditResult PowerWordsModel::editEntry(int row, const QString &text)
{
    // Checked before the cast, which would turn a negative row into a huge position.
    if (row < 0)
        return PowerWordList::EditResult::Empty;
    const auto result = list_.Edit(std::size_t(row), ToText(text));
    // The controls cell is included because an edit of the blank row creates the first entry, and
    // its links then appear. The row count stays 1, so no insertion is signalled.
    if (result == PowerWordList::EditResult::Accepted)
        emit dataChanged(index(row, WordColumn), index(row, ControlsColumn));
    return result;
}

void PowerWordsModel::removeRows(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // This also drops row 0 of an empty list, since the blank row is no entry.
    std::erase_if(rows, [&](int r) { return r < 0 || std::size_t(r) >= list_.size(); });
    if (rows.empty())
        return;
    // Runs of consecutive rows, last first, so earlier rows keep their numbers.
    std::vector<std::pair<int, int>> runs;
    // With 10 entries, rows 7, 2, 3, 3 have become 2, 3, 7 and form the runs 2-3 and 7-7; the loop
    // below removes 7 first, then 2-3.
    for (const int r : rows) {
        if (!runs.empty() && runs.back().second + 1 == r)
            runs.back().second = r;
        else
            runs.emplace_back(r, r);
    }
    // Removing every entry brings the blank row back, leaving 1 row and not 0, so removal signals
    // would give the views a wrong count.
    if (rows.size() == list_.size() || runs.size() > MaxRemovedRuns) {
        beginResetModel();
        std::vector<std::size_t> positions(rows.begin(), rows.end());
        list_.RemoveAt(positions);
        endResetModel();
        return;
    }
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginRemoveRows({}, run->first, run->second);
        std::vector<std::size_t> positions;
        for (int r = run->first; r <= run->second; ++r)
            positions.push_back(std::size_t(r));
        list_.RemoveAt(positions);
        endRemoveRows();
    }
}

std::size_t PowerWordsModel::removeEqual(const std::vector<Text> &texts)
{
    const std::vector<std::size_t> positions = list_.PositionsOf(texts);
    removeRows(std::vector<int>(positions.begin(), positions.end()));
    return positions.size();
}

void PowerWordsModel::sortEntries(Qt::SortOrder order)
{
    // Returning early spares the views a reset, which would drop their selection and current cell
    // for nothing.
    if (list_.size() < 2)
        return;
    beginResetModel();
    list_.Sort(order == Qt::AscendingOrder);
    endResetModel();
}

} // namespace quillora
