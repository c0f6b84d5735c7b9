/*
 * Colours held as packed QRgb constants fixed at compile time; qRgb sets the alpha byte to 255,
 * and inline constexpr lets many source files include them without clashing definitions at link
 * time.
 */
#pragma once
// The program's colour palette: fully opaque colours, never changed.

#include <QRgb>

namespace quillora {

inline constexpr QRgb myLightRed = qRgb(246, 150, 150);
inline constexpr QRgb myDarkRed = qRgb(155, 14, 14);
inline constexpr QRgb myLightGreen = qRgb(120, 217, 117);
inline constexpr QRgb myDarkGreen = qRgb(42, 188, 38);
inline constexpr QRgb myYellow = qRgb(229, 221, 120);
inline constexpr QRgb myGray = qRgb(211, 211, 211);
inline constexpr QRgb myLightGray = qRgb(230, 230, 230);
inline constexpr QRgb myDarkGray = qRgb(107, 107, 107);
inline constexpr QRgb myWhite = qRgb(255, 255, 255);

} // namespace quillora
