#include "app/ui/MainFrm.h"

#include "app/ProgramState.h"

namespace quillora {

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QString::fromLatin1(MainCaptionPrefix.data(), qsizetype(MainCaptionPrefix.size())) +
                   QString::fromLatin1(SOFTVERSION.data(), qsizetype(SOFTVERSION.size())));
    setMinimumSize(800, 600);
}

} // namespace quillora
