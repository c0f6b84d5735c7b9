#pragma once
// The measures and colours shared by the score ring and the sentiment face, which are drawn in
// the same 120 x 120 box.

#include "titles/TitleStats.h"
#include "ui/Palette.h"

#include <QColor>
#include <QRectF>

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

} // namespace quillora::gauge
