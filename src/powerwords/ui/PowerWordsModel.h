#pragma once
// The power words window's working copy as a table model: one row per entry, or one blank row
// when the list is empty; column 0 the entry, column 1 the controls cell with its "copy" and
// "remove" links. Column 0 edits go through the list's edit check; the controls column can be
// neither selected nor edited.

#include "powerwords/PowerWordList.h"

#include <QAbstractTableModel>
#include <QString>

#include <span>
#include <vector>

namespace quillora {

// The controls cell of every entry.
inline constexpr const char *PowerWordControlsHtml = R"(<a href="copy">copy</a> | <a href="remove">remove</a>)";

class PowerWordsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { WordColumn = 0, ControlsColumn = 1, ColumnCount = 2 };

    explicit PowerWordsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const PowerWordList &list() const { return list_; }
    // The entry of a model row as a view into the list; empty for the blank row.
    QStringView entryView(int row) const;
    QString entry(int row) const { return entryView(row).toString(); }
    // True when the list holds no entry (the one blank row is shown).
    bool isEmptyState() const { return list_.empty(); }

    // Empties the list: the one blank row.
    void clear();
    // Adds lines by the insertion rule; returns how many were added.
    std::size_t insertLines(std::span<const Text> lines);
    std::size_t insertLines(std::span<const TextView> lines);
    // The edit check on row's entry (the blank row of the empty list takes the first entry).
    PowerWordList::EditResult editEntry(int row, const QString &text);
    // Removes the given model rows.
    void removeRows(std::vector<int> rows);
    // Removes every entry exactly equal to one of texts; returns how many went.
    std::size_t removeEqual(const std::vector<Text> &texts);
    // Sorts the entries themselves, so the order shown is the order saved.
    void sortEntries(Qt::SortOrder order);

private:
    template <class Line> std::size_t insert(std::span<const Line> lines);

    PowerWordList list_;
};

} // namespace quillora
