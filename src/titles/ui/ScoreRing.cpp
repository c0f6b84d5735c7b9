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
    update();
}

void ScoreRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF disc = gauge::Area();
    p.setBrush(gauge::OuterDisc);
    p.drawEllipse(disc);
    if (sweep_ >= 360) {
        p.setBrush(fill_);
        p.drawEllipse(disc);
    } else if (sweep_ > 0) {
        p.setBrush(fill_);
        // Qt counts angles counter-clockwise in sixteenths of a degree.
        p.drawPie(disc, 0, -qRound(sweep_ * 16));
    }
    p.setBrush(gauge::Surface);
    p.drawEllipse(disc.adjusted(gauge::RingWidth, gauge::RingWidth, -gauge::RingWidth, -gauge::RingWidth));

    p.setPen(gauge::Ink);
    p.setFont(ArialFont(CaptionPixels));
    const QFontMetrics caption(p.font());
    p.drawText(QRectF(0, CaptionTop, width(), caption.height()), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("score"));
    p.setFont(ArialFont(NumberPixels, true));
    p.drawText(QRectF(0, 0, width(), height() - NumberBottomMargin), Qt::AlignCenter, number_);
}

} // namespace quillora
