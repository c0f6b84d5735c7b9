#pragma once
// Colours that follow the user's colour scheme: the light look's colours under a light palette,
// counterparts derived from the palette under a dark one, and the contrast rules that pair a text
// colour with the fill it is drawn on.

#include <QColor>
#include <QPalette>

namespace quillora {

// The contrast that body text needs on its fill (relative luminances, 1 to 21).
inline constexpr double TextContrast = 4.5;
// The contrast that pictures, frames and large numbers need on their background.
inline constexpr double GraphicContrast = 3.0;

// The relative luminance of a colour, 0 (black) to 1 (white), as the sRGB standard weighs it.
double RelativeLuminance(const QColor &colour);
// The contrast ratio of two colours, 1 (same luminance) to 21 (black on white); alpha is ignored.
double ContrastRatio(const QColor &a, const QColor &b);

// True when the palette draws light text on dark windows.
bool IsDarkScheme(const QPalette &palette);

// a moved towards b by the share t (0 gives a, 1 gives b), opaque.
QColor Mix(const QColor &a, const QColor &b, double t);

// Black or white, whichever reads better on the fill.
QColor TextOn(const QColor &fill);

// The wanted colour when it has the ratio's contrast on the fill; otherwise the wanted colour moved
// towards black or white (whichever the fill pairs with) just far enough to have it.
QColor ReadableOn(const QColor &wanted, const QColor &fill, double ratio = TextContrast);

// light under a light palette; under a dark one, dark.
inline QColor SchemeColour(const QPalette &palette, const QColor &light, const QColor &dark)
{
    return IsDarkScheme(palette) ? dark : light;
}

} // namespace quillora
