/*
 * Turns a palette into a full set of main window colours, and that set into style sheet text.
 * MainLookFor builds the light look first and, for a dark palette, hands it to DarkLook, which
 * mixes palette colours and borrows a few light accents. The resulting MainWindowLook is a plain
 * value that MainStyleSheet and ToolbarStyleSheet write into numbered placeholders. Nothing is
 * cached here, so a changed palette needs a new look and both sheets built again.
 */
#include "app/ui/MainWindowLook.h"

#include "ui/SchemeColours.h"

namespace quillora {
namespace {

// A field added to MainWindowLook needs a value here and in DarkLook: a default QColor is invalid,
// and its name() comes out as black, #000000.
MainWindowLook LightLook()
{
    MainWindowLook l;
    l.window = QColor(0xF4F6FA);
    l.pane = QColor(Qt::white);
    l.frame = QColor(0xD5DBE6);
    l.tab = QColor(0xE8ECF3);
    l.tabText = QColor(0x454545);
    l.selectedTabText = QColor(0x1F3F66);
    l.button = QColor(0xFDFDFE);
    l.buttonFrame = QColor(0xB9C3D3);
    l.buttonText = QColor(0x24364F);
    l.hover = QColor(0xEAF2FC);
    l.hoverFrame = QColor(0x74BDF4);
    l.pressed = QColor(0xBBDEFA);
    l.disabledText = QColor(0xA0A7B2);
    l.disabledButton = QColor(0xF2F3F5);
    l.disabledFrame = QColor(0xD5D9E0);
    l.edit = QColor(Qt::white);
    l.editText = QColor(Qt::black);
    l.focusFrame = QColor(0x2F6DB5);
    l.editFocusFrame = QColor(0x74BDF4);
    l.statusBar = QColor(0xEEF2F9);
    l.countText = QColor(0x5A6B82);
    l.statusText = QColor(0x1F3F66);
    l.logoInk = QColor(36, 82, 140);
    l.logoCaption = QColor(107, 107, 107);
    l.toolOutline = QColor(0x45556B);
    return l;
}

// The dark look keeps the light look's accents where they read and takes every fill from the
// palette.
MainWindowLook DarkLook(const QPalette &p, const MainWindowLook &light)
{
    const QColor window = p.color(QPalette::Window);
    const QColor text = p.color(QPalette::WindowText);
    const QColor base = p.color(QPalette::Base);
    const QColor button = p.color(QPalette::Button);
    const QColor buttonText = p.color(QPalette::ButtonText);
    const QColor highlight = p.color(QPalette::Highlight);
    MainWindowLook d;
    d.window = window;
    d.pane = base;
    d.frame = Mix(window, text, 0.25);
    d.tab = Mix(window, text, 0.08);
    // ReadableOn takes the background as its second argument, so d.tab has to be set before this
    // line; d.pane and d.statusBar are likewise set before the texts that lie on them.
    d.tabText = ReadableOn(Mix(text, window, 0.15), d.tab);
    d.selectedTabText = ReadableOn(text, d.pane);
    d.button = button;
    d.buttonFrame = Mix(button, buttonText, 0.3);
    d.buttonText = ReadableOn(buttonText, button);
    d.hover = Mix(button, highlight, 0.25);
    d.hoverFrame = highlight;
    d.pressed = Mix(button, highlight, 0.45);
    d.disabledText = Mix(buttonText, button, 0.5);
    d.disabledButton = Mix(button, window, 0.5);
    d.disabledFrame = Mix(button, buttonText, 0.15);
    d.edit = base;
    d.editText = ReadableOn(p.color(QPalette::Text), base);
    d.focusFrame = ReadableOn(highlight, window, GraphicContrast);
    // The light look has two separate focus colours; here both are the same, so this copy must
    // follow the line above.
    d.editFocusFrame = d.focusFrame;
    d.statusBar = Mix(window, text, 0.05);
    d.countText = ReadableOn(Mix(text, base, 0.3), d.pane);
    d.statusText = ReadableOn(light.statusText, d.statusBar);
    d.logoInk = ReadableOn(light.logoInk, d.pane, GraphicContrast);
    d.logoCaption = ReadableOn(light.logoCaption, d.pane);
    d.toolOutline = ReadableOn(light.toolOutline, d.pane, GraphicContrast);
    return d;
}

} // namespace

MainWindowLook MainLookFor(const QPalette &palette)
{
    const MainWindowLook light = LightLook();
    // The light look is built in both cases because DarkLook starts four of its colours from it.
    return IsDarkScheme(palette) ? DarkLook(palette, light) : light;
}

// Each arg() call fills the lowest numbers still left in the text: the first takes %1 to %9, the
// second %10 to %18, the third %19 and %20. The argument order must therefore match the numbering;
// if %11 vanished from the rules, hoverFrame would land in %12 and the later colours would shift
// too. The focus rules follow the hover rules because, between equally specific rules, the later
// one wins.
QString MainStyleSheet(const MainWindowLook &l)
{
    // Each colour is named once; the rules read as the light look's style sheet.
    return QStringLiteral(
               "QMainWindow { background: %1; }"
               "QTabWidget::pane { border: 1px solid %2; background: %3; top: -1px; }"
               "QTabBar::tab { height: 30px; padding: 0px 18px; border: 1px solid %2; border-bottom: none;"
               " background: %4; color: %5; margin-right: 2px; border-top-left-radius: 4px;"
               " border-top-right-radius: 4px; }"
               "QTabBar::tab:selected { background: %3; color: %6; }"
               "QPushButton { background: %7; border: 1px solid %8; border-radius: 4px; color: %9;"
               " padding: 0px 2px; }"
               "QPushButton:hover { background: %10; border-color: %11; }"
               "QPushButton:pressed { background: %12; }"
               "QPushButton:disabled { color: %13; background: %14; border-color: %15; }"
               "QLineEdit { border: 1px solid %8; border-radius: 4px; padding: 0px 6px; background: %16; color: %17; }"
               "QPushButton:focus { border: 2px solid %18; }"
               "QLineEdit:focus { border-color: %19; }"
               "QToolButton { border: 1px solid transparent; border-radius: 6px; }"
               "QToolButton:hover { background: %10; border-color: %12; }"
               "QToolButton:disabled { background: transparent; }"
               "QToolButton:focus { border-color: %18; }"
               "QMessageBox QPushButton { min-width: 72px; min-height: 24px; padding: 0px 8px; }"
               "QStatusBar { background: %20; border-top: 1px solid %2; }"
               "QStatusBar::item { border: none; }")
        .arg(l.window.name(), l.frame.name(), l.pane.name(), l.tab.name(), l.tabText.name(), l.selectedTabText.name(),
             l.button.name(), l.buttonFrame.name(), l.buttonText.name())
        .arg(l.hover.name(), l.hoverFrame.name(), l.pressed.name(), l.disabledText.name(), l.disabledButton.name(),
             l.disabledFrame.name(), l.edit.name(), l.editText.name(), l.focusFrame.name())
        .arg(l.editFocusFrame.name(), l.statusBar.name());
}

// The selector matches by object name, so the band is styled only while its widget is called
// ToolBar1.
QString ToolbarStyleSheet(const MainWindowLook &l)
{
    return QStringLiteral("#ToolBar1 { background: %1; border-bottom: 1px solid %2; }")
        .arg(l.pane.name(), l.frame.name());
}

} // namespace quillora
