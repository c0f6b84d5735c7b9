// quillora: the desktop program.

#include "app/Version.h"
#include "app/ui/MainFrm.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    QApplication::setApplicationVersion(
        QString::fromLatin1(quillora::SOFTVERSION.data(), qsizetype(quillora::SOFTVERSION.size())));
    quillora::TMainForm window;
    window.show();
    return QApplication::exec();
}
