// The multiple-input dialog through the main window: the count, Open, Paste, Clear, Go, Cancel
// and what a run leaves in the dialog.

#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/InsertTitlesFrm.h"
#include "titles/ui/TitlesGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

// Drives the multiple-input dialog with real clicks and keys, while a recording seam takes the
// messages, file choices and clipboard that would otherwise need a user. One home folder serves
// the whole class, but init() builds a fresh seam and main window per test, so text left in the
// dialog cannot reach the next one. openDialog() is the route for tests that need the dialog on
// screen: it queues its work first, since the click that opens the dialog returns after the dialog
// has closed. The other tests work on the same widgets while the dialog is hidden.
class InsertTitlesFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutAndCentre();
    void totalFollowsEveryChange_data();
    void totalFollowsEveryChange();
    void openAddsNewLinesIgnoringCase();
    void openRefusesBadFiles_data();
    void openRefusesBadFiles();
    void pasteAppendsTrimmedClipboard();
    void goWithoutTitlesWarnsAndStaysOpen();
    void cancelKeepsTextAndAnalysesNothing();
    void completeRunEmptiesTheDialog();
    void abortLeavesTheTitlesNotTakenUp();
    void pasteTextOpensLikeTheButton();

private:
    // Reads the global afresh on each call. The dialog belongs to the current window and the
    // global is null once that window is gone, so a pointer kept from one test must not be used in
    // the next.
    TInsertTitlesForm *dialog() const { return InsertTitlesForm; }
    QPlainTextEdit *memo() const { return dialog()->findChild<QPlainTextEdit *>(QStringLiteral("TitlesMemo")); }
    QString total() const { return dialog()->findChild<QLabel *>(QStringLiteral("TotalLabel"))->text(); }
    void click(const char *name) const
    {
        QTest::mouseClick(dialog()->findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Presses "Multiple Input"; while the dialog is open, during() runs and then closeWith is
    // clicked.
    void openDialog(const std::function<void()> &during, const char *closeWith)
    {
        // Queued before the click on InputBtn because that click blocks while the dialog is open;
        // the callback then runs inside the dialog's own event loop. Queued afterwards, it would
        // find the dialog already closed.
        QTimer::singleShot(0, this, [this, during, closeWith] {
            QVERIFY(dialog()->isVisible());
            if (during)
                during();
            click(closeWith);
        });
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("InputBtn")), Qt::LeftButton);
        // By now a run started with GoBtn has ended as well, so callers can check the table
        // directly after openDialog().
        QVERIFY(!dialog()->isVisible());
    }
    // Types text into the text box, Return for each line break.
    void typeLines(const QString &text) const
    {
        // Return is sent between the pieces, not after the last. A trailing break still counts:
        // "a\n" splits into "a" and an empty piece, which gives one Return and no further keys.
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(memo(), Qt::Key_Return);
            QTest::keyClicks(memo(), lines[i]);
        }
    }
    // An empty table still has its heading and one blank row, so RowCount() is 2 and subtracting 1
    // would report a title. FirstTitleEmpty() settles that case; with three titles RowCount() is 4
    // and the result 3.
    int dataRows() const { return window->DataGrid()->FirstTitleEmpty() ? 0 : window->DataGrid()->RowCount() - 1; }
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = home->file(name);
        QFile f(path);
        // A failed or short write ends the program with qFatal. QVERIFY cannot be used here,
        // because it returns without a value and this function has to return the path.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Lives from initTestCase() to the end of the class, so files written by one test are still
    // there for the next. Each test file needs its own name, and gone.txt must not be written by
    // anyone.
    std::unique_ptr<WindowTestHome> home;
    // Declared before window, so it is destroyed after it even if cleanup() has not reset them.
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

void InsertTitlesFormTest::initTestCase()
{
    home = std::make_unique<WindowTestHome>();
}

void InsertTitlesFormTest::init()
{
    home->writePowerWords({QStringLiteral("win"), QStringLiteral("free")});
    // Made before the window, so that messages raised while the window is being built are recorded
    // too.
    seam = std::make_unique<RecordingUserInteraction>();
    window = std::make_unique<TMainForm>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(dialog());
}

void InsertTitlesFormTest::cleanup()
{
    // A hook can hold references to locals of the test that set it. Clearing it here covers a test
    // that left early, before window goes away.
    window->runPointHook = {};
    window.reset();
    QVERIFY(!InsertTitlesForm); // the global goes with its window
    seam.reset();
}

