#pragma once
// The message routines every window uses, and the shell routine; all go through the
// UserInteraction seam.

#include <QString>

namespace quillora {

// A modal box titled "Error" with text s and an "OK" button.
void ShowErrorMessage(const QString &s);
// A modal box titled "Warning".
void ShowWarningMessage(const QString &s);
// A modal box titled "Information".
void ShowInfoMessage(const QString &s);
// A modal yes/no box titled "Confirm", "No" the default; true only for "Yes".
bool ConfirmMessage(const QString &m);

// Asks the desktop to open FileName when it is an http or https address or an existing local
// folder; anything else (other schemes, files, programs) is ignored. The result is ignored.
void ShellOpen(const QString &FileName);

// True when ShellOpen would hand FileName to the desktop.
bool IsShellOpenable(const QString &FileName);

} // namespace quillora
