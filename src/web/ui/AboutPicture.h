#pragma once
// The about window's picture, drawn by the program: a quill writing a headline over a score ring.

#include <QPixmap>

namespace quillora {

inline constexpr int AboutPictureWidth = 313;
inline constexpr int AboutPictureHeight = 273;

// The picture at AboutPictureWidth x AboutPictureHeight logical pixels for device pixel ratio dpr.
QPixmap AboutPicture(qreal dpr);

} // namespace quillora
