// The program's other windows: each is created once, when the main window is built, and shown
// again on every request; the main window's requests are connected to them here.

#include "app/ui/MainFrm.h"

namespace quillora {

void TMainForm::CreateSecondaryWindows()
{
    // Multiple-input dialog and title statistics window.

    // Power words window and its add-words dialog.

    // Title editor with its word panels.

    // Web services: welcome page, version check, help and about.
}

} // namespace quillora
