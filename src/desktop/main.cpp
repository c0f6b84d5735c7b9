// quillora: the desktop program.

#include "app/Version.h"
#include "app/ui/MainFrm.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    QApplication::setApplicationVersion(
        QString::fromLatin1(quillora::SOFTVERSION.data(), qsizetype(quillora::SOFTVERSION.size())));
    quillora::TMainForm window;
    window.show();
    // Files given on the command line open once the window is up, with the usual messages.
    const QStringList files = QApplication::arguments().mid(1);
    if (!files.isEmpty())
        QMetaObject::invokeMethod(
            &window, [&window, files] { window.OpenCommandLineFiles(files); }, Qt::QueuedConnection);
    return QApplication::exec();
}
