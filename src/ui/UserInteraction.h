#pragma once
// The one seam through which the windows talk to the user and the desktop: message boxes, the
// yes/no question, file dialogs, the clipboard and the shell. Tests install a recorder in place of
// the Qt implementation.

#include <QString>

#include <optional>

class QWidget;
class QUrl;

namespace quillora {

enum class MessageKind { Error, Warning, Information, Confirm };

// The title of a message box of kind: "Error", "Warning", "Information" or "Confirm".
QString MessageTitle(MessageKind kind);

class UserInteraction {
public:
    virtual ~UserInteraction() = default;
    // A modal box of kind Error, Warning or Information with text and one "OK" button.
    virtual void showMessage(MessageKind kind, const QString &text) = 0;
    // A modal yes/no question with "No" as the default button; true only for "Yes" (Escape or the
    // close box give false).
    virtual bool confirm(const QString &text) = 0;
    // A modal yes/no question that can be dismissed: true for "Yes" (the default button), false
    // for "No", nothing for Escape or the close box.
    virtual std::optional<bool> askYesNo(const QString &text) = 0;
    // The chosen file, or empty when the dialog was cancelled. filter uses Qt's ";;" syntax.
    virtual QString openFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    // The chosen file (the dialog asks before overwriting), or empty when cancelled.
    virtual QString saveFileName(const QString &caption, const QString &folder, const QString &proposedName,
                                 const QString &filter) = 0;
    // The clipboard as plain text; empty when there is none.
    virtual QString clipboardText() = 0;
    // Puts plain text on the clipboard; does nothing where there is none.
    virtual void setClipboardText(const QString &text) = 0;
    // Asks the desktop to open url (a web address or a local folder); false when no program
    // could be started for it.
    virtual bool openUrl(const QUrl &url) = 0;
};

// The seam in use: the one installed last, else the Qt implementation.
UserInteraction &Interaction();

// Installs seam (not owned) for every later call; nullptr goes back to the Qt implementation.
void SetInteraction(UserInteraction *seam);

// The parent for dialogs: the active window, or nullptr.
QWidget *DialogParent();

} // namespace quillora