void InsertTitlesFormTest::layoutAndCentre()
{
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Insert Titles & Headlines"));
    QCOMPARE(dialog()->minimumSize(), QSize(550, 450));
    QCOMPARE(total(), QStringLiteral("Total: 0"));
    // Positions are carried out of the lambda and compared later, because a failing QCOMPARE
    // inside it would return from the lambda and let the test go on.
    QRect go, cancel, centre;
    openDialog(
        [&] {
            // Taken before the resize: the dialog is centred for the size it opens with, and
            // growing it from its top left corner moves its middle.
            centre = dialog()->frameGeometry();
            dialog()->resize(700, 500);
            // Gives the event loop a turn, so the button positions are read after the resize has
            // been handled.
            QTest::qWait(1);
            go = dialog()->findChild<QPushButton *>(QStringLiteral("GoBtn"))->geometry();
            cancel = dialog()->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->geometry();
        },
        "CancelBtn");
    // Widening from 550 to 700 moves both buttons right by 150. Go spans 529 to 609 and Cancel 612
    // to 692, which leaves eight pixels to the right edge; both start at 469 from the top.
    QCOMPARE(go, QRect(379 + 150, 8 + 500 - 39, 80, 25)); // kept at the right edge
    QCOMPARE(cancel, QRect(462 + 150, 8 + 500 - 39, 80, 25));
    const QRect main = window->frameGeometry();
    // Both widths are halved separately, and the order matters for odd sizes: 800 and 551 give 400
    // - 275 = 125, while half of the difference, 249 / 2, would give 124.
    QCOMPARE(centre.left(), main.left() + main.width() / 2 - centre.width() / 2);
    QCOMPARE(centre.top(), main.top() + main.height() / 2 - centre.height() / 2);
}

// A line counts when something is left after trimming, so the first row has four lines and three
// titles, and lines of spaces or tabs add nothing.
void InsertTitlesFormTest::totalFollowsEveryChange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three with a blank line") << "one\ntwo\n\nthree"
                                             << "Total: 3";
    QTest::newRow("blanks only") << "  \n\t\n"
                                 << "Total: 0";
    QTest::newRow("blanks around titles") << "  a  \n b"
                                          << "Total: 2";
}

void InsertTitlesFormTest::totalFollowsEveryChange()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    memo()->setFocus();
    typeLines(typed);
    QCOMPARE(total(), expected);
    click("ClearBtn");
    QCOMPARE(memo()->toPlainText(), QString());
    QCOMPARE(total(), QStringLiteral("Total: 0"));
}

// Traces five lines against a box holding "more ideas". "Best Tips" is new, "best tips" repeats
// the line just added, " More ideas " matches the box once trimmed, the blank line is skipped, and
// the UTF-8 line is new: 1 + 2 = 3. The first spelling stays, and the upper-case TXT extension is
// accepted.
void InsertTitlesFormTest::openAddsNewLinesIgnoringCase()
{
    memo()->setPlainText(QStringLiteral("more ideas"));
    QDir().mkpath(home->file(QStringLiteral("lists")));
    const QString path = writeFile(QStringLiteral("lists/titles.TXT"), "Best Tips\r\nbest tips\r\n More ideas \r\n\r\n"
                                                                       "caf\xC3\xA9 r\xC3\xA9sum\xC3\xA9\r\n");
    seam->openAnswers << path;
    click("FileBtn");
    QCOMPARE(memo()->toPlainText(), QStringLiteral("more ideas\nBest Tips\ncaf\u00e9 r\u00e9sum\u00e9"));
    QCOMPARE(total(), QStringLiteral("Total: 3"));
    QCOMPARE(window->WorkingDir, home->file(QStringLiteral("lists/")));
    QVERIFY(seam->messages.isEmpty());
}

void InsertTitlesFormTest::openRefusesBadFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("folderKept");
    const int warning = int(MessageKind::Warning), error = int(MessageKind::Error);
    // The one row with folderKept false: this file could be read and merely held no titles, so its
    // folder is still remembered. The other rows fail earlier and leave WorkingDir alone.
    QTest::newRow("blank lines only") << "blank.txt" << QByteArray("\r\n  \r\n\t\r\n") << warning
                                      << "File contains no data" << false;
    QTest::newRow("other extension") << "titles.csv" << QByteArray("a\r\n") << warning
                                     << "Unrecognized file. You must load a file with the following extention: txt"
                                     << true;
    // The length is given because the data contains zero bytes; without it QByteArray would stop
    // at the first one and keep 8 of the 16 bytes.
    QTest::newRow("binary") << "binary.txt" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << error
                            << "Cannot open file \"%1\". Not a text file" << true;
    QTest::newRow("vanished") << "gone.txt" << QByteArray() << error
                              << "Cannot open file \"%1\". No such file or directory" << true;
    QTest::newRow("folder") << "folder.txt" << QByteArray() << error << "Cannot open file \"%1\". Is a directory"
                            << true;
}

void InsertTitlesFormTest::openRefusesBadFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(bool, folderKept);
    QString path = home->file(name);
    // The directory gets a .txt name so that it passes the extension check and fails at opening.
    // For gone.txt nothing is created.
    if (name == QLatin1String("folder.txt"))
        QDir().mkpath(path);
    else if (name != QLatin1String("gone.txt"))
        writeFile(name, bytes);
    memo()->setPlainText(QStringLiteral("kept title"));
    // A folder that no file here lies in, so an unwanted change of WorkingDir shows up in the last
    // check.
    window->WorkingDir = QStringLiteral("/nowhere/");
    seam->openAnswers << path;
    click("FileBtn");
    QCOMPARE(memo()->toPlainText(), QStringLiteral("kept title"));
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(int(seam->messages[0].kind), kind);
    // arg() is called just for texts with a %1, since Qt prints a warning when there is no place
    // to fill.
    QCOMPARE(seam->messages[0].text, message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    QCOMPARE(window->WorkingDir, folderKept ? QStringLiteral("/nowhere/") : home->path());
}

