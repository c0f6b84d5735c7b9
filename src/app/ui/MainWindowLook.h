#pragma once
// The main window's look: its style sheet and the colours of its own texts and pictures, the
// light look's values under a light palette and counterparts taken from a dark palette.

#include <QColor>
#include <QPalette>
#include <QString>

namespace quillora {

struct MainWindowLook {
    QColor window; // the window behind the tabs
    QColor pane;   // tab pages, the toolbar, the selected tab
    QColor frame;  // borders of the pane, tabs, toolbar and status bar
    QColor tab, tabText, selectedTabText;
    QColor button, buttonFrame, buttonText;
    QColor hover, hoverFrame, pressed;
    QColor disabledText, disabledButton, disabledFrame;
    QColor edit, editText, focusFrame, editFocusFrame;
    QColor statusBar;
    QColor countText;   // "Chars: …" and "Words: …" on the pane
    QColor statusText;  // the status message on the status bar
    QColor logoInk;     // the program's name and nib on the toolbar
    QColor logoCaption; // "headline analyzer" under it
    QColor toolOutline; // the drawn toolbar pictures' outlines on the toolbar
};

// The look for a palette: the light look's fixed colours when the palette is light.
MainWindowLook MainLookFor(const QPalette &palette);

// The style sheet of the main window (tabs, buttons, boxes, tool buttons, the status bar).
QString MainStyleSheet(const MainWindowLook &look);
// The style sheet of the toolbar band.
QString ToolbarStyleSheet(const MainWindowLook &look);

} // namespace quillora
