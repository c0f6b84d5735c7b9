/*
 * Splits a cell's link text into plain and link segments, paints them side by side, and maps an x
 * coordinate back to the link under it. Painting, size hint and hit test each parse the text
 * afresh and keep no state between calls. They agree only because all three walk the segments from
 * the same padding and add up the same text widths, so a change to the layout in one must be made
 * in the others, or clicks land beside the drawn label.
 */
#include "editor/ui/LinkCellDelegate.h"

#include "ui/SchemeColours.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace quillora {
namespace {

const QColor LinkColour(0x1a, 0x5f, 0xb4);

} // namespace

std::vector<LinkSegment> ParseLinkText(const QString &html)
{
    static const QString open = QStringLiteral("<a href=\"");
    static const QString close = QStringLiteral("</a>");
    std::vector<LinkSegment> segments;
    const auto addPlain = [&segments](QStringView text) {
        if (!text.isEmpty())
            segments.push_back({text.toString(), QString()});
    };
    // For `a<a href="x">b</a>` start is 1, hrefEnd 11, labelStart 13 and labelEnd 14, which gives
    // plain "a" and link "b" to "x"; at becomes 18, the size, and the loop ends.
    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype start = html.indexOf(open, at);
        const qsizetype hrefEnd = start < 0 ? -1 : html.indexOf(u'"', start + open.size());
        const qsizetype labelStart = hrefEnd < 0 ? -1 : html.indexOf(u'>', hrefEnd) + 1;
        // A missing '>' makes indexOf return -1 and labelStart 0, hence the test for <= 0. A
        // failure at any step carries on to labelEnd, so one check there covers them all.
        const qsizetype labelEnd = labelStart <= 0 ? -1 : html.indexOf(close, labelStart);
        if (labelEnd < 0) {
            addPlain(QStringView(html).mid(at));
            break;
        }
        addPlain(QStringView(html).mid(at, start - at));
        segments.push_back({html.mid(labelStart, labelEnd - labelStart),
                            html.mid(start + open.size(), hrefEnd - start - open.size())});
        at = labelEnd + close.size();
    }
    return segments;
}

LinkCellDelegate::LinkCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void LinkCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString html = opt.text;
    // With the text cleared the style still draws the item's background and state, but not the raw
    // markup.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    painter->save();
    painter->setClipRect(opt.rect);
    QFont linkFont = opt.font;
    linkFont.setUnderline(true);
    const QFontMetrics metrics(opt.font);
    int x = opt.rect.left() + TextPadding;
    for (const LinkSegment &segment : ParseLinkText(html)) {
        const bool link = !segment.href.isEmpty();
        painter->setFont(link ? linkFont : opt.font);
        const QColor fill = opt.backgroundBrush.style() == Qt::NoBrush ? opt.palette.color(QPalette::Base)
                                                                       : opt.backgroundBrush.color();
        painter->setPen(ReadableOn(link ? LinkColour : opt.palette.color(QPalette::Text), fill));
        const int width = metrics.horizontalAdvance(segment.text);
        // The extra pixel only widens the drawing rectangle; x advances by the bare width, as in
        // hrefAt.
        painter->drawText(QRect(x, opt.rect.top(), width + 1, opt.rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          segment.text);
        x += width;
    }
    painter->restore();
}

QSize LinkCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    // The base class measures the raw markup, so its width is replaced and its height kept.
    int width = 2 * TextPadding;
    for (const LinkSegment &segment : ParseLinkText(index.data().toString()))
        width += metrics.horizontalAdvance(segment.text);
    size.setWidth(width);
    return size;
}

QString LinkCellDelegate::hrefAt(const QString &html, const QRect &rect, const QFont &font, int x)
{
    const QFontMetrics metrics(font);
    int left = rect.left() + TextPadding;
    for (const LinkSegment &segment : ParseLinkText(html)) {
        const int width = metrics.horizontalAdvance(segment.text);
        // The range is half open, so a pixel on a boundary belongs to the right-hand segment
        // alone. A hit on plain text returns its empty href, the same answer as no hit.
        if (x >= left && x < left + width)
            return segment.href;
        left += width;
    }
    return {};
}

} // namespace quillora