void InsertTitlesFormTest::pasteAppendsTrimmedClipboard()
{
    seam->clipboard = QStringLiteral("  first pasted\r\nsecond pasted \r\n\r\n");
    click("PasteBtn");
    QCOMPARE(memo()->toPlainText(), QStringLiteral("first pasted\nsecond pasted"));
    seam->clipboard = QStringLiteral("third");
    click("PasteBtn");
    QCOMPARE(memo()->toPlainText(), QStringLiteral("first pasted\nsecond pasted\nthird"));
    QCOMPARE(total(), QStringLiteral("Total: 3"));
    // Pasting with an empty clipboard still tidies what is in the box: the blank lines and the
    // spaces around "A" disappear.
    seam->clipboard.clear();
    memo()->setPlainText(QStringLiteral("\n  A\n\n"));
    click("PasteBtn");
    QCOMPARE(memo()->toPlainText(), QStringLiteral("A"));
}

// Go is pressed inside during(), where it must warn and return with the dialog open; openDialog()
// then still needs Cancel to get out. The visibility is copied at once because it is gone after
// Cancel.
void InsertTitlesFormTest::goWithoutTitlesWarnsAndStaysOpen()
{
    bool stillOpen = false;
    openDialog(
        [&] {
            memo()->setPlainText(QStringLiteral("  \n\n\t "));
            click("GoBtn");
            stillOpen = dialog()->isVisible();
        },
        "CancelBtn");
    QVERIFY(stillOpen);
    QCOMPARE(seam->texts(MessageKind::Warning),
             QStringList{QStringLiteral("Please enter at least one title or headline")});
    QCOMPARE(dataRows(), 0);
}

void InsertTitlesFormTest::cancelKeepsTextAndAnalysesNothing()
{
    openDialog([&] { typeLines(QStringLiteral("win big\nfree lunch")); }, "CancelBtn");
    QCOMPARE(dataRows(), 0);
    QString reopened;
    openDialog([&] { reopened = memo()->toPlainText(); }, "CancelBtn");
    QCOMPARE(reopened, QStringLiteral("win big\nfree lunch"));
    // Cancel must leave doAnalyze false, also after a second opening.
    QVERIFY(!dialog()->doAnalyze);
}

// Four lines with one blank give three rows. doAnalyze has to be back at false after the run, just
// as it is after Cancel.
void InsertTitlesFormTest::completeRunEmptiesTheDialog()
{
    openDialog([&] { memo()->setPlainText(QStringLiteral("win big\n\n  free lunch  \nquiet morning")); }, "GoBtn");
    QCOMPARE(dataRows(), 3);
    QVERIFY(!dialog()->doAnalyze);
    QCOMPARE(memo()->toPlainText(), QString());
    QCOMPARE(total(), QStringLiteral("Total: 0"));
}

void InsertTitlesFormTest::abortLeavesTheTitlesNotTakenUp()
{
    QStringList titles;
    for (int i = 1; i <= 20; ++i)
        titles << QStringLiteral("Title number %1").arg(i);
    auto *abortBtn = window->findChild<QToolButton *>(QStringLiteral("AbortBtn"));
    // Items are numbered from 1. Stopping at item 8 part-way leaves seven rows, and mid(7) is the
    // eighth to twentieth title, 13 in all; the two line breaks added at the end do not come back.
    window->runPointHook = [&](int item, TMainForm::RunPoint point) {
        if (item == 8 && point == TMainForm::RunPoint::AfterPower)
            QTest::mouseClick(abortBtn, Qt::LeftButton);
    };
    openDialog([&] { memo()->setPlainText(titles.join(u'\n') + QStringLiteral("\n\n")); }, "GoBtn");
    window->runPointHook = {};
    QCOMPARE(dataRows(), 7);
    QString reopened, count;
    openDialog(
        [&] {
            reopened = memo()->toPlainText();
            count = total();
        },
        "CancelBtn");
    // The eighth title, stopped part-way, is back in the dialog: no line is lost.
    QCOMPARE(reopened, titles.mid(7).join(u'\n'));
    QCOMPARE(count, QStringLiteral("Total: 13"));
}

void InsertTitlesFormTest::pasteTextOpensLikeTheButton()
{
    memo()->setPlainText(QStringLiteral("A"));
    // Called directly, without the clipboard. The leading break adds no empty line, and B and C
    // follow the title already there.
    dialog()->PasteText(QStringLiteral("\r\nB\r\nC\r\n"));
    QCOMPARE(dialog()->Lines(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(total(), QStringLiteral("Total: 3"));
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(InsertTitlesFormTest)
#include "InsertTitlesFormTest.moc"
