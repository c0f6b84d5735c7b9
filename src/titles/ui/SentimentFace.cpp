#include "titles/ui/SentimentFace.h"

#include "titles/ui/GaugeShapes.h"

#include <QPainter>

namespace quillora {
namespace {

constexpr double EyeWidth = 20;
constexpr double EyeHeight = 25;
constexpr double EyeSideMargin = 40;
constexpr double EyeBottomMargin = 42;
const QRectF StraightMouth(30, 69, 63, 11);
constexpr int HalfTurn = 180 * 16; // Qt angles: sixteenths of a degree, counter-clockwise

// An eye centred in the area left by a margin on its inner side and at the bottom.
QRectF Eye(bool left)
{
    const QRectF area =
        left ? gauge::Area(0, 0, EyeSideMargin, EyeBottomMargin) : gauge::Area(EyeSideMargin, 0, 0, EyeBottomMargin);
    return QRectF(area.center().x() - EyeWidth / 2, area.center().y() - EyeHeight / 2, EyeWidth, EyeHeight);
}

} // namespace

SentimentFace::SentimentFace(QWidget *parent) : QWidget(parent)
{
    setFixedSize(gauge::BoxSize, gauge::BoxSize);
    setState(state_);
}

QSize SentimentFace::sizeHint() const
{
    return {gauge::BoxSize, gauge::BoxSize};
}

QColor SentimentFace::colour() const
{
    return gauge::ColourOf(state_.colour);
}

void SentimentFace::setState(const FaceState &state)
{
    state_ = state;
    // A screen reader hears the mood the face shows.
    const char *mood = state.mood == FaceMood::Positive   ? "positive"
                       : state.mood == FaceMood::Negative ? "negative"
                                                          : "neutral";
    setAccessibleName(QStringLiteral("Sentiment face, ") + QString::fromLatin1(mood));
    update();
}

void SentimentFace::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor ink = colour();
    const QColor surface = gauge::GaugeLookFor(palette()).surface;
    const QRectF body = gauge::Area();
    p.setBrush(ink);
    p.drawEllipse(body);
    p.setBrush(surface);
    p.drawEllipse(body.adjusted(gauge::RingWidth, gauge::RingWidth, -gauge::RingWidth, -gauge::RingWidth));
    p.setBrush(ink);
    p.drawEllipse(Eye(true));
    p.drawEllipse(Eye(false));
    switch (state_.mood) {
    case FaceMood::Neutral:
        p.drawRect(StraightMouth);
        break;
    case FaceMood::Positive:
        // The lower halves of two ellipses, the inner one in the surface colour: a "U".
        p.drawPie(gauge::Area(20, 0, 20, 20), 0, -HalfTurn);
        p.setBrush(surface);
        p.drawPie(gauge::Area(25, 0, 25, 40), 0, -HalfTurn);
        break;
    case FaceMood::Negative:
        // The upper halves likewise: an arch.
        p.drawPie(gauge::Area(22, 50, 22, 0), 0, HalfTurn);
        p.setBrush(surface);
        p.drawPie(gauge::Area(32, 60, 32, 0), 0, HalfTurn);
        break;
    }
}

} // namespace quillora
