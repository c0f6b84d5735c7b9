/*
 * Lets tests run widgets under a dark colour scheme and measure how well text stands out in a
 * picture of them. A palette is put in force for a scope and the previous one comes back at its
 * end; MeasureInk() then finds the fill and the best contrasting colour in an area.
 */
#include "support/ColourSchemes.h"

#include "ui/SchemeColours.h"

#include <QApplication>
#include <QHash>

namespace quillora::test {

QPalette DarkPalette()
{
    const QColor window(0x31, 0x36, 0x3B);
    const QColor text(0xEF, 0xF0, 0xF1);
    const QColor base(0x23, 0x26, 0x29);
    QPalette p(window);
    // Active and Inactive get the same colours, so the look does not depend on focus. Disabled
    // keeps what QPalette derived from the window colour, except for the three text roles set
    // below.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, QColor(0xFF, 0xFF, 0xFF));
        p.setColor(group, QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
        p.setColor(group, QPalette::HighlightedText, text);
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Link, QColor(0x1D, 0x99, 0xF3));
        p.setColor(group, QPalette::LinkVisited, QColor(0x9B, 0x59, 0xB6));
        p.setColor(group, QPalette::PlaceholderText, QColor(0xA1, 0xA9, 0xB1));
        p.setColor(group, QPalette::Light, QColor(0x40, 0x46, 0x4C));
        p.setColor(group, QPalette::Midlight, QColor(0x36, 0x3B, 0x40));
        p.setColor(group, QPalette::Mid, QColor(0x24, 0x28, 0x2B));
        p.setColor(group, QPalette::Dark, QColor(0x1B, 0x1E, 0x20));
        p.setColor(group, QPalette::Shadow, QColor(0x0E, 0x0F, 0x10));
    }
    const QColor disabled(0x6E, 0x71, 0x75);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return p;
}

// Saves the application's palette before replacing it, so nested scopes unwind correctly.
ScopedPalette::ScopedPalette(const QPalette &palette) : old_(QApplication::palette())
{
    QApplication::setPalette(palette);
}

ScopedPalette::~ScopedPalette()
{
    QApplication::setPalette(old_);
}

InkOnFill MeasureInk(const QImage &image, const QRect &area)
{
    // Clipped to the image so that pixel() stays in range; an area wholly outside returns the
    // default result.
    const QRect r = area & image.rect();
    InkOnFill result;
    if (r.isEmpty())
        return result;
    // Alpha is forced to opaque, so pixels differing just in alpha count as one colour.
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            result.fill = it.key();
        }
    // If no other colour qualifies, ink equals fill.
    result.ink = result.fill;
    // A colour of a few stray pixels (a corner, a frame's end) is no text.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() < 3)
            continue;
        const double c = ContrastRatio(QColor(result.fill), QColor(it.key()));
        if (c > result.contrast) {
            result.contrast = c;
            result.ink = it.key();
        }
    }
    return result;
}

} // namespace quillora::test
