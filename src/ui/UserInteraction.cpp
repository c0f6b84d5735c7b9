/*
 * Holds the process-wide choice of who answers the windows' requests, and supplies the titles and
 * parent that dialogs share.
 */
#include "ui/UserInteraction.h"

#include "ui/QtUserInteraction.h"

#include <QApplication>
#include <QWidget>

namespace quillora {
namespace {

UserInteraction *installedSeam = nullptr;

} // namespace

QString MessageTitle(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Confirm:
        return QStringLiteral("Confirm");
    }
    return {};
}

UserInteraction &Interaction()
{
    // Built on the first call and kept until the program ends, even while another seam is
    // installed.
    static QtUserInteraction qtSeam;
    return installedSeam ? *installedSeam : qtSeam;
}

void SetInteraction(UserInteraction *seam)
{
    // The caller must keep seam alive until it is replaced.
    installedSeam = seam;
}

QWidget *DialogParent()
{
    return QApplication::activeWindow();
}

} // namespace quillora
