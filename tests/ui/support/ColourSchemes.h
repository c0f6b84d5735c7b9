#pragma once
// The colour schemes the window tests and pictures run under, and a measure of how well the text
// in a part of a rendered window reads.

#include <QImage>
#include <QPalette>
#include <QRect>

class QWidget;

namespace quillora::test {

// A dark palette with the colours of KDE's Breeze Dark.
QPalette DarkPalette();

// Sets the application's palette while it lives and puts the old one back after.
class ScopedPalette {
public:
    explicit ScopedPalette(const QPalette &palette);
    ~ScopedPalette();
    ScopedPalette(const ScopedPalette &) = delete;
    ScopedPalette &operator=(const ScopedPalette &) = delete;

private:
    QPalette old_;
};

struct InkOnFill {
    QRgb fill = 0; // the colour most pixels of the area have
    QRgb ink = 0;  // the pixel that differs most from it in luminance
    double contrast = 1;
};
// The fill and ink of an area of an image (clipped to the image); contrast 1 for an empty area.
InkOnFill MeasureInk(const QImage &image, const QRect &area);

} // namespace quillora::test
