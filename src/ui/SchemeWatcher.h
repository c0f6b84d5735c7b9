#pragma once
// Keeps a widget's palette-derived colours current: the desktop may switch between a light and a
// dark scheme while the program runs.

#include <functional>

class QWidget;

namespace quillora {

// Calls apply now and again each time the application's palette changes, for as long as owner
// lives. apply sets the owner's style sheets and colours from the current palette.
void FollowColourScheme(QWidget *owner, std::function<void()> apply);

} // namespace quillora
