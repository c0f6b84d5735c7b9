/*
 * Holds the rows of the titles table as ids into a compact store, with order_ mapping row numbers
 * to ids, so a sort or removal moves ids and not text. Fills, ranks, folded titles and predicted
 * rates sit in side arrays indexed by the same id. An edit takes the title out of its index,
 * changes the store, indexes it again and then drops the derived caches through contentChanged.
 * Appended rows wait in queued_ until flushAppends inserts them as one block. With a profile set,
 * one timer starts a prediction pass, another collects its rates, and a stamp per row rejects
 * rates worked out from older text.
 */
#include "titles/ui/TitlesModel.h"

#include "analysis/AnalysisWorkList.h"
#include "analysis/TextCleaning.h"
#include "common/Codecs.h"
#include "common/NumberFormat.h"
#include "titles/CompactText.h"
#include "titles/PredictedRates.h"
#include "titles/PredictionPass.h"
#include "titles/ui/BoldMarkup.h"
#include "ui/TextConvert.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <thread>

namespace quillora {
namespace {

constexpr int FirstNumericColumn = 3; // "Num Chars" to "Overall Score" hold numbers
// Removing more separate ranges than this resets the model instead: one redraw, no quadratic moves.
constexpr std::size_t MaxRemovalRanges = 64;
// Changed rows are predicted again this long after the first change, so a run that changes many
// rows starts few passes; a pass running is looked at this often for the rates it finished.
constexpr int PredictionDelayMs = 100;
constexpr int PredictionPollMs = 50;

// The upper bound keeps the predicted column out: it has no stored field, and sortRows ranks it
// through predictedRanks instead.
bool IsNumericColumn(int column)
{
    return column >= FirstNumericColumn && column < TitleColumnCount;
}

// Equal bytes give equal hashes but not the reverse, so users of the index check further:
// titleUseCount compares the bytes, unindexTitle the id.
std::size_t HashBytes(std::string_view bytes)
{
    return std::hash<std::string_view>()(bytes);
}

// The text key of a cell: mark-up removed, letter case folded as QString folds it.
Text FoldedKey(TextView cell)
{
    Text key = StripHTML(cell);
    const bool ascii = std::all_of(key.begin(), key.end(), [](char16_t c) { return c < 0x80; });
    // Plain ASCII is folded in place below, with the same result as toCaseFolded but without the
    // round trip through QString.
    if (!ascii)
        return ToText(ToQString(key).toCaseFolded());
    for (char16_t &c : key)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
    return key;
}

} // namespace

TitlesModel::TitlesModel(QObject *parent)
    : QAbstractTableModel(parent), passStart_(new QTimer(this)), passPoll_(new QTimer(this))
{
    // Fires once per start. schedulePredictions leaves an active timer alone, so the delay counts
    // from the first change and further changes do not put the pass off.
    passStart_->setSingleShot(true);
    passStart_->setInterval(PredictionDelayMs);
    connect(passStart_, &QTimer::timeout, this, &TitlesModel::startPredictionPass);
    // This timer repeats until collectPredictions or stopPredictions stops it.
    passPoll_->setInterval(PredictionPollMs);
    connect(passPoll_, &QTimer::timeout, this, &TitlesModel::collectPredictions);
    // Set 0 is the default fills. New slots and forgotten rows point to it, so it has to stay at
    // index 0.
    fillSets_.push_back(CellFills{});
    // The empty table is one blank row, not zero rows; queueAppend and appendStoredRows put the
    // first real row in its place.
    order_.push_back(addRow(TitlesModelRow{}));
}

TitlesModel::~TitlesModel() = default;

int TitlesModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent gives 0, as Qt expects of a table model.
    return parent.isValid() ? 0 : int(order_.size());
}

int TitlesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TitleColumnCount + (profile_ ? 1 : 0);
}

QVariant TitlesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !valid(index.row()) || index.column() >= columnCount())
        return {};
    const Id id = idAt(index.row());
    // Handled before the store is touched, because this column's text is worked out from the rate
    // and has no field there.
    if (index.column() == PredictedColumn) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return ToQString(predictedText(id));
        case Qt::TextAlignmentRole:
            return int(Qt::AlignVCenter | Qt::AlignHCenter);
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ToQString(store_.field(id, std::size_t(index.column())));
    case Qt::AccessibleTextRole: {
        // A screen reader reads the title as shown, without its bold mark-up.
        const QString text = ToQString(store_.field(id, std::size_t(index.column())));
        return index.column() == TitleColumn ? BoldMarkupShownText(text) : text;
    }
    case Qt::BackgroundRole: {
        const QRgb fill = fillsOf(id)[std::size_t(index.column())];
        // A fully transparent fill means no fill: an empty value lets the view paint its usual
        // background.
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
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return section == PredictedColumn ? QString::fromLatin1(PredictedHeading)
                                          : ToQString(TitleHeadings()[std::size_t(section)]);
    return {};
}

