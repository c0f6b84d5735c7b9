// quillora: the desktop program.

#include "app/Version.h"
#include "app/ui/MainFrm.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstring>

namespace {

const QString DesktopFileName = QStringLiteral("org.quillora.Quillora");

void NameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quillora"));
    QCoreApplication::setApplicationVersion(
        QString::fromLatin1(quillora::SOFTVERSION.data(), qsizetype(quillora::SOFTVERSION.size())));
}

void DescribeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Score headlines and titles and rewrite them.\n"
                       "Each FILE is opened: a data file (.qrlx) loads into the titles table, any other file is read\n"
                       "as a list of titles, one per line, into the multiple-input dialog."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A data file or a list of titles to open."),
                                 QStringLiteral("[FILE...]"));
}

// True when the command line asks only for text (help, version, or an option error), which is
// answered without a display.
bool AsksForText(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            return false;
        for (const char *option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(arg, option) == 0)
                return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (AsksForText(argc, argv)) {
        // Help and version are printed by a program without windows, so no display is needed.
        QCoreApplication textOnly(argc, argv);
        NameTheProgram();
        QCommandLineParser parser;
        DescribeOptions(parser);
        parser.process(textOnly);
        return 0;
    }
    QApplication application(argc, argv);
    NameTheProgram();
    // Launchers, task bars and Wayland compositors find the program's entry and icon by this name.
    QGuiApplication::setDesktopFileName(DesktopFileName);
    QApplication::setWindowIcon(quillora::ProgramIcon());
    // The platform's own options (-platform, -display, ...) are gone from the arguments by now.
    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(application);
    const QStringList files = parser.positionalArguments();
    quillora::TMainForm window;
    window.show();
    // Files given on the command line open once the window is up, with the usual messages.
    if (!files.isEmpty())
        QMetaObject::invokeMethod(
            &window, [&window, files] { window.OpenCommandLineFiles(files); }, Qt::QueuedConnection);
    return QApplication::exec();
}
