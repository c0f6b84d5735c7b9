// quillora: the desktop program.

#include "app/ui/MainFrm.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.1.6"));
    quillora::TMainForm window;
    window.show();
    return QApplication::exec();
}
