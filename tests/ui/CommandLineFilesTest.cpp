// Files given to the desktop program on its command line: data files load into the table, title
// lists go into the multiple-input dialog, which opens.

#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/TitleTable.h"
#include "titles/ui/InsertTitlesFrm.h"
#include "titles/ui/TitlesGrid.h"

#include <QIcon>

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

// Gives each in-process test a fresh window and message recorder over one home kept for the whole
// run, passes paths to OpenCommandLineFiles and reads the outcome from the grid, the dialog or the
// recorded messages. The help and version rows work differently: they start the built program as a
// separate process and look at its output and exit code. Grid rows are counted with the heading as
// row 0, so the first title is in row 1.
class CommandLineFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dataFileLoadsIntoTheTable();
    void titleListOpensTheMultipleInputDialog();
    void missingDataFileIsReported();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void windowCarriesTheProgramIcon();

private:
    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

void CommandLineFilesTest::initTestCase()
{
    home = std::make_unique<WindowTestHome>();
}

void CommandLineFilesTest::init()
{
    seam = std::make_unique<RecordingUserInteraction>();
    window = std::make_unique<TMainForm>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void CommandLineFilesTest::cleanup()
{
    // The window goes before the recorder that was in place when it was built; the home stays for
    // the next test.
    window.reset();
    seam.reset();
}

void CommandLineFilesTest::dataFileLoadsIntoTheTable()
{
    window->AnalyzeDialogTitles({QStringLiteral("win a free holiday today"), QStringLiteral("Ten ways to cook rice")});
    const QString path = home->file(QStringLiteral("saved.qrlx"));
    seam->saveAnswers << path;
    window->MyTitlesSavetoDataFileMIClick();
    // Empties the table after saving, so titles found later can only have come from the file.
    window->SetDataGrid();
    QVERIFY(window->DataGrid()->FirstTitleEmpty());

    window->OpenCommandLineFiles({path});
    // Two titles and the heading make three rows, which puts the second title in row 2.
    QCOMPARE(window->DataGrid()->RowCount(), 3);
    QCOMPARE(window->DataGrid()->Cells(TitleColumn, 2), QStringLiteral("Ten ways to cook rice"));
    QVERIFY(seam->texts(MessageKind::Error).isEmpty());
}

void CommandLineFilesTest::titleListOpensTheMultipleInputDialog()
{
    const QString path = home->file(QStringLiteral("titles.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written as raw bytes: C3 A9 is one accented letter in UTF-8, and the lines end in CR LF, so
    // the decoding and the line ends are both tested.
    file.write("First title\r\nCaf\xC3\xA9 title\r\n");
    file.close();
    // Set only by the timer callback, so it stays false if no event loop ran while the files were
    // being opened.
    bool shown = false;
    QString text;
    // The dialog is modal: look at it and cancel it once it is up.
    QTimer::singleShot(0, this, [&] {
        shown = InsertTitlesForm->isVisible();
        text = InsertTitlesForm->Text();
        InsertTitlesForm->CancelBtnClick();
    });
    // Returns only once the dialog has closed. The timer therefore has to be queued before this
    // call; queued after it, nothing would cancel the dialog and the test would hang.
    window->OpenCommandLineFiles({path});
    QVERIFY(shown);
    // The dialog holds plain line feeds, and the line end after the last title adds no empty line.
    QCOMPARE(text, QStringLiteral("First title\nCaf\u00E9 title"));
    QVERIFY(window->DataGrid()->FirstTitleEmpty()); // nothing is analysed until Go
}

void CommandLineFilesTest::missingDataFileIsReported()
{
    window->OpenCommandLineFiles({home->file(QStringLiteral("missing.qrlx"))});
    // Exactly one error is expected, so reporting the same file twice would fail as well.
    QCOMPARE(seam->texts(MessageKind::Error).size(), 1);
    QVERIFY(window->DataGrid()->FirstTitleEmpty());
}

void CommandLineFilesTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("printed"); // a line the output holds
    QTest::addColumn<int>("exitCode");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << QStringLiteral("Quillora 1.0.1.6") << 0;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << QStringLiteral("Quillora 1.0.1.6") << 0;
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << QStringLiteral("  -v, --version") << 0;
    // Help is answered even when a file name comes first, and that file need not exist.
    QTest::newRow("-h after a file") << QStringList{QStringLiteral("titles.txt"), QStringLiteral("-h")}
                                     << QStringLiteral("  FILE ") << 0;
    // An unknown option outweighs help: the message names it without its dashes and the exit code
    // is 1.
    QTest::newRow("an unknown option with help") << QStringList{QStringLiteral("--help"), QStringLiteral("--bogus")}
                                                 << QStringLiteral("Unknown option 'bogus'.") << 1;
}

void CommandLineFilesTest::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, printed);
    QFETCH(int, exitCode);
    // No display of any kind: the program must answer without one and open no window.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because a platform set for the test run would be inherited and
    // could hide a need for a display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUILLORA_DESKTOP_PATH), arguments);
    // Also false when the program could not be started at all, not only after a minute without an
    // end.
    QVERIFY(program.waitForFinished(60000));
    // Comes before the exit code is compared, since that code means something only after a normal
    // exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Joins both streams, so a table row need not say which of them carries its line.
    const QString output = QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
    QVERIFY2(output.contains(printed), qPrintable(output));
    QCOMPARE(program.exitCode(), exitCode);
}

void CommandLineFilesTest::windowCarriesTheProgramIcon()
{
    const QIcon icon = window->windowIcon();
    QVERIFY(!icon.isNull());
    // An icon can be non-null and still give no picture, for instance when its image cannot be
    // loaded, so one is really drawn at 48 pixels.
    QVERIFY(!icon.pixmap(48, 48).isNull());
}

QTEST_MAIN(CommandLineFilesTest)
#include "CommandLineFilesTest.moc"
