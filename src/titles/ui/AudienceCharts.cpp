/*
 * Draws the two charts of fitted results with QPainter. Each widget keeps its own copy of the data
 * it is given, asks for a repaint, and works out its whole scale again in paintEvent from that
 * data and the current size. Nothing about the layout is cached, so resizing or new data needs no
 * further step. Without data both show a short notice instead of a plot.
 */
#include "titles/ui/AudienceCharts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillora {
namespace {

// Pixels; RowHeight is the tallest an effects row gets and also the height of the axis label line.
constexpr int RowHeight = 18;
constexpr int Margin = 8;
constexpr int NameWidth = 150;

} // namespace

EffectsChart::EffectsChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EffectsChart"));
    setAccessibleName(QStringLiteral("Feature effects"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Keeps the varying features in the order given and builds the accessible description from the
// same ones, so that a screen reader hears what the chart shows.
void EffectsChart::setEffects(const std::vector<FeatureEffect> &effects)
{
    effects_.clear();
    QStringList described;
    for (const FeatureEffect &e : effects) {
        if (e.constant)
            continue;
        effects_.push_back(e);
        described << QStringLiteral("%1 %2")
                         .arg(QString::fromUtf8(e.name.data(), qsizetype(e.name.size())))
                         .arg(e.oddsRatio, 0, 'f', 2);
    }
    setAccessibleDescription(QStringLiteral("Odds ratio per standard deviation: ") +
                             described.join(QStringLiteral(", ")));
    // sizeHint depends on the number of effects, so the layout has to be told that it may have
    // changed.
    updateGeometry();
    update();
}

QSize EffectsChart::sizeHint() const
{
    // Room for at least six rows plus the axis line: ten effects give 16 + 180 + 18 = 214 pixels,
    // while none to six give 142.
    return {NameWidth + 320, Margin * 2 + RowHeight * int(std::max<std::size_t>(effects_.size(), 6)) + RowHeight};
}

QSize EffectsChart::minimumSizeHint() const
{
    return {NameWidth + 160, Margin * 2 + RowHeight * 4};
}

void EffectsChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    p.setPen(pal.color(QPalette::Text));
    if (effects_.empty()) {
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("No history fitted yet"));
        return;
    }
    // The scale: log odds ratios, symmetric around 1, wide enough for every interval.
    double span = 0.05;
    // Logarithms put halving and doubling equally far from 1. An interval of 0.5 to 1.5 gives a
    // span of 0.693, so the axis runs from 0.50 to 2.00. The starting 0.05 keeps the span above
    // zero when every ratio is 1, as x divides by it. The interval ends must be positive for the
    // logarithm to be finite.
    for (const FeatureEffect &e : effects_)
        span = std::max({span, std::abs(std::log(e.low)), std::abs(std::log(e.high))});
    const int left = NameWidth + Margin, right = width() - Margin;
    // Maps a ratio to a pixel: 1 falls in the middle, exp(-span) on left and exp(span) on right.
    const auto x = [&](double ratio) { return left + (right - left) * (0.5 + std::log(ratio) / (2 * span)); };
    const int rows = int(effects_.size());
    // Rows shrink from 18 pixels to no less than 10 as the widget gets lower: at height 160 ten
    // rows get (160 - 16 - 18) / 10 = 12 each.
    const int rowHeight = std::max(10, std::min(RowHeight, (height() - 2 * Margin - RowHeight) / std::max(rows, 1)));
    const int top = Margin;
    p.setPen(QPen(pal.color(QPalette::Mid), 1, Qt::DashLine));
    p.drawLine(QPointF(x(1), top), QPointF(x(1), top + rows * rowHeight));
    const QColor up = pal.color(QPalette::Highlight);
    const QColor down = pal.color(QPalette::Link);
    for (int i = 0; i < rows; ++i) {
        const FeatureEffect &e = effects_[std::size_t(i)];
        const int y = top + i * rowHeight;
        p.setPen(pal.color(QPalette::Text));
        p.drawText(QRect(0, y, NameWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(e.name.data(), qsizetype(e.name.size())));
        // The bar grows from the line at 1 towards the ratio. Taking the smaller and larger x
        // keeps the rectangle's width positive for ratios below 1 as well.
        const QRectF bar = QRectF(QPointF(std::min(x(1), x(e.oddsRatio)), y + rowHeight * 0.25),
                                  QPointF(std::max(x(1), x(e.oddsRatio)), y + rowHeight * 0.75));
        p.fillRect(bar, e.oddsRatio >= 1 ? up : down);
        p.setPen(QPen(pal.color(QPalette::Text), 1));
        const double mid = y + rowHeight / 2.0;
        // The interval is drawn after the bar so that it stays visible on top of it, with a small
        // cap at each end.
        p.drawLine(QPointF(x(e.low), mid), QPointF(x(e.high), mid));
        p.drawLine(QPointF(x(e.low), mid - 3), QPointF(x(e.low), mid + 3));
        p.drawLine(QPointF(x(e.high), mid - 3), QPointF(x(e.high), mid + 3));
    }
    p.setPen(pal.color(QPalette::Text));
    const int axis = top + rows * rowHeight + 2;
    // The ends of the axis are labelled with the span turned back into ratios.
    p.drawText(QRect(left, axis, right - left, RowHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(std::exp(-span), 'f', 2));
    p.drawText(QRect(left, axis, right - left, RowHeight), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("1"));
    p.drawText(QRect(left, axis, right - left, RowHeight), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(std::exp(span), 'f', 2));
}

RateScatter::RateScatter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RateScatter"));
    setAccessibleName(QStringLiteral("Predicted against observed rate"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 160);
}

void RateScatter::setPoints(std::vector<std::pair<double, double>> points)
{
    if (points.size() > MaxPoints) {
        std::vector<std::pair<double, double>> spread;
        // Takes evenly spaced points, not the first ones: of 10000, the indices are 0, 2, 5, 7 and
        // so on up to 9997. As k stays below MaxPoints, the index stays below points.size().
        for (std::size_t k = 0; k < MaxPoints; ++k)
            spread.push_back(points[k * points.size() / MaxPoints]);
        points = std::move(spread);
    }
    points_ = std::move(points);
    setAccessibleDescription(QStringLiteral("%1 titles").arg(points_.size()));
    update();
}

QSize RateScatter::sizeHint() const
{
    return {320, 260};
}

void RateScatter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    const QFontMetrics fm(font());
    // The left edge leaves room for a label of the form 0.000, and the bottom for two text lines:
    // the axis maximum and the caption.
    const int left = Margin + fm.horizontalAdvance(QStringLiteral("0.000")) + 4;
    const int bottom = height() - Margin - fm.height() * 2;
    const QRect plot(left, Margin, width() - left - Margin, bottom - Margin);
    p.setPen(pal.color(QPalette::Text));
    p.drawRect(plot);
    p.drawText(QRect(plot.left(), bottom + fm.height(), plot.width(), fm.height()), Qt::AlignHCenter,
               QStringLiteral("predicted rate (out of fold)"));
    if (points_.empty()) {
        p.drawText(plot, Qt::AlignCenter, QStringLiteral("No history fitted yet"));
        return;
    }
    // Both axes share one maximum, which makes the diagonal the line where prediction and
    // observation agree.
    double top = 0;
    for (const auto &[predicted, observed] : points_)
        top = std::max({top, predicted, observed});
    // The 5 % headroom keeps the largest point off the frame: 0.2 gives a maximum of 0.21. When
    // all rates are zero the maximum becomes 1, since the mapping below divides by it.
    top = top > 0 ? top * 1.05 : 1;
    p.drawText(QRect(0, plot.top(), left - 4, fm.height()), Qt::AlignRight, QString::number(top, 'f', 3));
    p.drawText(QRect(0, plot.bottom() - fm.height(), left - 4, fm.height()), Qt::AlignRight, QStringLiteral("0"));
    p.drawText(QRect(plot.left(), bottom, plot.width(), fm.height()), Qt::AlignRight, QString::number(top, 'f', 3));
    const auto at = [&](double px, double py) {
        // Widget y grows downwards, so the observed rate is subtracted from the bottom edge.
        return QPointF(plot.left() + plot.width() * px / top, plot.bottom() - plot.height() * py / top);
    };
    p.setPen(QPen(pal.color(QPalette::Mid), 1, Qt::DashLine));
    p.drawLine(at(0, 0), at(top, top));
    QColor dot = pal.color(QPalette::Highlight);
    // Translucent dots add up where they overlap, which shows how dense the points are.
    dot.setAlpha(110);
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    for (const auto &[predicted, observed] : points_)
        p.drawEllipse(at(predicted, observed), 2.0, 2.0);
}

} // namespace quillora
