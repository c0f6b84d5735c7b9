#pragma once
// The measures and colours shared by the score ring and the sentiment face, which are drawn in
// the same 120 x 120 box.

#include "titles/TitleStats.h"
#include "ui/Palette.h"
#include "ui/SchemeColours.h"

#include <QColor>
#include <QPalette>
#include <QRectF>
#include <QString>

namespace quillora::gauge {

inline constexpr int BoxSize = 120;
// Aligned shapes fill the box less this inner margin.
inline constexpr int Padding = 5;
// The inner disc of a ring and the surface of the face are inset this much in the outer disc.
inline constexpr int RingWidth = 8;

inline const QColor OuterDisc{0x6B, 0x6B, 0x6B};
inline const QColor InitialSector{0x7C, 0xC5, 0x76};
inline const QColor Surface{0xF4, 0xF3, 0xF3};
inline const QColor FaceAtRest{0xE5, 0xDD, 0x78};
inline const QColor Ink{0x6B, 0x6B, 0x6B};

// The neutral colours of a ring or face drawn on a background: the fixed colours above on a light
// one; on a dark one a surface and a disc taken from it and an ink that reads on the surface.
struct GaugeLook {
    QColor disc, surface, ink;
};
inline GaugeLook GaugeLookFor(const QPalette &palette)
{
    if (!IsDarkScheme(palette))
        return {OuterDisc, Surface, Ink};
    const QColor background = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const QColor surface = Mix(background, palette.color(QPalette::Base), 0.6);
    return {Mix(background, text, 0.3), surface, ReadableOn(Mix(text, surface, 0.2), surface)};
}

// The area aligned shapes fill, less margins left, top, right and bottom.
inline QRectF Area(double left = 0, double top = 0, double right = 0, double bottom = 0)
{
    return QRectF(Padding + left, Padding + top, BoxSize - 2 * Padding - left - right,
                  BoxSize - 2 * Padding - top - bottom);
}

// The palette colour of a ring or face colour.
inline QColor ColourOf(StatsColour c)
{
    switch (c) {
    case StatsColour::DarkRed:
        return QColor(myDarkRed);
    case StatsColour::LightRed:
        return QColor(myLightRed);
    case StatsColour::Yellow:
        return QColor(myYellow);
    case StatsColour::LightGreen:
        return QColor(myLightGreen);
    case StatsColour::DarkGreen:
        return QColor(myDarkGreen);
    case StatsColour::DarkGray:
        return QColor(myDarkGray);
    case StatsColour::FaceAtRest:
        break;
    }
    return FaceAtRest;
}

// The text colour of the window's labels on a background: Ink on a light one, darkened just
// enough to read where the background is the darker column shade.
inline QColor InkOn(const QPalette &palette)
{
    const QColor background = palette.color(QPalette::Window);
    if (!IsDarkScheme(palette))
        return ReadableOn(Ink, background);
    return ReadableOn(Mix(palette.color(QPalette::WindowText), background, 0.2), background);
}

// The fills of the window's columns, alternating from the first: #EFEFEF and #E6E6E6 on a light
// palette, two shades of the window colour on a dark one.
inline QColor ColumnFill(const QPalette &palette, int index)
{
    const bool first = index % 2 == 0;
    if (!IsDarkScheme(palette))
        return first ? QColor(0xEF, 0xEF, 0xEF) : QColor(0xE6, 0xE6, 0xE6);
    return Mix(palette.color(QPalette::Window), palette.color(QPalette::WindowText), first ? 0.07 : 0.03);
}

// The word a screen reader says for a ring's band.
inline QString BandName(StatsColour c)
{
    switch (c) {
    case StatsColour::DarkRed:
        return QStringLiteral("low");
    case StatsColour::LightRed:
        return QStringLiteral("fairly low");
    case StatsColour::Yellow:
        return QStringLiteral("average");
    case StatsColour::LightGreen:
        return QStringLiteral("above average");
    case StatsColour::DarkGreen:
        return QStringLiteral("good");
    case StatsColour::DarkGray:
    case StatsColour::FaceAtRest:
        break;
    }
    return QString();
}

} // namespace quillora::gauge
