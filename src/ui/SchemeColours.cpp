/*
 * Computes luminance and contrast, and from them decides whether a palette is dark and which text
 * colour suits a fill. ReadableOn builds on the rest: it takes its target from TextOn, blends with
 * Mix and tests with ContrastRatio.
 */
#include "ui/SchemeColours.h"

#include <algorithm>
#include <cmath>

namespace quillora {
namespace {

double Linear(double channel)
{
    // Undoes the sRGB gamma curve, near-black values on its straight part: 0.5 gives about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The larger luminance goes on top, so argument order does not matter; black and white give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkScheme(const QPalette &palette)
{
    return RelativeLuminance(palette.color(QPalette::Window)) < RelativeLuminance(palette.color(QPalette::WindowText));
}

QColor Mix(const QColor &a, const QColor &b, double t)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    // Rounds to nearest: from 0 to 255 at t = 0.5 gives 127.5, hence 128.
    const auto channel = [t](int p, int q) { return std::clamp(int(std::lround(p + (q - p) * t)), 0, 255); };
    return QColor(channel(x.red(), y.red()), channel(x.green(), y.green()), channel(x.blue(), y.blue()));
}

QColor TextOn(const QColor &fill)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, fill) >= ContrastRatio(white, fill) ? black : white;
}

QColor ReadableOn(const QColor &wanted, const QColor &fill, double ratio)
{
    if (ContrastRatio(wanted, fill) >= ratio)
        return wanted.toRgb();
    const QColor end = TextOn(fill);
    // Sixteen steps of a halving search find the least move that reaches the ratio.
    double low = 0;
    // high is lowered only to shares that passed the test, so the result uses high, not low.
    double high = 1;
    for (int i = 0; i < 16; ++i) {
        const double mid = (low + high) / 2;
        if (ContrastRatio(Mix(wanted, end, mid), fill) >= ratio)
            high = mid;
        else
            low = mid;
    }
    return Mix(wanted, end, high);
}

} // namespace quillora