Qt::ItemFlags TitlesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only a title that is there can be edited, so the blank row of the empty state cannot.
    // Views ask for the flags of every row (a selected column's heading does), so the test is a
    // lookup in the few rows whose title is blank.
    if (!locked_ && index.column() == TitleColumn && valid(index.row()) && !blankTitles_.contains(idAt(index.row())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TitlesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != TitleColumn || locked_)
        return false;
    // setCell emits dataChanged itself, so nothing is emitted here.
    setCell(index.row(), TitleColumn, value.toString());
    return true;
}

// Row r must exist: unlike cellText, no range test is made here.
TitlesModelRow TitlesModel::row(int r) const
{
    const Id id = idAt(r);
    return TitlesModelRow{store_.cells(id), fillsOf(id), store_.field(id, TitleRowStore::TypedTitleField)};
}

QString TitlesModel::cell(int r, int c) const
{
    return ToQString(cellText(r, c));
}

Text TitlesModel::cellText(int r, int c) const
{
    if (!valid(r) || c < 0 || c >= columnCount())
        return {};
    if (c == PredictedColumn)
        return predictedText(idAt(r));
    return store_.field(idAt(r), std::size_t(c));
}

std::string_view TitlesModel::cellBytes(int r, int c) const
{
    // The bound is TitleColumnCount and not columnCount(), since the predicted column has no
    // stored bytes. The view returned does not own its bytes, so use it before the store changes.
    if (!valid(r) || c < 0 || c >= TitleColumnCount)
        return {};
    return store_.bytes(idAt(r), std::size_t(c));
}

Text TitlesModel::analysedTitle(int r) const
{
    return valid(r) ? store_.field(idAt(r), TitleRowStore::TypedTitleField) : Text();
}

// Stores the row and sets up its side data, but does not put it into order_: the caller places the
// returned id there or in queued_.
TitleRowStore::Id TitlesModel::addRow(const TitlesModelRow &row)
{
    const Id id = store_.add(row.cells, row.analysedTitle);
    if (fillSet_.size() < store_.slotCount())
        fillSet_.resize(store_.slotCount(), 0);
    fillSet_[id] = fillSetOf(row.fills);
    indexTitle(id);
    // Also moves the slot's stamp on, so a running pass cannot give this row a rate meant for
    // whatever the slot held before.
    forgetPrediction(id);
    return id;
}

// Gives up a row's slot but leaves order_ alone, which the caller must put right. The title has to
// be unindexed before the release, as its bytes are needed to find the index entry.
void TitlesModel::forgetRow(Id id)
{
    forgetPrediction(id);
    unindexTitle(id);
    fillSet_[id] = 0;
    store_.release(id);
}

// Rows with the same fills share one set, so a slot stores a small number instead of a colour per
// cell. The search is linear, and sets stay in the list until resetToEmpty. Since they are shared,
// a set must not be changed in place.
std::uint32_t TitlesModel::fillSetOf(const CellFills &fills)
{
    for (std::size_t i = 0; i < fillSets_.size(); ++i)
        if (fillSets_[i] == fills)
            return std::uint32_t(i);
    fillSets_.push_back(fills);
    return std::uint32_t(fillSets_.size() - 1);
}

void TitlesModel::setFillSet(Id id, std::uint32_t set)
{
    fillSet_[id] = set;
}

const CellFills &TitlesModel::fillsOf(Id id) const
{
    return fillSets_[fillSet_[id]];
}

namespace {

// True when the title's bytes hold nothing above 32: a character above 32 is one byte above 32.
bool BlankTitle(std::string_view bytes)
{
    // An empty title passes this test too, since none_of is true over no bytes.
    return std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
}

} // namespace

// Adds one entry per row even when titles are equal, which is what lets titleUseCount count
// duplicates. Call it after the store holds the new title.
void TitlesModel::indexTitle(Id id)
{
    const std::string_view title = store_.bytes(id, TitleColumn);
    titleIndex_.emplace(HashBytes(title), id);
    if (BlankTitle(title))
        blankTitles_.insert(id);
}

// Call this while the store still holds the old title: the hash is worked out from those bytes,
// and with the new title in place the entry would not be found.
void TitlesModel::unindexTitle(Id id)
{
    blankTitles_.erase(id);
    auto [it, end] = titleIndex_.equal_range(HashBytes(store_.bytes(id, TitleColumn)));
    for (; it != end; ++it)
        if (it->second == id) {
            // Just this row's entry goes; other rows with the same title or hash keep theirs. The
            // return matters because the iterator is invalid after the erase.
            titleIndex_.erase(it);
            return;
        }
}

