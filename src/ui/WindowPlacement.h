#pragma once
// Where a secondary window is shown.

class QWidget;

namespace quillora {

// Moves window so that its frame is centred on the frame of over (left = over's left + over's
// width div 2 - own width div 2, top likewise); does nothing when over is null.
void CenterOnWindow(QWidget &window, const QWidget *over);

} // namespace quillora
