/*
 * Chooses the table's colours by scheme: fixed values under a light palette, blends of the
 * palette's own colours under a dark one.
 */
#include "titles/ui/GridColours.h"

#include "ui/Palette.h"
#include "ui/SchemeColours.h"

namespace quillora {

GridColours GridColoursFor(const QPalette &palette)
{
    // The braces fill GridColours by position, so the ten values must stay in the order in which
    // its members are declared.
    if (!IsDarkScheme(palette))
        return {QColor::fromRgba(0xFFEEF2F9), QColor::fromRgba(0xFF454545), QColor::fromRgba(0xFFB0C4DE),
                QColor::fromRgba(0xFFF6F8FC), QColor::fromRgba(0xFFFFFFFE), QColor::fromRgba(0xFFBBDEFA),
                QColor::fromRgba(0xFF454545), QColor::fromRgba(0xFF74BDF4), QColor::fromRgba(0xFF454545),
                QColor::fromRgba(0xFFDDE3EE)};
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor button = palette.color(QPalette::Button);
    const QColor highlight = palette.color(QPalette::Highlight);
    GridColours c;
    c.headingFill = button;
    c.headingFont = ReadableOn(palette.color(QPalette::ButtonText), button);
    c.selectedHeadingFill = Mix(button, highlight, 0.4);
    c.rowFill = base;
    c.alternateRowFill = Mix(base, text, 0.04);
    c.selectedFill = Mix(base, highlight, 0.4);
    // Works from the fill set on the line before; the same holds for focusedFont, so the fills
    // must be assigned first.
    c.selectedFont = ReadableOn(text, c.selectedFill);
    c.focusedFill = Mix(base, highlight, 0.7);
    c.focusedFont = ReadableOn(text, c.focusedFill);
    c.gridLine = Mix(base, text, 0.18);
    return c;
}

QColor ShownCellFill(QRgb own, const QPalette &palette)
{
    if (!IsDarkScheme(palette))
        return QColor::fromRgba(own);
    const QColor base = palette.color(QPalette::Base);
    // The whole QRgb value must match, alpha included; a near-white falls through and is returned
    // unchanged.
    if (own == myWhite)
        return base;
    if (own == myGray)
        return Mix(base, palette.color(QPalette::Text), 0.22);
    return QColor::fromRgba(own);
}

} // namespace quillora
