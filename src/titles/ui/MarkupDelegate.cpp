#include "titles/ui/MarkupDelegate.h"

#include "ui/CellEditor.h"

#include "titles/TitleTable.h"
#include "titles/ui/BoldMarkup.h"
#include "titles/ui/GridColours.h"
#include "titles/ui/ScoreBand.h"
#include "ui/SchemeColours.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace quillora {
namespace {

QFont BoldOf(const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

} // namespace

MarkupDelegate::MarkupDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

int MarkupDelegate::markupTextWidth(const QString &text, const QFont &font)
{
    const QFontMetrics plain(font);
    const QFontMetrics bold(BoldOf(font));
    int width = 0;
    for (const MarkupRun &run : ParseBoldMarkup(text))
        width += (run.bold ? bold : plain).horizontalAdvance(run.text);
    return width;
}

void MarkupDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = option.state & QStyle::State_HasFocus;
    const QString text = index.data(Qt::DisplayRole).toString();
    // The "Overall Score" column takes the score bands; a column shown after it (the predicted
    // rate) does not.
    const int overallColumn = TitleColumnCount - 1;

    const GridColours colours = GridColoursFor(option.palette);
    QColor fill = (index.row() % 2 == 0) ? colours.rowFill : colours.alternateRowFill;
    if (const QVariant own = index.data(Qt::BackgroundRole); own.canConvert<QColor>() && own.isValid())
        fill = ShownCellFill(own.value<QColor>().rgba(), option.palette);
    if (selected)
        fill = colours.selectedFill;
    if (focused)
        fill = colours.focusedFill;
    const std::optional<QColor> band = index.column() == overallColumn ? ScoreBandFill(text) : std::nullopt;
    if (band)
        fill = *band;

    painter->save();
    painter->fillRect(option.rect, fill);
    QColor fontColour = focused    ? colours.focusedFont
                        : selected ? colours.selectedFont
                                   : ReadableOn(option.palette.color(QPalette::Text), fill);
    if (band) {
        // A band cell keeps its colour and takes whichever of black and white reads on it; a frame
        // shows the selection.
        fontColour = TextOn(fill);
        if (selected || focused) {
            painter->setPen(QPen(colours.focusedFill, 2));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
    }
    painter->setPen(fontColour);

    const QRect area = option.rect.adjusted(TextPadding, 0, -TextPadding, 0);
    // A cell draws at most two characters a pixel of its width and elides the rest, so only those
    // are measured: a title of a million characters would take seconds to measure whole.
    std::vector<MarkupRun> runs = ParseBoldMarkup(text);
    qsizetype shownChars = 2 * qsizetype(std::max(area.width(), 0)) + 2;
    for (auto run = runs.begin(); run != runs.end(); ++run) {
        if (run->text.size() >= shownChars) {
            run->text.truncate(shownChars);
            runs.erase(run + 1, runs.end());
            break;
        }
        shownChars -= run->text.size();
    }
    const QFont plainFont = option.font;
    const QFont boldFont = BoldOf(option.font);
    int total = 0;
    for (const MarkupRun &run : runs)
        total += QFontMetrics(run.bold ? boldFont : plainFont).horizontalAdvance(run.text);
    const int alignment = index.data(Qt::TextAlignmentRole).isValid() ? index.data(Qt::TextAlignmentRole).toInt()
                                                                      : int(Qt::AlignLeft | Qt::AlignVCenter);
    int x = area.left();
    if ((alignment & Qt::AlignHCenter) && total < area.width())
        x = area.left() + (area.width() - total) / 2;
    painter->setClipRect(option.rect);
    // Runs are drawn as plain text one after another; the last visible run is elided.
    for (const MarkupRun &run : runs) {
        const QFont &font = run.bold ? boldFont : plainFont;
        const QFontMetrics metrics(font);
        const int room = area.right() + 1 - x;
        if (room <= 0)
            break;
        QString shown = run.text;
        const int width = metrics.horizontalAdvance(shown);
        const bool overflows = width > room;
        if (overflows)
            shown = metrics.elidedText(shown, Qt::ElideRight, room);
        painter->setFont(font);
        painter->drawText(QRect(x, area.top(), room, area.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        if (overflows)
            break;
        x += width;
    }
    painter->restore();
}

bool MarkupDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const int room = option.rect.width() - 2 * TextPadding;
    if (text.isEmpty() || markupTextWidth(text, option.font) <= room) {
        QToolTip::hideText();
        return true;
    }
    // Plain text: the tooltip must not render the title's own mark-up.
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(BoldMarkupShownText(text), Qt::WhiteSpaceNormal),
                       view->viewport(), option.rect);
    return true;
}

QSize MarkupDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    return QSize(markupTextWidth(text, option.font) + 2 * TextPadding, QFontMetrics(option.font).height());
}

QWidget *MarkupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return MakeCellEditor(parent);
}

void MarkupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    FillCellEditorOnce(editor, index, editGetData);
}

void MarkupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || !model)
        return;
    // The model index is kept before the text is stored: a changed title may move under a
    // filter or sort, but the row it belongs to does not change.
    QModelIndex source = index;
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(source.model()))
        source = proxy->mapToSource(source);
    const QPersistentModelIndex target(source);
    if (!model->setData(index, line->text(), Qt::EditRole))
        return;
    if (editDone)
        editDone(target);
}

} // namespace quillora
