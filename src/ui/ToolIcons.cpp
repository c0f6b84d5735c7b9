/*
 * Draws toolbar pictures in code and packs them into icons, or takes the desktop theme's icon when
 * it has one. DrawnToolIcon picks an outline colour that shows on the toolbar, then has Picture
 * make a normal and a disabled pixmap for each size. Picture scales the painter so that Paint can
 * use one 64-unit grid for them all.
 */
#include "ui/ToolIcons.h"

#include "ui/SchemeColours.h"

#include <QGuiApplication>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>

namespace quillora {
namespace {

// Pixel sizes rendered separately, so QIcon can pick a close match instead of stretching one
// bitmap.
constexpr int kSizes[] = {16, 24, 32, 48, 64};

// Draws the picture into a square of side 64 (the painter is scaled to the pixmap).
void Paint(QPainter &p, ToolPicture picture, bool enabled, const QColor &outline)
{
    // When disabled, the requested colour is ignored and one grey is used, so a new picture gets
    // its paler form by taking its colours from here.
    const auto colour = [enabled](int r, int g, int b) { return enabled ? QColor(r, g, b) : QColor(180, 186, 196); };
    const QColor outlineColour = enabled ? outline : QColor(180, 186, 196);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    switch (picture) {
    case ToolPicture::Exit: {
        // A door with an arrow leaving it.
        p.setPen(QPen(outlineColour, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The frame is left open on the right, where the arrow passes through.
        p.drawPolyline(QPolygonF({{34, 12}, {14, 12}, {14, 52}, {34, 52}}));
        p.setPen(QPen(colour(0xD0, 0x3B, 0x3B), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(26, 32), QPointF(54, 32));
        p.drawPolyline(QPolygonF({{44, 21}, {55, 32}, {44, 43}}));
        break;
    }
    case ToolPicture::About:
    case ToolPicture::Help: {
        // A disc with "i" or "?".
        const bool about = picture == ToolPicture::About;
        p.setPen(Qt::NoPen);
        p.setBrush(about ? colour(0x2E, 0x6F, 0xB7) : colour(0x2A, 0x9D, 0x5C));
        p.drawEllipse(QRectF(6, 6, 52, 52));
        font.setPixelSize(38);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(6, 6, 52, 52), Qt::AlignCenter, about ? QStringLiteral("i") : QStringLiteral("?"));
        break;
    }
    case ToolPicture::PowerWords: {
        // A page of lines with a lightning bolt.
        p.setPen(QPen(colour(0x45, 0x55, 0x6B), 3));
        p.setBrush(enabled ? QColor(Qt::white) : QColor(236, 238, 242));
        p.drawRoundedRect(QRectF(10, 6, 38, 52), 4, 4);
        // Four text lines, at y = 18, 26, 34 and 42, kept short on the right to leave room for the
        // bolt.
        for (int y = 18; y <= 42; y += 8)
            p.drawLine(QPointF(17, y), QPointF(33, y));
        // The bolt comes after the page because it overlaps the page's right edge and must cover
        // it.
        p.setPen(QPen(colour(0x9A, 0x6B, 0x00), 2));
        p.setBrush(colour(0xF2, 0xB7, 0x05));
        p.drawPolygon(QPolygonF({{44, 22}, {32, 42}, {41, 42}, {36, 60}, {54, 36}, {45, 36}, {50, 22}}));
        break;
    }
    case ToolPicture::Stop: {
        // A stop sign: a red octagon with a white bar.
        QPolygonF octagon;
        // Starting at 22.5 degrees gives flat sides at top and bottom; the first corner is near
        // (56.9, 42.3).
        for (int i = 0; i < 8; ++i) {
            const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
            octagon << QPointF(32 + 27 * std::cos(a), 32 + 27 * std::sin(a));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(colour(0xC6, 0x28, 0x28));
        p.drawPolygon(octagon);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(17, 27, 30, 10), 2, 2);
        break;
    }
    }
}

QPixmap Picture(ToolPicture picture, int size, bool enabled, const QColor &outline)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Pen widths shrink along with the shapes: at size 16 the factor is 0.25, so a pen of 5 covers
    // 1.25 pixels.
    p.scale(size / 64.0, size / 64.0);
    Paint(p, picture, enabled, outline);
    return pixmap;
}

} // namespace

QIcon DrawnToolIcon(ToolPicture picture)
{
    // The door's outline is drawn straight on the toolbar, which takes the palette's base colour.
    const QColor outline =
        ReadableOn(QColor(0x45, 0x55, 0x6B), QGuiApplication::palette().color(QPalette::Base), GraphicContrast);
    QIcon icon;
    // The colours are fixed in the pixmaps here, so after a palette change the icon has to be made
    // again to get a new outline.
    for (int size : kSizes) {
        icon.addPixmap(Picture(picture, size, true, outline), QIcon::Normal);
        icon.addPixmap(Picture(picture, size, false, outline), QIcon::Disabled);
    }
    return icon;
}

QIcon ThemedToolIcon(const char *themeName, ToolPicture fallback)
{
    const QString name = QString::fromLatin1(themeName);
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : DrawnToolIcon(fallback);
}

} // namespace quillora
