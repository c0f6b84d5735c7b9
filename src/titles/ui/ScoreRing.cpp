/*
 * Draws a fixed-size score gauge by stacking filled shapes and then text over them. The setters
 * only store values; the sector and number setters request a repaint, while the number, caption
 * and band setters rebuild the name given to screen readers. The number's font is worked out again
 * at each paint from the current text.
 */
#include "titles/ui/ScoreRing.h"

#include "titles/ui/GaugeShapes.h"
#include "ui/WidgetStyle.h"

#include <QPainter>

namespace quillora {
namespace {

constexpr int CaptionTop = 74;
constexpr int CaptionPixels = 14;
constexpr int NumberPixels = 50;
constexpr int NumberBottomMargin = 20;
constexpr int SmallestNumberPixels = 12;
// The number keeps this much clear of the ring on either side.
constexpr int NumberSideMargin = 4;

} // namespace

ScoreRing::ScoreRing(QWidget *parent) : QWidget(parent), fill_(gauge::InitialSector)
{
    setFixedSize(gauge::BoxSize, gauge::BoxSize);
}

QSize ScoreRing::sizeHint() const
{
    return {gauge::BoxSize, gauge::BoxSize};
}

void ScoreRing::setSector(double sweepDegrees, const QColor &fill)
{
    sweep_ = sweepDegrees;
    fill_ = fill;
    update();
}

void ScoreRing::setNumber(const QString &text)
{
    number_ = text;
    updateAccessibleName();
    update();
}

// No repaint is needed: the caption goes only into the accessible name, and the painted word is
// fixed.
void ScoreRing::setCaption(const QString &caption)
{
    caption_ = caption;
    updateAccessibleName();
}

void ScoreRing::setBandName(const QString &band)
{
    band_ = band;
    updateAccessibleName();
}

void ScoreRing::updateAccessibleName()
{
    QString name = caption_;
    if (!number_.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + number_;
    if (!band_.isEmpty())
        name += QStringLiteral(", ") + band_;
    setAccessibleName(name);
}

int ScoreRing::numberRoom()
{
    return gauge::BoxSize - 2 * gauge::Padding - 2 * gauge::RingWidth - 2 * NumberSideMargin;
}

QFont ScoreRing::numberFont() const
{
    // A text that is no number ("Re-Analyzing...") is drawn smaller rather than cut by the ring.
    QFont font = ArialFont(NumberPixels, true);
    // Steps down a pixel at a time until the number fits; a text too wide even at the smallest
    // size keeps that size.
    for (int pixels = NumberPixels; pixels >= SmallestNumberPixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(number_) <= numberRoom())
            break;
    }
    return font;
}

void ScoreRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const gauge::GaugeLook look = gauge::GaugeLookFor(palette());
    const QRectF disc = gauge::Area();
    p.setBrush(look.disc);
    p.drawEllipse(disc);
    // A full turn is drawn as an ellipse; zero or less leaves only the grey disc.
    if (sweep_ >= 360) {
        p.setBrush(fill_);
        p.drawEllipse(disc);
    } else if (sweep_ > 0) {
        // The minus sign makes the sweep clockwise: 90 degrees becomes a span of -1440.
        p.setBrush(fill_);
        // Qt counts angles counter-clockwise in sixteenths of a degree.
        p.drawPie(disc, 0, -qRound(sweep_ * 16));
    }
    // Covers the middle of the disc and sector, so it must come after both and before the text.
    p.setBrush(look.surface);
    p.drawEllipse(disc.adjusted(gauge::RingWidth, gauge::RingWidth, -gauge::RingWidth, -gauge::RingWidth));

    p.setPen(look.ink);
    p.setFont(ArialFont(CaptionPixels));
    const QFontMetrics caption(p.font());
    p.drawText(QRectF(0, CaptionTop, width(), caption.height()), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("score"));
    p.setFont(numberFont());
    // Centring in a box shortened by 20 pixels lifts the number 10 pixels above the middle.
    p.drawText(QRectF(0, 0, width(), height() - NumberBottomMargin), Qt::AlignCenter, number_);
}

} // namespace quillora
