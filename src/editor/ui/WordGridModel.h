#pragma once
// The rows of the editor's two word grids (`PowGrid`: power word and Controls; `SynGrid`: type,
// alternate word and Controls). A grid never shows fewer than one data row: the reset grid has
// one empty row, without links. Rows of the synonym grid whose word is a power word are green
// in their text columns.

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <vector>

namespace quillora {

struct WordRow {
    QString type; // part of speech (synonym grid only)
    QString word;
    bool powerWord = false; // shown green
};

class WordGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind { PowerWords, Synonyms };

    explicit WordGridModel(Kind kind, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The Controls column cannot be selected; no cell is editable.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    Kind kind() const { return kind_; }
    int wordColumn() const { return kind_ == Kind::PowerWords ? 0 : 1; }
    int controlsColumn() const { return columnCount() - 1; }
    // The default width of each column.
    int defaultWidth(int column) const;
    // The fixed link text of the Controls cells.
    QString linkText() const;

    // The reset grid: one empty row.
    void reset();
    // Replaces every row at once.
    void setRows(std::vector<WordRow> rows);
    // Marks each row green or not by isPowerWord(word), keeping rows and selection.
    void setPowerWords(const std::function<bool(const QString &)> &isPowerWord);
    // The word of row r; empty for the empty row and outside the grid.
    QString word(int r) const;
    // The filled rows (none for the reset grid).
    const std::vector<WordRow> &rows() const { return rows_; }

private:
    Kind kind_;
    std::vector<WordRow> rows_;
};

} // namespace quillora
