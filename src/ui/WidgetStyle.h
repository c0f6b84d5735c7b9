#pragma once
// The fonts and the button every window builds its controls with.

#include <QFont>
#include <QString>

class QPushButton;
class QWidget;

namespace quillora {

// The buttons' "Verdana 11", read as 11 points at 96 dpi.
inline constexpr int VerdanaPixels = 14;

// Verdana (DejaVu Sans where it is missing) at a pixel size.
QFont VerdanaFont(int pixels = VerdanaPixels, bool bold = false);
// Arial (Liberation Sans or DejaVu Sans where it is missing) at a pixel size.
QFont ArialFont(int pixels, bool bold = false);

// A push button of a fixed size in the Verdana font that is no default button.
QPushButton *MakeButton(const QString &name, const QString &text, int width, int height, QWidget *parent);

} // namespace quillora
