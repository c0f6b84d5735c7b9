#pragma once
// Placing a secondary window over its parent.

#include <QWidget>

namespace quillora {

// Moves window so that it is centred over parent: left = parent left + parent width / 2 - own
// width / 2, top likewise, integer halves. Nothing happens without a parent.
inline void CentreOver(QWidget *window, const QWidget *parent)
{
    if (!parent)
        return;
    const QRect p = parent->geometry();
    window->move(p.left() + p.width() / 2 - window->width() / 2, p.top() + p.height() / 2 - window->height() / 2);
}

} // namespace quillora
