#pragma once
// The titles table's appearance: the light look's colours under a light palette, counterparts taken
// from the palette under a dark one.

#include <QColor>
#include <QPalette>
#include <QRgb>

namespace quillora {

struct GridColours {
    QColor headingFill, headingFont, selectedHeadingFill;
    QColor rowFill, alternateRowFill;
    QColor selectedFill, selectedFont, focusedFill, focusedFont;
    QColor gridLine;
};

// The table's colours for a palette.
GridColours GridColoursFor(const QPalette &palette);

// What a cell's own fill shows under the palette: the palette's white stands for the table's plain
// fill and its gray for the fill of an edited row, each its dark counterpart under a dark palette;
// every other fill (a score band) is shown as it is.
QColor ShownCellFill(QRgb own, const QPalette &palette);

} // namespace quillora
