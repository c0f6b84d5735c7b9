/*
 * Serves one vector of rows in either of two column layouts, fixed at construction. The column
 * helpers are the link between layout and content: data(), flags() and the widths ask them where
 * the links and words are. The row count never drops below one, so code that reads a row checks
 * the vector's real size instead. New content goes through a full model reset, while colour marks
 * change in place.
 */
#include "editor/ui/WordGridModel.h"

#include "ui/Palette.h"

#include "ui/SchemeColours.h"

#include <QColor>

namespace quillora {
namespace {

const QString PowerWordsLinks =
    QStringLiteral("<a href=\"copy\">copy</a> | <a href=\"insert\">insert</a> | <a href=\"syns\">syns</a>");
const QString SynonymLinks =
    QStringLiteral("<a href=\"copy\">copy</a> | <a href=\"insert\">insert</a> | <a href=\"pwrds\">pwrds</a>");

constexpr int PowerWordWidth = 220;
constexpr int TypeWidth = 70;
constexpr int AlternateWordsWidth = 170;
constexpr int ControlsWidth = 120;

} // namespace

WordGridModel::WordGridModel(Kind kind, QObject *parent) : QAbstractTableModel(parent), kind_(kind) {}

int WordGridModel::rowCount(const QModelIndex &parent) const
{
    // No rows count as 1, three rows as 3. A valid parent gives 0 because table cells have no
    // children.
    return parent.isValid() ? 0 : std::max(1, int(rows_.size()));
}

int WordGridModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return kind_ == Kind::PowerWords ? 2 : 3;
}

QVariant WordGridModel::data(const QModelIndex &index, int role) const
{
    // With nothing stored, the one shown row is row 0, and 0 >= 0 returns here: it gets no text,
    // links or colour.
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const WordRow &row = rows_[std::size_t(index.row())];
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == controlsColumn())
            return linkText();
        if (column == wordColumn())
            return row.word;
        // Only the synonym grid's column 0 gets here; both power-word columns are handled above.
        return row.type;
    }
    if (role == Qt::BackgroundRole && row.powerWord && column != controlsColumn())
        return QColor::fromRgb(myLightGreen);
    // The green fill keeps its colour in every scheme; its text is paired with it.
    if (role == Qt::ForegroundRole && row.powerWord && column != controlsColumn())
        return TextOn(QColor::fromRgb(myLightGreen));
    return {};
}

QVariant WordGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        if (kind_ == Kind::PowerWords)
            return section == 0 ? QStringLiteral("Power word") : QStringLiteral("Controls");
        switch (section) {
        case 0:
            return QStringLiteral("Type");
        case 1:
            return QStringLiteral("Alternate Words");
        default:
            return QStringLiteral("Controls");
        }
    }
    // Horizontal headers centre their text unless the model says otherwise.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags WordGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without the selectable flag a selection model leaves these cells out, even when code asks
    // for them.
    if (index.column() == controlsColumn())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int WordGridModel::defaultWidth(int column) const
{
    if (column == controlsColumn())
        return ControlsWidth;
    if (kind_ == Kind::PowerWords)
        return PowerWordWidth;
    return column == 0 ? TypeWidth : AlternateWordsWidth;
}

QString WordGridModel::linkText() const
{
    return kind_ == Kind::PowerWords ? PowerWordsLinks : SynonymLinks;
}

void WordGridModel::reset()
{
    setRows({});
}

void WordGridModel::setRows(std::vector<WordRow> rows)
{
    // The swap has to sit between these two calls, so that views and proxies discard indexes into
    // the old rows.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void WordGridModel::setPowerWords(const std::function<bool(const QString &)> &isPowerWord)
{
    for (WordRow &row : rows_)
        row.powerWord = isPowerWord(row.word);
    // Five synonym rows announce cells (0,0) to (4,2). An empty list has no last row to name,
    // hence the test.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QString WordGridModel::word(int r) const
{
    // Row 0 can be asked for while nothing is stored, since rowCount() still reports it.
    return (r >= 0 && r < int(rows_.size())) ? rows_[std::size_t(r)].word : QString();
}

} // namespace quillora