// Drops whatever was derived from the cells' text; ranks and folded titles are built again on next
// use. Rates are not cleared here: forgetPrediction does that for the rows that changed.
void TitlesModel::contentChanged()
{
    // Swapping with an empty vector frees the memory, which clear() would keep. An empty vector
    // also marks the ranks as not built.
    for (auto &r : ranks_)
        std::vector<std::uint32_t>().swap(r);
    std::vector<std::uint32_t>().swap(predictedRanks_);
    schedulePredictions();
    std::string().swap(foldedBytes_);
    std::vector<std::pair<std::size_t, std::uint32_t>>().swap(folded_);
    emit rowsChangedOrder();
}

// Builds one buffer with the lower-case titles end to end, and for each slot an offset and a
// length into it. With "Big Cat" and "Win" in the first two slots the buffer starts "big catwin"
// and the entries are {0, 7} and {7, 3}.
void TitlesModel::prepareFoldedTitles() const
{
    if (!folded_.empty())
        return;
    // Every slot in id order, which is the order of the bytes in memory; free slotTotal fold to empty.
    const std::size_t slotTotal = store_.slotCount();
    // Every slot starts as NotFolded and keeps that mark if its title turns out not to be ASCII;
    // ranks then compares it as UTF-16 text.
    folded_.assign(slotTotal, {0, NotFolded});
    std::size_t total = 0;
    for (Id id = 0; id < slotTotal; ++id)
        total += store_.bytes(id, TitleColumn).size();
    // Sized once to the upper bound, so the out pointer stays good through the whole loop.
    foldedBytes_.resize(total);
    char *out = foldedBytes_.data();
    const auto fold = [&](Id id, std::string_view ascii) {
        folded_[id] = {std::size_t(out - foldedBytes_.data()), std::uint32_t(ascii.size())};
        for (const char c : ascii)
            *out++ = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    };
    std::string narrow;
    for (Id id = 0; id < slotTotal; ++id) {
        const std::string_view bytes = store_.bytes(id, TitleColumn);
        // A length this large would clash with the NotFolded mark, so such a title stays unfolded.
        if (bytes.size() >= NotFolded)
            continue;
        bool plain = true;
        // A '<' may open mark-up and a byte from 0x80 up is not ASCII, so either sends the title
        // down the slower path, where it is decoded and stripped.
        for (const char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x80 || c == '<') {
                plain = false;
                break;
            }
        if (plain) {
            fold(id, bytes);
            continue;
        }
        // Mark-up removed can only shorten the title, so the folded bytes still fit.
        const Text stripped = StripHTML(store_.field(id, TitleColumn));
        if (!std::all_of(stripped.begin(), stripped.end(), [](char16_t c) { return c < 0x80; }))
            continue;
        narrow.assign(stripped.begin(), stripped.end());
        fold(id, narrow);
    }
    // Cuts the unused tail. The offsets already recorded lie before it and stay right.
    foldedBytes_.resize(std::size_t(out - foldedBytes_.data()));
}

// Gives nullopt both for a row out of range and for a title that has no ASCII form. The first call
// after a change folds all titles, later ones are lookups. The view points into foldedBytes_ and
// ends with the next contentChanged or reset.
std::optional<std::string_view> TitlesModel::foldedAsciiTitle(int r) const
{
    if (!valid(r))
        return std::nullopt;
    prepareFoldedTitles();
    const auto [at, size] = folded_[idAt(r)];
    if (size == NotFolded)
        return std::nullopt;
    return std::string_view(foldedBytes_).substr(at, size);
}

