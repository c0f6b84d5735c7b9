#pragma once
// The titles table's model: it owns the data rows (nine text cells each, column 0 the title
// record) and their per-cell fill colours. The table never has fewer than one data row: the empty
// state is one row of empty cells.

#include "titles/TitleTable.h"

#include <QAbstractTableModel>
#include <QColor>

#include <array>
#include <unordered_map>
#include <vector>

namespace quillora {

// Per-cell fills; a fully transparent value means the cell has no colour of its own.
using CellFills = std::array<QRgb, TitleColumnCount>;
inline constexpr QRgb NoFill = 0;

struct TitlesModelRow {
    TitleRow cells;
    CellFills fills{};
    // The title as the scorers last saw it (letter case kept), when this session analysed or
    // edited the row; empty for rows loaded from a file.
    Text analysedTitle;
};

class TitlesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TitlesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stores an edited title cell (column 1 only).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The cells of source row r (0-based); r must be valid.
    const TitlesModelRow &row(int r) const { return rows_[std::size_t(r)]; }
    // The text of a cell; empty for a cell outside the table.
    QString cell(int r, int c) const;
    TextView cellText(int r, int c) const;
    void setCell(int r, int c, const QString &text);
    void setFill(int r, int c, QRgb fill);
    void setAnalysedTitle(int r, Text title);
    // Replaces a whole row, cells and fills.
    void setRow(int r, const TitlesModelRow &row);

    // The empty state: one data row, every cell empty and without colour.
    void resetToEmpty();
    // True when the title cell of the first row is empty after trimming.
    bool firstTitleEmpty() const;

    // The append rule: when the first title cell is empty the blank first row takes the row,
    // otherwise it is added at the end. Appends are queued and reach the view in bursts at
    // flushAppends(), so a long run repaints once per burst.
    void queueAppend(TitlesModelRow row);
    void flushAppends();
    bool hasQueuedAppends() const { return !queued_.empty(); }
    // Appends rows at once by the append rule, in one insertion.
    void appendRows(std::vector<TitlesModelRow> rows);

    // Removes the source rows listed (any order, duplicates allowed); if none is left the table
    // goes back to the empty state.
    void removeSourceRows(std::vector<int> rows);

    // Whole rows sorted stably by column: numeric compare for the count and score columns (cells
    // that are not numbers after all numbers, by text), mark-up-free case-insensitive compare for
    // the others.
    void sortRows(int column, Qt::SortOrder order);

    // How many rows (queued appends included) hold exactly text in the title column.
    int titleUseCount(TextView text) const;

    // While locked (an analysis run is in progress) no cell is editable.
    void setLocked(bool locked);
    bool locked() const { return locked_; }

    // The rows as a plain table (headings, cells; widths left at their defaults).
    TitleTable toTitleTable() const;

private:
    void countTitle(const Text &title, int delta);

    std::vector<TitlesModelRow> rows_;
    std::vector<TitlesModelRow> queued_;
    std::unordered_map<Text, int> titleCounts_;
    bool locked_ = false;
};

} // namespace quillora
