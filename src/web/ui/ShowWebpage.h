#pragma once
// Opening web pages in the desktop's browser, through the UserInteraction seam.

#include <QString>

namespace quillora {

// Opens curl, an address the program built itself, in the browser; an empty one is ignored.
// Returns true when a browser was started for it.
bool ShowWebpage(const QString &curl);

// Opens curl, an address from outside the program (the welcome answer), only when it begins with
// "http://" or "https://"; anything else is ignored.
void ShowOutsideWebpage(const QString &curl);

} // namespace quillora