void TitlesModel::setCell(int r, int c, const QString &text)
{
    if (!valid(r) || c < 0 || c >= TitleColumnCount)
        return;
    const Id id = idAt(r);
    // The index entry is found through the old title, so it goes before setField and the new one
    // is added after.
    if (c == TitleColumn)
        unindexTitle(id);
    store_.setField(id, std::size_t(c), ToText(text));
    if (c == TitleColumn)
        indexTitle(id);
    forgetPrediction(id);
    // Caches are dropped before dataChanged goes out, so a listener that asks for folded titles or
    // ranks at once gets them from the new text.
    contentChanged();
    const QModelIndex at = index(r, c);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void TitlesModel::setFill(int r, int c, QRgb fill)
{
    if (!valid(r) || c < 0 || c >= TitleColumnCount)
        return;
    const Id id = idAt(r);
    // Works on a copy, because other rows may share the set. Text is untouched, so the caches stay
    // and contentChanged is not needed.
    CellFills fills = fillsOf(id);
    fills[std::size_t(c)] = fill;
    setFillSet(id, fillSetOf(fills));
    const QModelIndex at = index(r, c);
    emit dataChanged(at, at, {Qt::BackgroundRole});
}

void TitlesModel::setAnalysedTitle(int r, Text title)
{
    if (!valid(r))
        return;
    store_.setField(idAt(r), TitleRowStore::TypedTitleField, title);
    // The predicted rate follows the title the row is scored with.
    forgetPrediction(idAt(r));
    schedulePredictions();
}

void TitlesModel::setRow(int r, const TitlesModelRow &row)
{
    if (!valid(r))
        return;
    const Id id = idAt(r);
    unindexTitle(id);
    store_.replace(id, row.cells, row.analysedTitle);
    setFillSet(id, fillSetOf(row.fills));
    indexTitle(id);
    forgetPrediction(id);
    contentChanged();
    // No roles are listed, which tells views that all of them may have changed: the fills are
    // replaced along with the text.
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void TitlesModel::resetToEmpty()
{
    beginResetModel();
    // The pass goes first, since passIds_ names slots that the lines below clear away.
    stopPredictions();
    rate_.clear();
    rateKnown_.clear();
    rowStamp_.clear();
    std::vector<std::uint32_t>().swap(predictedRanks_);
    store_.clear();
    order_.clear();
    queued_.clear();
    fillSet_.clear();
    // Set 0 has to be back before addRow makes the blank row below.
    fillSets_.assign(1, CellFills{});
    titleIndex_.clear();
    blankTitles_.clear();
    for (auto &r : ranks_)
        std::vector<std::uint32_t>().swap(r);
    std::string().swap(foldedBytes_);
    std::vector<std::pair<std::size_t, std::uint32_t>>().swap(folded_);
    order_.push_back(addRow(TitlesModelRow{}));
    endResetModel();
    // The pass that listeners may have been waiting for has been stopped, so they are told here.
    emit predictionsReady();
}

bool TitlesModel::firstTitleEmpty() const
{
    return TrimView(cellText(0, TitleColumn)).empty();
}

// The first row of an empty table replaces the blank row and shows at once. Later rows are stored
// and indexed but have no row number until flushAppends, although titleUseCount already counts
// them. Three rows queued on an empty table give row 0 now and rows 1 and 2 at the flush.
void TitlesModel::queueAppend(TitlesModelRow row)
{
    if (queued_.empty() && order_.size() == 1 && firstTitleEmpty()) {
        setRow(0, row);
        return;
    }
    queued_.push_back(addRow(row));
}

void TitlesModel::flushAppends()
{
    if (queued_.empty())
        return;
    const int first = int(order_.size());
    // The last row is inclusive: with 5 rows shown and 3 queued the range is 5 to 7. Qt needs this
    // call before order_ grows.
    beginInsertRows({}, first, first + int(queued_.size()) - 1);
    order_.insert(order_.end(), queued_.begin(), queued_.end());
    queued_.clear();
    endInsertRows();
    // Cached ranks and folded titles were built without the new rows, so they have to go.
    contentChanged();
}

void TitlesModel::appendRows(std::vector<TitlesModelRow> rows)
{
    flushAppends();
    for (TitlesModelRow &row : rows)
        queueAppend(std::move(row));
    std::vector<TitlesModelRow>().swap(rows);
    flushAppends();
}

// Takes over a whole store of rows without copying them through addRow, so the work addRow would
// do (fill slots, prediction slots, title index) is done here. The ids are those of the incoming
// store.
void TitlesModel::appendStoredRows(TitleRowStore &&store, const std::vector<TitleRowStore::Id> &ids)
{
    flushAppends();
    if (ids.empty())
        return;
    // An incoming id n becomes base + n from here on. The fills of the added slots start at set 0.
    const Id base = store_.absorb(std::move(store));
    fillSet_.resize(store_.slotCount(), 0);
    fitPredictionSlots();
    std::size_t next = 0;
    if (order_.size() == 1 && firstTitleEmpty()) {
        // The blank row of the empty state takes the first row.
        const Id blank = order_[0];
        forgetRow(blank);
        order_[0] = base + ids[0];
        indexTitle(order_[0]);
        next = 1;
        contentChanged();
        emit dataChanged(index(0, 0), index(0, columnCount() - 1));
    }
    // A single row that replaced the blank one leaves nothing to insert, and beginInsertRows must
    // not get an empty range.
    if (next == ids.size())
        return;
    const int first = int(order_.size());
    beginInsertRows({}, first, first + int(ids.size() - next) - 1);
    order_.reserve(order_.size() + ids.size() - next);
    // Making room beforehand avoids repeated rehashing while many titles are indexed.
    titleIndex_.reserve(titleIndex_.size() + ids.size() - next);
    for (std::size_t i = next; i < ids.size(); ++i) {
        order_.push_back(base + ids[i]);
        indexTitle(order_.back());
    }
    endInsertRows();
    contentChanged();
}

// The row list may be unsorted and hold duplicates or rows out of range; those are dropped first,
// so no row is forgotten twice.
void TitlesModel::removeSourceRows(std::vector<int> rows)
{
    flushAppends();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return !valid(r); }), rows.end());
    if (rows.empty())
        return;
    // Removing everything goes through the reset, which puts the blank row back: order_ is not
    // left empty.
    if (rows.size() == order_.size()) {
        resetToEmpty();
        return;
    }
    // Contiguous ranges, removed from the bottom up so the row numbers above stay valid.
    std::vector<std::pair<int, int>> ranges;
    for (int r : rows) {
        // Rows 2, 3, 4 and 7 become the ranges {2, 4} and {7, 7}, both ends inclusive, which is
        // why the erase calls below add 1 to the second.
        if (!ranges.empty() && ranges.back().second + 1 == r)
            ranges.back().second = r;
        else
            ranges.emplace_back(r, r);
    }
    // The ids have to be read while order_ still holds the removed rows.
    for (int r : rows)
        forgetRow(idAt(r));
    if (ranges.size() > MaxRemovalRanges) {
        beginResetModel();
        for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
            order_.erase(order_.begin() + it->first, order_.begin() + it->second + 1);
        endResetModel();
        return;
    }
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        beginRemoveRows({}, it->first, it->second);
        order_.erase(order_.begin() + it->first, order_.begin() + it->second + 1);
        endRemoveRows();
    }
}

