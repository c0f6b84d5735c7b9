#include "ui/Messages.h"

#include "ui/UserInteraction.h"

#include <QFileInfo>
#include <QUrl>

namespace quillora {
namespace {

// The URL ShellOpen hands over, or an invalid one when FileName may not be opened.
QUrl ShellUrl(const QString &FileName)
{
    const QString name = FileName.trimmed();
    if (name.isEmpty())
        return {};
    const QUrl web(name, QUrl::StrictMode);
    const QString scheme = web.scheme().toLower();
    if (web.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !web.host().isEmpty())
        return web;
    // Only absolute paths of existing folders: a relative name or a file could start a program.
    const QFileInfo info(name);
    if (info.isAbsolute() && info.isDir())
        return QUrl::fromLocalFile(info.absoluteFilePath());
    return {};
}

} // namespace

void ShowErrorMessage(const QString &s)
{
    Interaction().showMessage(MessageKind::Error, s);
}

void ShowWarningMessage(const QString &s)
{
    Interaction().showMessage(MessageKind::Warning, s);
}

void ShowInfoMessage(const QString &s)
{
    Interaction().showMessage(MessageKind::Information, s);
}

bool ConfirmMessage(const QString &m)
{
    return Interaction().confirm(m);
}

bool IsShellOpenable(const QString &FileName)
{
    return ShellUrl(FileName).isValid();
}

void ShellOpen(const QString &FileName)
{
    const QUrl url = ShellUrl(FileName);
    if (url.isValid())
        Interaction().openUrl(url);
}

} // namespace quillora
