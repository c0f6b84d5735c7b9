/*
 * Paints the about picture from shapes, gradients and text, with no image file behind it.
 * Coordinates are logical pixels, and the pixmap's device pixel ratio scales them to real ones.
 * Each layer covers those before it: sky, sheet, score ring, quill, then the texts, so the order
 * of the blocks decides what is visible.
 */
#include "web/ui/AboutPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quillora {

QPixmap AboutPicture(qreal dpr)
{
    const QSizeF size(AboutPictureWidth, AboutPictureHeight);
    QPixmap pixmap((size * dpr).toSize());
    // Must be set before the painter starts, so that everything below can use logical units. At
    // dpr 2 the pixmap has 626 x 546 real pixels, yet is still drawn on as 313 x 273.
    pixmap.setDevicePixelRatio(dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // Sky: the frame's blue fading into a pale teal.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x2F, 0x90, 0xB2));
    sky.setColorAt(1, QColor(0xD8, 0xF1, 0xF4));
    // A new pixmap has undefined content, so this fill has to come before the other layers.
    p.fillRect(QRectF(QPointF(0, 0), size), sky);

    // A sheet of paper with a headline and text lines.
    const QRectF sheet(34, 70, 180, 170);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow goes first, shifted by 4 and 5, so the sheet leaves only its right and bottom
    // edges showing.
    p.drawRoundedRect(sheet.translated(4, 5), 8, 8);
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 8, 8);
    p.setBrush(QColor(0x24, 0x36, 0x4F));
    p.drawRoundedRect(QRectF(sheet.left() + 16, sheet.top() + 18, 148, 14), 4, 4);
    p.drawRoundedRect(QRectF(sheet.left() + 16, sheet.top() + 38, 104, 14), 4, 4);
    p.setBrush(QColor(0xC9, 0xD3, 0xE0));
    // The bars start at y 142 and step by 17 to y 210; the last is shorter, like the end of a
    // paragraph.
    for (int i = 0; i < 5; ++i)
        p.drawRoundedRect(QRectF(sheet.left() + 16, sheet.top() + 72 + i * 17, i == 4 ? 86 : 148, 7), 3, 3);
    // Power words marked in green on the headline.
    p.setBrush(QColor(42, 188, 38));
    p.drawRoundedRect(QRectF(sheet.left() + 16, sheet.top() + 58, 52, 5), 2, 2);

    // The score ring: most of the circle in green, the rest grey, the score in the middle.
    const QRectF ring(196, 38, 92, 92);
    p.setBrush(Qt::white);
    // The 12 wide pen reaches 6 beyond the ring's rectangle, so the white disc is enlarged by 6 to
    // back its full width.
    p.drawEllipse(ring.adjusted(-6, -6, 6, 6));
    QPen track(QColor(0xE6, 0xE6, 0xE6), 12);
    p.setPen(track);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    QPen arc(QColor(42, 188, 38), 12, Qt::SolidLine, Qt::RoundCap);
    p.setPen(arc);
    // Qt counts arcs in sixteenths of a degree: 90 * 16 starts at twelve o'clock and a negative
    // span runs clockwise. 0.82 gives 4723 of 5760 units; it must agree with the "82" drawn below.
    p.drawArc(ring, 90 * 16, -int(0.82 * 360 * 16));
    QFont score(QStringLiteral("DejaVu Sans"));
    score.setPixelSize(30);
    score.setBold(true);
    p.setFont(score);
    p.setPen(QColor(0x24, 0x36, 0x4F));
    p.drawText(ring, Qt::AlignCenter, QStringLiteral("82"));

    // The quill, leaning over the sheet, its nib on the headline.
    QPainterPath feather;
    feather.moveTo(150, 132);
    feather.cubicTo(190, 120, 262, 150, 286, 236);
    feather.cubicTo(246, 204, 196, 172, 150, 132);
    QLinearGradient vane(150, 132, 286, 236);
    vane.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    vane.setColorAt(1, QColor(0xBB, 0xDE, 0xFA));
    p.setPen(QPen(QColor(0x1F, 0x3F, 0x66), 2));
    p.setBrush(vane);
    p.drawPath(feather);
    p.setPen(QPen(QColor(0x1F, 0x3F, 0x66), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(138, 122), QPointF(276, 224));
    for (int i = 1; i < 7; ++i) {
        // Steps 1 to 6 of 7 leave both shaft ends bare. 138 and 102 are the shaft's width and
        // height, so they change together with its end points.
        const qreal t = i / 7.0;
        const QPointF onShaft(138 + t * 138, 122 + t * 102);
        p.setPen(QPen(QColor(0x74, 0xBD, 0xF4), 1.2));
        p.drawLine(onShaft, onShaft + QPointF(14 - t * 4, -10 + t * 2));
    }
    QPainterPath nib;
    nib.moveTo(138, 122);
    nib.lineTo(126, 104);
    nib.lineTo(144, 116);
    nib.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x3F, 0x66));
    p.drawPath(nib);

    // The program's name along the bottom.
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(26);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(0x1F, 0x3F, 0x66));
    p.drawText(QRectF(0, 236, size.width() - 18, 34), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Quillora"));
    QFont motto(QStringLiteral("DejaVu Sans"));
    motto.setPixelSize(11);
    p.setFont(motto);
    p.setPen(Qt::white);
    p.drawText(QRectF(16, 12, size.width() - 32, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Headlines that get read"));
    return pixmap;
}

} // namespace quillora