// Gives each row's place in ascending order, indexed by slot id and not by row, with equal keys
// sharing a rank. Cells 9, 10 and 9 get ranks 0, 1 and 0. The result is kept until contentChanged
// or a reset, and since it goes by id, a sort does not make it stale.
const std::vector<std::uint32_t> &TitlesModel::ranks(int column)
{
    std::vector<std::uint32_t> &rank = ranks_[std::size_t(column)];
    if (!rank.empty())
        return rank;
    rank.assign(store_.slotCount(), 0);
    const bool numeric = IsNumericColumn(column);
    // A text key is either ASCII bytes (a folded title or cell) or a UTF-16 text; both compare
    // code by code, as QString compares.
    struct Key {
        // Set just for cells of numeric columns that parse as a number; such a key leaves its text
        // parts unused.
        std::optional<Extended> number;
        std::string_view ascii;
        Text wide;
        bool isWide = false;
    };
    // Rows are grouped by their cell's bytes, and each distinct text gets one key: the counts and
    // scores hold few distinct texts. Titles are mostly distinct and take their folded form.
    std::vector<std::uint32_t> groupOf(store_.slotCount(), 0);
    std::vector<Id> firstOfGroup;
    if (column == TitleColumn) {
        prepareFoldedTitles();
        firstOfGroup = order_;
        for (std::size_t g = 0; g < order_.size(); ++g)
            groupOf[order_[g]] = std::uint32_t(g);
    } else {
        // The map's keys are views into the store, so the store must not change while the groups
        // are built.
        std::unordered_map<std::string_view, std::uint32_t> groups;
        groups.reserve(1024);
        for (const Id id : order_) {
            const auto [it, added] =
                groups.try_emplace(store_.bytes(id, std::size_t(column)), std::uint32_t(firstOfGroup.size()));
            if (added)
                firstOfGroup.push_back(id);
            groupOf[id] = it->second;
        }
    }
    std::vector<Key> keys(firstOfGroup.size());
    std::string narrowed; // folded ASCII cells of other columns, viewed once all are made
    std::vector<std::pair<std::size_t, std::size_t>> narrowedAt(keys.size());
    for (std::size_t g = 0; g < keys.size(); ++g) {
        const Id id = firstOfGroup[g];
        Key &key = keys[g];
        if (column == TitleColumn && folded_[id].second != NotFolded) {
            key.ascii = std::string_view(foldedBytes_).substr(folded_[id].first, folded_[id].second);
            continue;
        }
        const Text text = store_.field(id, std::size_t(column));
        if (numeric) {
            // A cell that is not a number falls through and gets a text key, which sorts after the
            // numbers.
            key.number = ParseFixedNumber(TrimView(text));
            if (key.number)
                continue;
        }
        Text folded = FoldedKey(text);
        if (column != TitleColumn && std::all_of(folded.begin(), folded.end(), [](char16_t c) { return c < 0x80; })) {
            // Only the position is noted for now: a later append may move the buffer and would
            // leave a view dangling.
            narrowedAt[g] = {narrowed.size(), folded.size()};
            narrowed.append(folded.begin(), folded.end());
            continue;
        }
        key.wide = std::move(folded);
        key.isWide = true;
    }
    // The buffer has stopped growing, so views into it are now good.
    if (column != TitleColumn)
        for (std::size_t g = 0; g < keys.size(); ++g)
            if (!keys[g].number && !keys[g].isWide)
                keys[g].ascii = std::string_view(narrowed).substr(narrowedAt[g].first, narrowedAt[g].second);
    const auto textCompare = [](const Key &a, const Key &b) {
        if (!a.isWide && !b.isWide)
            return a.ascii.compare(b.ascii);
        const auto unitCount = [](const Key &k) { return k.isWide ? k.wide.size() : k.ascii.size(); };
        const auto unitAt = [](const Key &k, std::size_t i) {
            return k.isWide ? unsigned(k.wide[i]) : unsigned(static_cast<unsigned char>(k.ascii[i]));
        };
        // Used when at least one side is UTF-16: code units are compared one by one, and if one
        // text begins the other, the shorter comes first.
        const std::size_t common = std::min(unitCount(a), unitCount(b));
        for (std::size_t i = 0; i < common; ++i)
            if (unitAt(a, i) != unitAt(b, i))
                return unitAt(a, i) < unitAt(b, i) ? -1 : 1;
        return unitCount(a) < unitCount(b) ? -1 : unitCount(a) > unitCount(b) ? 1 : 0;
    };
    // Numbers first, in value order, then the others by their folded text.
    const auto less = [&](std::uint32_t ga, std::uint32_t gb) {
        const Key &a = keys[ga];
        const Key &b = keys[gb];
        if (a.number && b.number)
            return *a.number < *b.number;
        if (a.number.has_value() != b.number.has_value())
            return a.number.has_value();
        return textCompare(a, b) < 0;
    };
    std::vector<std::uint32_t> sortedGroups(keys.size());
    if (column == TitleColumn) {
        // Titles are sorted by their first four codes packed into one number (missing codes as 0,
        // below every code), the whole keys deciding only between equal prefixes.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> prefixed(keys.size());
        for (std::uint32_t g = 0; g < keys.size(); ++g) {
            const Key &k = keys[g];
            std::uint64_t prefix = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                const std::size_t count = k.isWide ? k.wide.size() : k.ascii.size();
                const unsigned unit = i >= count ? 0u
                                      : k.isWide ? unsigned(k.wide[i])
                                                 : unsigned(static_cast<unsigned char>(k.ascii[i]));
                // "abcd" packs to 0x0061006200630064 and "ab" to 0x0061006200000000, so "ab" sorts
                // first. Most comparisons then need one number and not the whole title.
                prefix = (prefix << 16) | unit;
            }
            prefixed[g] = {prefix, g};
        }
        std::sort(prefixed.begin(), prefixed.end(), [&](const auto &a, const auto &b) {
            if (a.first != b.first)
                return a.first < b.first;
            return less(a.second, b.second);
        });
        for (std::size_t i = 0; i < prefixed.size(); ++i)
            sortedGroups[i] = prefixed[i].second;
    } else {
        std::iota(sortedGroups.begin(), sortedGroups.end(), 0u);
        // The sort need not be stable, because equal groups end up with the same rank whatever
        // their order.
        std::sort(sortedGroups.begin(), sortedGroups.end(), less);
    }
    std::vector<std::uint32_t> groupRank(keys.size(), 0);
    std::uint32_t r = 0;
    for (std::size_t i = 0; i < sortedGroups.size(); ++i) {
        // The rank rises only where a key is truly greater than the one before, so sorted keys a,
        // a, b get 0, 0, 1. Sharing ranks is what lets sortRows keep equal rows in their order.
        if (i > 0 && less(sortedGroups[i - 1], sortedGroups[i]))
            ++r;
        groupRank[sortedGroups[i]] = r;
    }
    for (const Id id : order_)
        rank[id] = groupRank[groupOf[id]];
    return rank;
}

