/*
 * Declares the Qt version of the user interaction interface, which keeps no state between calls.
 */
#pragma once
// The seam's real implementation on Qt Widgets: QMessageBox, QFileDialog, QClipboard and
// QDesktopServices.

#include "ui/UserInteraction.h"

namespace quillora {

// With no fields of its own, one instance can serve every window; the dialogs need a running
// QApplication and belong on the GUI thread.
class QtUserInteraction final : public UserInteraction {
public:
    void showMessage(MessageKind kind, const QString &text) override;
    bool confirm(const QString &text) override;
    std::optional<bool> askYesNo(const QString &text) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &proposedName,
                         const QString &filter) override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    bool openUrl(const QUrl &url) override;
};

} // namespace quillora
