/*
 * Centres one window over another using their frame rectangles.
 */
#include "ui/WindowPlacement.h"

#include <QRect>
#include <QWidget>

namespace quillora {

void CenterOnWindow(QWidget &window, const QWidget *over)
{
    if (!over)
        return;
    const QRect main = over->frameGeometry();
    const QRect own = window.frameGeometry();
    // Left 100, width 800, own width 300: 100 + 400 - 150 = 350.
    window.move(main.left() + main.width() / 2 - own.width() / 2, main.top() + main.height() / 2 - own.height() / 2);
}

} // namespace quillora