// Does nothing for a column out of range, fewer than two rows or a column that is not ready; such
// a request is not remembered here.
void TitlesModel::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || order_.size() < 2 || !sortReady(column))
        return;
    // Queued rows must join the sort, and the flush drops cached ranks, so it comes before the
    // reference to them is taken.
    flushAppends();
    const std::vector<std::uint32_t> &rank = column == PredictedColumn ? predictedRanks() : ranks(column);
    const std::size_t n = order_.size();
    std::uint32_t top = 0;
    for (const Id id : order_)
        top = std::max(top, rank[id]);
    // A counting sort by rank keeps equal rows in their order; descending counts the reversed
    // ranks, so equal rows keep their order there too.
    const auto key = [&](std::size_t pos) {
        const std::uint32_t k = rank[order_[pos]];
        return order == Qt::AscendingOrder ? k : top - k;
    };
    // Counts are stored one place up, so after the running sum starts[k] is the first row for key
    // k. Keys 1, 0, 1 count to {0, 1, 2} and sum to {0, 1, 3}: key 0 begins at row 0 and key 1 at
    // row 1.
    std::vector<std::uint32_t> starts(std::size_t(top) + 2, 0);
    for (std::size_t pos = 0; pos < n; ++pos)
        ++starts[key(pos) + 1];
    for (std::size_t k = 1; k < starts.size(); ++k)
        starts[k] += starts[k - 1];
    std::vector<int> newRowOf(n);
    std::vector<Id> sorted(n);
    for (std::size_t pos = 0; pos < n; ++pos) {
        // Each row takes the next free place of its key, and going through the old rows in order
        // is what makes the sort stable.
        const std::uint32_t at = starts[key(pos)]++;
        newRowOf[pos] = int(at);
        sorted[at] = order_[pos];
    }

    // Has to go out before order_ changes, so that views and proxies can save what they hold by
    // row number.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    order_ = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Persistent indexes, which carry selections among other things, still name the old rows;
    // newRowOf moves each to where its row went.
    for (const QModelIndex &old : before)
        after.append(index(newRowOf[std::size_t(old.row())], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Turns the text into the store's byte form once and compares bytes, so no stored title is
// decoded. The match is exact, letter case and mark-up included.
int TitlesModel::titleUseCount(TextView text) const
{
    std::string bytes;
    AppendCompactText(bytes, text);
    auto [it, end] = titleIndex_.equal_range(HashBytes(bytes));
    int count = 0;
    for (; it != end; ++it)
        count += store_.bytes(it->second, TitleColumn) == bytes ? 1 : 0;
    return count;
}

// The lock stops edits that come through flags and setData. setCell, setRow and the other direct
// calls still work while it is on.
void TitlesModel::setLocked(bool locked)
{
    locked_ = locked;
}

// Rows come in their present sorted order; rows still queued are not included.
TitleTable TitlesModel::toTitleTable() const
{
    TitleTable table;
    table.rows.reserve(order_.size());
    for (const Id id : order_)
        table.rows.push_back(store_.cells(id));
    return table;
}

void TitlesModel::setProfile(std::optional<AudienceModel> model, std::function<ScorerFiles()> files)
{
    // A running pass works with the old profile, so it is dropped before the known rates are
    // cleared.
    stopPredictions();
    const bool had = profile_.has_value();
    std::fill(rateKnown_.begin(), rateKnown_.end(), std::uint8_t(0));
    std::vector<std::uint32_t>().swap(predictedRanks_);
    if (!model) {
        if (had) {
            // columnCount depends on profile_, so the profile is cleared between the begin and end
            // calls, and set between them when the column is added below.
            beginRemoveColumns({}, PredictedColumn, PredictedColumn);
            profile_.reset();
            profileFiles_ = {};
            endRemoveColumns();
        }
        emit predictionsReady();
        return;
    }
    if (!had)
        beginInsertColumns({}, PredictedColumn, PredictedColumn);
    profile_ = std::move(model);
    profileFiles_ = std::move(files);
    if (!had)
        endInsertColumns();
    else
        emit dataChanged(index(0, PredictedColumn), index(rowCount() - 1, PredictedColumn), {Qt::DisplayRole});
    schedulePredictions();
}

bool TitlesModel::hasScores(Id id) const
{
    return ParseFixedNumber(TrimView(store_.field(id, OverallColumn))).has_value();
}

// Three outcomes: the rate when known, empty while a scored row waits for its rate, and the
// overall cell's own text for a row without a numeric score.
Text TitlesModel::predictedText(Id id) const
{
    if (id < rateKnown_.size() && rateKnown_[id])
        return DecodeUtf8(PredictedRateText(rate_[id]));
    return hasScores(id) ? Text() : store_.field(id, OverallColumn);
}

void TitlesModel::fitPredictionSlots()
{
    const std::size_t slotTotal = store_.slotCount();
    // The three arrays grow together, so the size of rate_ stands for all of them.
    if (rate_.size() >= slotTotal)
        return;
    rate_.resize(slotTotal, 0.0);
    rateKnown_.resize(slotTotal, 0);
    rowStamp_.resize(slotTotal, 0);
}

// Moving the stamp on is what turns away a late result: if a pass noted stamp 3 and an edit makes
// it 4, the rate that arrives is ignored. The caller has to see to a new pass.
void TitlesModel::forgetPrediction(Id id)
{
    fitPredictionSlots();
    rateKnown_[id] = 0;
    ++rowStamp_[id];
}

// True without a profile, as there is nothing to wait for. Rows without a numeric overall score do
// not count as missing.
bool TitlesModel::predictionsComplete() const
{
    if (!profile_)
        return true;
    if (pass_ || passStart_->isActive())
        return false;
    for (const Id id : order_)
        if (!rateKnown_[id] && hasScores(id))
            return false;
    return true;
}

// Does nothing while a pass runs; rows changed in that time are picked up when collectPredictions
// finds the rates incomplete at its end.
void TitlesModel::schedulePredictions()
{
    if (profile_ && !pass_ && !passStart_->isActive())
        passStart_->start();
}

void TitlesModel::startPredictionPass()
{
    if (!profile_ || pass_)
        return;
    // Rows from the top down, so the rows in view when the profile is loaded come first.
    std::vector<PredictionPass::Item> items;
    passIds_.clear();
    passStamp_.clear();
    for (const Id id : order_) {
        if (rateKnown_[id] || !hasScores(id))
            continue;
        // The item number handed to the pass is the position in both passIds_ and passStamp_, so
        // results find their row even after a sort.
        passIds_.push_back(id);
        passStamp_.push_back(rowStamp_[id]);
        items.push_back(
            {std::uint32_t(passIds_.size() - 1),
             RescoredTitle(store_.field(id, TitleColumn), store_.field(id, TitleRowStore::TypedTitleField))});
    }
    // With no row to predict no pass will end, so the signal is sent from here.
    if (items.empty()) {
        emit predictionsReady();
        return;
    }
    const ScorerFiles files = profileFiles_ ? profileFiles_() : ScorerFiles{};
    // hardware_concurrency may return 0 when the count is unknown, so at least one job is asked
    // for.
    const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    pass_ = std::make_unique<PredictionPass>(std::move(items), *profile_, files, jobs);
    passPoll_->start();
}

void TitlesModel::collectPredictions()
{
    if (!pass_)
        return;
    std::vector<std::pair<std::uint32_t, double>> finished;
    // Rates are taken while the pass is still running, so the column fills in step by step.
    const bool ended = pass_->take(finished);
    bool any = false;
    for (const auto &[item, rate] : finished) {
        const Id id = passIds_[item];
        // A row changed since the pass started keeps no rate: the next pass predicts it again.
        if (rowStamp_[id] != passStamp_[item])
            continue;
        rate_[id] = rate;
        rateKnown_[id] = 1;
        any = true;
    }
    if (any) {
        std::vector<std::uint32_t>().swap(predictedRanks_);
        // One signal covers the whole column instead of one for each finished row.
        emit dataChanged(index(0, PredictedColumn), index(rowCount() - 1, PredictedColumn), {Qt::DisplayRole});
    }
    if (!ended)
        return;
    // Copied out before the reset below destroys the pass.
    const std::string error = pass_->error();
    passPoll_->stop();
    // Must be gone before the check at the end: predictionsComplete is false while a pass exists,
    // and schedulePredictions would refuse to start another.
    pass_.reset();
    if (!error.empty()) {
        // After a failure no new pass is scheduled here, so an error does not repeat in a loop;
        // rates already taken stay.
        emit predictionFailed(QString::fromStdString(error));
        return;
    }
    // Rows that changed meanwhile are predicted by the next pass; otherwise every rate is known.
    if (predictionsComplete())
        emit predictionsReady();
    else
        schedulePredictions();
}

// Rates not yet collected are lost with the pass. The rateKnown_ marks are left as they are.
void TitlesModel::stopPredictions()
{
    passStart_->stop();
    passPoll_->stop();
    pass_.reset();
}

// Has the same form as ranks(), a rank per slot id, so sortRows can use either. It is dropped when
// new rates arrive.
const std::vector<std::uint32_t> &TitlesModel::predictedRanks()
{
    if (!predictedRanks_.empty())
        return predictedRanks_;
    // Rates compare by the value they show (their six decimals), rows without one after them by
    // what they show, as the other number columns order cells that are no numbers.
    struct Key {
        Id id;
        bool number;
        double value;
        Text text;
    };
    std::vector<Key> keys;
    keys.reserve(order_.size());
    for (const Id id : order_) {
        const std::string shown = rateKnown_[id] ? PredictedRateText(rate_[id]) : std::string();
        // The shown text is parsed back, so two rates that look the same in the table also rank
        // the same and keep their order in a sort.
        const double value = rateKnown_[id] ? std::strtod(shown.c_str(), nullptr) : 0;
        // A rate that is not finite is ranked by its text, after the numbers; a NaN among them
        // would break the ordering the sort relies on.
        if (rateKnown_[id] && std::isfinite(value))
            keys.push_back({id, true, value, {}});
        else
            keys.push_back({id, false, 0, FoldedKey(predictedText(id))});
    }
    const auto less = [](const Key &a, const Key &b) {
        if (a.number != b.number)
            return a.number;
        return a.number ? a.value < b.value : a.text < b.text;
    };
    std::stable_sort(keys.begin(), keys.end(), less);
    predictedRanks_.assign(store_.slotCount(), 0);
    std::uint32_t r = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0 && less(keys[i - 1], keys[i]))
            ++r;
        predictedRanks_[keys[i].id] = r;
    }
    return predictedRanks_;
}

} // namespace quillora
