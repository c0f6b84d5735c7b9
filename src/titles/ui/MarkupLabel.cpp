/*
 * Paints a title from its markup by hand. The parsed runs become one plain string plus bold
 * ranges, which a text layout wraps to the widget's width and draws. Both setters store their
 * value and request a repaint, so parsing and layout happen anew at each paint.
 */
#include "titles/ui/MarkupLabel.h"

#include "titles/ui/BoldMarkup.h"

#include <QPainter>
#include <QTextLayout>

namespace quillora {

MarkupLabel::MarkupLabel(QWidget *parent) : QWidget(parent), colour_(palette().color(QPalette::WindowText)) {}

void MarkupLabel::setMarkup(const QString &markup)
{
    markup_ = markup;
    setAccessibleName(shownText());
    update();
}

QString MarkupLabel::shownText() const
{
    return BoldMarkupShownText(markup_);
}

void MarkupLabel::setTextColour(const QColor &colour)
{
    colour_ = colour;
    update();
}

void MarkupLabel::paintEvent(QPaintEvent *)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const MarkupRun &run : ParseBoldMarkup(markup_)) {
        // The range is added before its text, so the current length is its start: "A <b>big</b>
        // day" gives start 2, length 3.
        if (run.bold)
            formats.append({int(text.size()), int(run.text.size()), bold});
        text += run.text;
    }
    // Control codes are drawn as spaces, so a title holding a TAB or another code stays on its
    // lines.
    for (QChar &c : text)
        if (c.unicode() < 32)
            c = u' ';
    QTextLayout layout(text, font());
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    QPainter p(this);
    p.setPen(colour_);
    p.setClipRect(rect());
    // Text taller than the label starts at 0 and loses its bottom lines, not its first: height 40
    // with y 60 gives 0, height 100 gives 20.
    layout.draw(&p, QPointF(0, std::max<qreal>(0, (height() - y) / 2)));
}

} // namespace quillora
