#pragma once
// The titles table's model: it owns the data rows (nine text cells each, column 0 the title
// record, and the title as the user typed it) and their per-cell fill colours. Rows are held
// compactly (TitleRowStore) and decoded when a cell is asked for. The table never has fewer than
// one data row: the empty state is one row of empty cells. While an audience profile is loaded a
// tenth column, "Predicted", shows each row's predicted rate, worked out in the background.

#include "analysis/AudienceModel.h"
#include "analysis/ScorerIndexes.h"
#include "titles/TitleRowStore.h"
#include "titles/TitleTable.h"

#include <QAbstractTableModel>
#include <QColor>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QTimer;

namespace quillora {

class PredictionPass;

// The "Predicted" column: the rate the loaded audience profile predicts for each row, shown after
// the stored columns while a profile is loaded. It is a view of the rows, never stored in them.
inline constexpr int PredictedColumn = TitleColumnCount;
inline constexpr const char *PredictedHeading = "Predicted";
// The column whose score bands fill its cells.
inline constexpr int OverallColumn = TitleColumnCount - 1;

// Per-cell fills; a fully transparent value means the cell has no colour of its own.
using CellFills = std::array<QRgb, TitleColumnCount>;
inline constexpr QRgb NoFill = 0;

// One row as plain values, as rows come into and out of the model.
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
    ~TitlesModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stores an edited title cell (column 1 only).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Source row r (0-based) as plain values; r must be valid.
    TitlesModelRow row(int r) const;
    // The text of a cell; empty for a cell outside the table.
    QString cell(int r, int c) const;
    Text cellText(int r, int c) const;
    // The cell's UTF-8 bytes (see CompactText), valid until the model changes.
    std::string_view cellBytes(int r, int c) const;
    // The title row r was last scored with, letter case kept; empty when unknown.
    Text analysedTitle(int r) const;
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
    // The same for rows already held compactly (a loaded data file): the listed ids of store, in
    // this order, without colours; the store's bytes move into the model without a copy.
    void appendStoredRows(TitleRowStore &&store, const std::vector<TitleRowStore::Id> &ids);

    // Removes the source rows listed (any order, duplicates allowed); if none is left the table
    // goes back to the empty state.
    void removeSourceRows(std::vector<int> rows);

    // Whole rows sorted stably by column: numeric compare for the count and score columns (cells
    // that are not numbers after all numbers, by text), mark-up-free case-insensitive compare for
    // the others. Each column's order of keys is worked out once and kept until a row changes.
    void sortRows(int column, Qt::SortOrder order);

    // The title cell of source row r without mark-up (StripHTML) and with A-Z lower-cased, when
    // that leaves ASCII characters only; nothing otherwise. Worked out for every row at the first
    // call after a title changed, for the search and the sort by title.
    std::optional<std::string_view> foldedAsciiTitle(int r) const;

    // How many rows (queued appends included) hold exactly text in the title column.
    int titleUseCount(TextView text) const;

    // While locked (an analysis run is in progress) no cell is editable.
    void setLocked(bool locked);
    bool locked() const { return locked_; }

    // The rows as a plain table (headings, cells; widths left at their defaults).
    TitleTable toTitleTable() const;

    // Loads an audience profile's model (replacing one loaded before): the "Predicted" column
    // appears and the rows' rates are worked out in the background with the scorers' files as
    // files() gives them when a pass starts. Nothing unloads it: the column goes.
    void setProfile(std::optional<AudienceModel> model, std::function<ScorerFiles()> files = {});
    bool hasProfile() const { return profile_.has_value(); }
    // True when every row with scores has its predicted rate (always without a profile); a sort
    // by the "Predicted" column waits for it.
    bool predictionsComplete() const;
    // True when the rows can be sorted by column now.
    bool sortReady(int column) const { return column != PredictedColumn || predictionsComplete(); }

signals:
    // A row was added or a cell's text changed, so a sorted table may be out of order.
    void rowsChangedOrder();
    // Every row with scores has its predicted rate.
    void predictionsReady();
    // A pass could not score the titles (a scorer file that cannot be read): the reason.
    void predictionFailed(const QString &reason);

private:
    using Id = TitleRowStore::Id;
    Id idAt(int r) const { return order_[std::size_t(r)]; }
    bool valid(int r) const { return r >= 0 && r < int(order_.size()); }
    Id addRow(const TitlesModelRow &row);
    void forgetRow(Id id);
    std::uint32_t fillSetOf(const CellFills &fills);
    void setFillSet(Id id, std::uint32_t set);
    const CellFills &fillsOf(Id id) const;
    void indexTitle(Id id);
    void unindexTitle(Id id);
    // Every cached column order is dropped and views learn that a sort may no longer hold.
    void contentChanged();
    void prepareFoldedTitles() const;
    // The dense rank of every row's key in column c, by id.
    const std::vector<std::uint32_t> &ranks(int column);
    const std::vector<std::uint32_t> &predictedRanks();

    // Predicted rates. A row's rate is known once a pass delivered it for the row as it is; any
    // change of the row forgets it, and a pass for the rows without a rate follows shortly.
    // True when the row has scores, so that a rate is predicted for it.
    bool hasScores(Id id) const;
    // The text of the Predicted cell: the rate, nothing while it is being worked out, and what the
    // "Overall Score" cell shows for a row without scores.
    Text predictedText(Id id) const;
    void forgetPrediction(Id id);
    void fitPredictionSlots();
    void schedulePredictions();
    void startPredictionPass();
    void collectPredictions();
    void stopPredictions();

    std::optional<AudienceModel> profile_;
    std::function<ScorerFiles()> profileFiles_;
    std::vector<double> rate_;             // by id
    std::vector<std::uint8_t> rateKnown_;  // by id
    std::vector<std::uint32_t> rowStamp_;  // by id: changes whenever the row does
    std::vector<std::uint32_t> passStamp_; // by item of the pass running: the row's stamp when it started
    std::vector<Id> passIds_;
    std::unique_ptr<PredictionPass> pass_;
    QTimer *passStart_ = nullptr;
    QTimer *passPoll_ = nullptr;
    std::vector<std::uint32_t> predictedRanks_;

    TitleRowStore store_;
    std::vector<Id> order_;  // the table's rows, top to bottom
    std::vector<Id> queued_; // stored, not yet shown
    std::vector<std::uint32_t> fillSet_;
    std::vector<CellFills> fillSets_;
    std::unordered_multimap<std::size_t, Id> titleIndex_; // hash of the title bytes -> rows
    std::unordered_set<Id> blankTitles_;                  // rows whose title is blank
    std::array<std::vector<std::uint32_t>, TitleColumnCount> ranks_;
    // Folded titles by id: where each lies in foldedBytes_ and its size (NotFolded when not ASCII).
    static constexpr std::uint32_t NotFolded = UINT32_MAX;
    mutable std::string foldedBytes_;
    mutable std::vector<std::pair<std::size_t, std::uint32_t>> folded_;
    bool locked_ = false;
};

} // namespace quillora
