#include "web/ui/WelcomeTextLabel.h"

namespace quillora {

TWelcomeTextLabel::TWelcomeTextLabel(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    setUndoRedoEnabled(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
}

QVariant TWelcomeTextLabel::loadResource(int, const QUrl &)
{
    return {};
}

} // namespace quillora
