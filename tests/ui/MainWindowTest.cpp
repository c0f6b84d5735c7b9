// The main window's frame: start-up state, layout, menus, live counts, status timer, closing,
// folders, files, the message routines, the shell routine and the hint popup.

#include "analysis/StopFlag.h"
#include "app/Version.h"
#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/InsertTitlesFrm.h"
#include "titles/ui/TitlesGrid.h"
#include "ui/HintPopup.h"
#include "ui/Messages.h"
#include "ui/QtUserInteraction.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <utility>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

// Exercises the main window by clicking, typing and calling its handlers, then reads widgets, the
// settings file and a recording seam that answers questions and file dialogs from prepared lists.
// Home folder and seam are new for each test, but the window waits for makeWindow(), so a test can
// first change files or the environment the window starts from. Answers must be in the seam before
// the action that asks. Where a modal box or dialog blocks the caller, a timer is queued
// beforehand to operate it. A few tests need no window and call the free routines directly.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolbarPicturesAreDistinctAndNamed();
    void titleBoxPaste_data();
    void titleBoxPaste();
    void keyboardShortcuts();
    void typingStartsInTheTitleBox();
    void tableKeys();
    void selectionKeysExtendOverRows_data();
    void selectionKeysExtendOverRows();

    void startUpState();
    void dataFolderThatCannotBeMadeIsNamedOnce();
    void toolbarOrderAndSizes();
    void buttonCaptionsFit();
    void menuTexts();
    void liveCounts_data();
    void liveCounts();
    void clearButtonOfTitleBox();
    void statusMessageClearedThreeSecondsAfterFirst();
    void closeEmptyTableAsksNothing();
    void closeWithTitlesAsks_data();
    void closeWithTitlesAsks();
    void closeAsksWhileSearchShowsNothing();
    void closeDuringRunStopsItFirst_data();
    void closeDuringRunStopsItFirst();
    void workingDirFromSettings_data();
    void workingDirFromSettings();
    void folderCommands();
    void shellOpenOnlyWebAndFolders_data();
    void shellOpenOnlyWebAndFolders();
    void messageRoutinesUseTheSeam();
    void realBoxesTitledAndEscapeIsNo();
    void hintPopupMargins();
    void saveAndLoadDataFile();
    void csvAndTxtAreTheSame();
    void saveEmptyTableWarns();
    void loadRefusesOtherExtension();

private:
    void makeWindow();
    // Works for any named QObject below the window, timers and actions included. A wrong name ends
    // the program with that name, so callers use the result without a null check.
    template <typename T> T *child(const char *name) const
    {
        T *w = window->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("missing child %s", name);
        return w;
    }
    // The file is not there until something saves settings, so tests use its existence as the sign
    // that a save took place.
    QString iniPath() const { return home->file(QStringLiteral("quillora.ini")); }

    // Declared in the order they depend on each other: members are destroyed in reverse, so the
    // window goes before the seam and the folder.
    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

// Stops short of creating the window, because several tests still have to write the settings file,
// remove the word list or change QUILLORA_HOME.
void MainWindowTest::init()
{
    home = std::make_unique<WindowTestHome>();
    home->writePowerWords({QStringLiteral("win"), QStringLiteral("free")});
    seam = std::make_unique<RecordingUserInteraction>();
}

void MainWindowTest::makeWindow()
{
    window = std::make_unique<TMainForm>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void MainWindowTest::cleanup()
{
    // The window goes first, while the seam and the folder it works with still exist.
    window.reset();
    seam.reset();
    home.reset();
}

void MainWindowTest::startUpState()
{
    // init() wrote this file; without it the window has to supply all four data files checked
    // below.
    home->removeFile(QStringLiteral("PowerWordsData.txt"));
    makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Quillora - v") + QString::fromLatin1(quillora::SOFTVERSION.data()));
    QCOMPARE(window->minimumSize(), QSize(800, 600));
    for (const char *name : {"thes_us_v2.fdat", "SentiWordNetCompressed.txt", "lexicon.txt", "PowerWordsData.txt"}) {
        QFile file(home->file(QString::fromLatin1(name)));
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
        const QByteArray head = file.read(4096);
        // The data files have to use CRLF line ends and carry no UTF-8 byte order mark; the first
        // 4096 bytes are enough to tell.
        QVERIFY2(head.contains("\r\n"), name);
        QVERIFY2(!head.startsWith("\xEF\xBB\xBF"), name);
    }
    // Starting alone must not write settings, and without them WorkingDir falls back to the home
    // folder.
    QVERIFY(!QFile::exists(iniPath()));
    QCOMPARE(window->WorkingDir, home->path());
    auto *tabs = child<QTabWidget>("MainTabControl");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Welcome"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Analyzer"));
    // The Welcome tab exists but is hidden. It still takes index 0, so the Analyzer stays at index
    // 1.
    QVERIFY(!tabs->isTabVisible(0));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("AnalyzerTab"));
    QVERIFY(!child<QWidget>("SearchLayout")->isVisible());
    QVERIFY(!child<QProgressBar>("ProgressBar1")->isVisible());
    QVERIFY(!child<QToolButton>("AbortBtn")->isEnabled());
    QCOMPARE(child<QLabel>("StatusLabel2")->text(), QString());
    QCOMPARE(child<QLabel>("StatusLabel1")->text(), QStringLiteral("Total Items: 0"));
    // An empty table counts as two rows: the heading and one blank row.
    QCOMPARE(window->DataGrid()->RowCount(), 2);
    // The flag is global to the process, not a member of the window, so a new window has to find
    // it at 0.
    QCOMPARE(quillora::abortFlag.load(), 0);
    QVERIFY(window->doReAnalyze.isEmpty());
}

void MainWindowTest::dataFolderThatCannotBeMadeIsNamedOnce()
{
    // A folder below a file cannot be made: the window says so once and scores from the data it
    // carries.
    const QByteArray blocked = home->file(QStringLiteral("PowerWordsData.txt")).toLocal8Bit() + "/home";
    // The path runs through PowerWordsData.txt, which init() wrote as a plain file, so no folder
    // can be created below it.
    const QByteArray previous = qgetenv("QUILLORA_HOME");
    qputenv("QUILLORA_HOME", blocked);
    makeWindow();
    // Restored before the first check. A failing check returns at once, and the variable would
    // keep naming the impossible folder.
    qputenv("QUILLORA_HOME", previous);
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages.front().kind, MessageKind::Warning);
    // Just the beginning is compared; what follows the folder name is left open.
    QVERIFY2(seam->messages.front().text.startsWith(QStringLiteral("Cannot create folder \"") +
                                                    QString::fromLocal8Bit(blocked) + QStringLiteral("\". ")),
             qPrintable(seam->messages.front().text));
    quillora::test::EnterTitle(*window, QStringLiteral("win a free holiday today"));
    QCOMPARE(window->DataGrid()->RowCount(), 2);
    // Cells() takes the column first and then the row. A filled column 8 in row 1 shows that the
    // title was analysed in spite of the failed folder.
    QVERIFY(!window->DataGrid()->Cells(8, 1).isEmpty());
    // The analysis must not bring up the folder warning a second time.
    QCOMPARE(seam->messages.size(), 1);
}

void MainWindowTest::toolbarOrderAndSizes()
{
    makeWindow();
    // Starts at -1 so that a first button at x = 0 passes. The list is in order from left to
    // right, and a button that moved out of its place fails by name.
    int lastX = -1;
    for (const char *name : {"CloseBtn", "AboutBtn", "HelpBtn", "PowerWordsBtn", "AbortBtn"}) {
        auto *button = child<QToolButton>(name);
        QCOMPARE(button->size(), QSize(55, 43));
        QVERIFY2(button->x() > lastX, name);
        QVERIFY2(!button->icon().isNull(), name);
        lastX = button->x();
    }
    // The button must exist, since child() ends the program otherwise, but it must not be shown.
    QVERIFY(!child<QPushButton>("CompressSentiWordNetBtn")->isVisible());
    QCOMPARE(child<QLabel>("LogoImage")->size(), QSize(222, 48));
    QCOMPARE(child<QWidget>("ToolBar1")->height(), 53);
    QCOMPARE(child<QPushButton>("AnalyzeBtn")->size(), QSize(75, 30));
    QCOMPARE(child<QPushButton>("InputBtn")->size(), QSize(122, 30));
    QCOMPARE(child<QPushButton>("FileBtn")->size(), QSize(80, 25));
    QVERIFY(child<QPushButton>("FileBtn")->x() < child<QPushButton>("ClearGridBtn")->x());
    QCOMPARE(child<QLabel>("StatusLabel1")->width(), 158);
    QCOMPARE(child<QProgressBar>("ProgressBar1")->width(), 321);
    QCOMPARE(window->DataGrid()->verticalHeader()->defaultSectionSize(), 24);
    // Column 0 is still part of the table and is read by the save test, though the user does not
    // see it.
    QVERIFY(window->DataGrid()->isColumnHidden(0));
}

// Each caption is measured in the font of its own button, so a change of font or wording is
// noticed. AnalyzeBtn is 75 pixels wide, which allows a caption of at most 67.
void MainWindowTest::buttonCaptionsFit()
{
    makeWindow();
    for (const char *name : {"AnalyzeBtn", "ReAnalyzeBtn", "InputBtn", "GridSearchBtn", "FileBtn", "ClearGridBtn"}) {
        auto *button = child<QPushButton>(name);
        // Border and padding take three pixels on each side.
        QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8 <= button->width(), name);
    }
    // Keeps the two buttons alike: a caption may not be made to fit by shrinking the font of just
    // one.
    QCOMPARE(child<QPushButton>("AnalyzeBtn")->font(), child<QPushButton>("ReAnalyzeBtn")->font());
}

void MainWindowTest::menuTexts()
{
    makeWindow();
    // Separators become "-", so one list comparison covers the wording, the order and the
    // grouping.
    auto texts = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    QCOMPARE(texts(window->GridPopupMenu()),
             (QStringList{"Edit in title editor", "-", "Copy selected title(s)", "Copy all titles", "-",
                          "View title analysis statistics", "View title insights", "-", "Re-Analyze selected title(s)",
                          "Re-Analyze all titles", "-", "Auto-fit column widths", "Reset column widths", "-",
                          "Delete selected title(s)", "Clear all"}));
    QCOMPARE(texts(window->FileBtnPopup()),
             (QStringList{"Save to data file", "Load data file", "-", "Save to CSV", "Save to TXT", "-",
                          "Audience fit...", "-", "Open last folder", "Open install folder"}));
    // The object names count as they are spelled here; keyboardShortcuts() looks up the same two
    // actions by them.
    QVERIFY(window->findChild<QAction *>(QStringLiteral("DeleteSelctedTitleMI")));
    QVERIFY(window->findChild<QAction *>(QStringLiteral("MyTitlesSavetoDataFileMI")));
}

// Both counts use the trimmed text, and words are its spaces plus one. "hello  world" has 5 + 2 +
// 5 = 12 characters and two spaces, hence three words; "a\tb" has no space and is one word. Text
// that trims to nothing gives 0 words, not 1.
void MainWindowTest::liveCounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chars");
    QTest::addColumn<QString>("words");
    QTest::newRow("two spaces count twice") << "hello  world"
                                            << "Chars: 12"
                                            << "Words: 3";
    QTest::newRow("only spaces") << "     "
                                 << "Chars: 0"
                                 << "Words: 0";
    QTest::newRow("trimmed first") << "  a b  "
                                   << "Chars: 3"
                                   << "Words: 2";
    QTest::newRow("a tab does not separate") << "a\tb"
                                             << "Chars: 3"
                                             << "Words: 1";
    QTest::newRow("one word") << "headline"
                              << "Chars: 8"
                              << "Words: 1";
}

void MainWindowTest::liveCounts()
{
    QFETCH(QString, typed);
    QFETCH(QString, chars);
    QFETCH(QString, words);
    makeWindow();
    auto *edit = child<QLineEdit>("TitleEdit");
    edit->setFocus();
    // setText() does not emit textEdited, so the labels also have to follow changes that were not
    // typed.
    edit->setText(typed);
    QCOMPARE(child<QLabel>("CharCountLabel")->text(), chars);
    QCOMPARE(child<QLabel>("WordCountLabel")->text(), words);
}

void MainWindowTest::clearButtonOfTitleBox()
{
    makeWindow();
    auto *edit = child<QLineEdit>("TitleEdit");
    QTest::keyClicks(edit, QStringLiteral("some words here"));
    QCOMPARE(child<QLabel>("WordCountLabel")->text(), QStringLiteral("Words: 3"));
    // Qt builds the clear button of a line edit as a QToolButton inside it. Expecting exactly one
    // makes sure the click lands on that button.
    const QList<QToolButton *> buttons = edit->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 1);
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(child<QLabel>("CharCountLabel")->text(), QStringLiteral("Chars: 0"));
    QCOMPARE(child<QLabel>("WordCountLabel")->text(), QStringLiteral("Words: 0"));
}

void MainWindowTest::statusMessageClearedThreeSecondsAfterFirst()
{
    makeWindow();
    auto *label = child<QLabel>("StatusLabel2");
    auto *timer = child<QTimer>("HintTimer");
    QCOMPARE(timer->interval(), 3000);
    // The timer is shortened so the test does not wait; what counts is that a second message
    // does not restart it.
    timer->setInterval(400);
    window->ShowStatusMessage(QStringLiteral("first"));
    QVERIFY(timer->isActive());
    QTest::qWait(150);
    // After the wait about 250 of the 400 milliseconds are left. A restart by the second message
    // would lift the remaining time back to about 400 and fail the comparison below.
    const int remaining = timer->remainingTime();
    window->ShowStatusMessage(QStringLiteral("second"));
    QCOMPARE(label->text(), QStringLiteral("second"));
    QVERIFY2(timer->remainingTime() <= remaining, qPrintable(QString::number(timer->remainingTime())));
    // The second message is cleared by the first one's timer, so it is shown for less than the
    // full interval. The 5000 is just an upper limit for slow machines.
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QString(), 5000);
    // The timer has to stop after clearing, otherwise it would fire again and wipe later messages
    // at odd moments.
    QVERIFY(!timer->isActive());
}

void MainWindowTest::closeEmptyTableAsksNothing()
{
    makeWindow();
    QVERIFY(window->close());
    QVERIFY(seam->messages.isEmpty());
    QFile ini(iniPath());
    // Closing is what writes the settings, here with the unchanged home folder as WorkingDir.
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    QVERIFY(text.contains("[SETTINGS]"));
    QVERIFY(text.contains("WorkingDir=" + home->path().toUtf8()));
}

void MainWindowTest::closeWithTitlesAsks_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("dismissed");
    QTest::addColumn<bool>("closes");
    // "Yes" means the user wants to save first, so the window has to stay; "No" gives the titles
    // up and closes.
    QTest::newRow("yes keeps the window") << true << false << false;
    QTest::newRow("no closes") << false << false << true;
    // The answer is false as in the row above, yet the window stays. Leaving the question without
    // an answer must not be taken for "No".
    QTest::newRow("escape or the close box keep the window") << false << true << false;
}

void MainWindowTest::closeWithTitlesAsks()
{
    QFETCH(bool, answer);
    QFETCH(bool, dismissed);
    QFETCH(bool, closes);
    makeWindow();
    quillora::test::EnterTitle(*window, QStringLiteral("a title to keep"));
    // Both lists are filled before the click, because the question is asked and answered within
    // it.
    seam->answers = {answer};
    seam->dismissals = {dismissed};
    QTest::mouseClick(child<QToolButton>("CloseBtn"), Qt::LeftButton);
    QCOMPARE(seam->texts(MessageKind::Confirm),
             QStringList{QStringLiteral("Do you want to save your data? Click \"YES\" and click the File button to "
                                        "save, or click \"NO\" to close the software.")});
    QCOMPARE(window->isVisible(), !closes);
    // Settings are written when the window really closes, not when the question keeps it open.
    QCOMPARE(QFile::exists(iniPath()), closes);
    // The window object outlives its closing here, so the table can be read in all three rows.
    QCOMPARE(window->DataGrid()->Cells(1, 1), QStringLiteral("a title to keep"));
}

void MainWindowTest::closeAsksWhileSearchShowsNothing()
{
    makeWindow();
    quillora::test::EnterTitle(*window, QStringLiteral("hidden by the search"));
    window->GridSearchBtnClick();
    child<QLineEdit>("GridSearchEdit")->setText(QStringLiteral("nothing like it"));
    // The search hides the title, leaving just the heading. A close that judged by visible rows
    // would take the table for empty and drop the title without asking.
    QCOMPARE(window->DataGrid()->RowCount(), 1);
    seam->answers = {true};
    window->close();
    QCOMPARE(seam->texts(MessageKind::Confirm).size(), 1);
    QVERIFY(window->isVisible());
}

void MainWindowTest::closeDuringRunStopsItFirst_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("no stops the run and closes") << false;
    QTest::newRow("yes lets the run finish") << true;
}

void MainWindowTest::closeDuringRunStopsItFirst()
{
    QFETCH(bool, answer);
    makeWindow();
    quillora::test::EnterTitle(*window, QStringLiteral("a title already there"));
    window->runPointHook = [&](int item, TMainForm::RunPoint point) {
        // The hook runs in the middle of the second title. close() has to return false for both
        // answers, because the run is still using the window.
        if (item == 2 && point == TMainForm::RunPoint::AfterPower) {
            QVERIFY(!window->close());
            QVERIFY(window->isVisible());
        }
    };
    seam->answers = {answer};
    // Returns when the run has ended or stopped, so the checks below see its final state.
    window->AnalyzeDialogTitles({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    // The question came during the run, and only "No" stopped it.
    QCOMPARE(seam->texts(MessageKind::Confirm).size(), 1);
    QCOMPARE(quillora::abortFlag.load(), answer ? 0 : 1);
    // With "Yes" there are the heading, the earlier title and three new ones, 5 in all. With "No"
    // the run stops at the second title, which is not kept: heading, earlier title and "first"
    // make 3.
    QCOMPARE(window->DataGrid()->RowCount(), answer ? 5 : 3);
    if (answer) {
        // Leaves time for a close that was wrongly put off until after the run to show itself.
        QTest::qWait(50);
        QVERIFY(window->isVisible());
    } else {
        // The close happens once the run has ended, without asking again.
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(seam->texts(MessageKind::Confirm).size(), 1);
    }
}

void MainWindowTest::workingDirFromSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stored folder") << QByteArray("[SETTINGS]\r\nWorkingDir=/some/folder/\r\n") << "/some/folder/";
    // An empty value counts as stored and is kept empty, unlike an absent key, which falls back to
    // the home folder.
    QTest::newRow("empty value") << QByteArray("[SETTINGS]\r\nWorkingDir=\r\n") << "";
    // HOME is a marker for the test. Qt Test calls data functions before init(), so the home
    // folder and its path do not exist yet.
    QTest::newRow("key missing") << QByteArray("[SETTINGS]\r\nOther=1\r\n") << "HOME";
}

void MainWindowTest::workingDirFromSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    // Written and closed before makeWindow(), because the window takes its folder from this file
    // at start.
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    makeWindow();
    QCOMPARE(window->WorkingDir, expected == QLatin1String("HOME") ? home->path() : expected);
}

void MainWindowTest::folderCommands()
{
    makeWindow();
    window->OpenInstallFolderMIClick();
    QCOMPARE(seam->opened.size(), 1);
    // Compared as QDir, so a slash at the end of one path and not the other makes no difference.
    QCOMPARE(QDir(seam->opened.front().toLocalFile()), QDir(home->path()));
    // No settings file yet: the variable is used.
    window->MyTitlesOpenLastMIClick();
    QCOMPARE(seam->opened.size(), 2);
    QCOMPARE(QDir(seam->opened.back().toLocalFile()), QDir(home->path()));
    // A stored folder that does not exist is not handed to the shell.
    window->WorkingDir = QStringLiteral("/no/such/folder/");
    // Now the variable and the settings file both name the absent folder, so neither of them can
    // supply one that opens.
    window->SaveWorkingDir();
    window->OpenWorkingDir();
    QCOMPARE(seam->opened.size(), 2);
}

void MainWindowTest::shellOpenOnlyWebAndFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.com/apps/help.php" << true;
    QTest::newRow("http") << "http://example.com/" << true;
    QTest::newRow("folder") << QDir::tempPath() << true;
    QTest::newRow("file url") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://example.com/" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("a program") << "/bin/sh" << false;
    QTest::newRow("relative folder") << "." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no host") << "https://" << false;
}

void MainWindowTest::shellOpenOnlyWebAndFolders()
{
    QFETCH(QString, name);
    QFETCH(bool, opened);
    ShellOpen(name);
    // The seam records the request in place of launching anything, so the count tells whether the
    // routine let the name through.
    QCOMPARE(seam->opened.size(), opened ? 1 : 0);
}

void MainWindowTest::messageRoutinesUseTheSeam()
{
    ShowErrorMessage(QStringLiteral("e"));
    ShowWarningMessage(QStringLiteral("w"));
    ShowInfoMessage(QStringLiteral("i"));
    // One answer for two questions: the first call uses it up, and the second gets false, which is
    // the seam's reply when nothing is prepared. Both questions are recorded.
    seam->answers = {true};
    QVERIFY(ConfirmMessage(QStringLiteral("c")));
    QVERIFY(!ConfirmMessage(QStringLiteral("d")));
    QCOMPARE(seam->messages.size(), 5);
    QCOMPARE(seam->messages[0].kind, MessageKind::Error);
    QCOMPARE(seam->messages[1].kind, MessageKind::Warning);
    QCOMPARE(seam->messages[2].kind, MessageKind::Information);
    QCOMPARE(seam->messages[3].kind, MessageKind::Confirm);
    QCOMPARE(MessageTitle(MessageKind::Error), QStringLiteral("Error"));
    QCOMPARE(MessageTitle(MessageKind::Warning), QStringLiteral("Warning"));
    QCOMPARE(MessageTitle(MessageKind::Information), QStringLiteral("Information"));
    QCOMPARE(MessageTitle(MessageKind::Confirm), QStringLiteral("Confirm"));
}

void MainWindowTest::realBoxesTitledAndEscapeIsNo()
{
    // Called directly rather than through the message routines, so real message boxes appear and
    // have to be answered with keys.
    QtUserInteraction real;
    QStringList titles;
    // Has to be called before the box it answers, because the call that shows the box blocks until
    // a key closes it.
    auto answerWith = [&](int key) {
        // The delay gives the box time to come up. The key is captured by value, since the
        // parameter is gone when the timer fires.
        QTimer::singleShot(50, [&titles, key] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            titles << box->windowTitle();
            QTest::keyClick(box, Qt::Key(key));
        });
    };
    // A plain confirmation treats Escape as "No", where askYesNo() below keeps the two apart.
    answerWith(Qt::Key_Escape);
    QVERIFY(!real.confirm(QStringLiteral("<b>not rich</b>")));
    answerWith(Qt::Key_Y);
    QVERIFY(real.confirm(QStringLiteral("Yes?")));
    // "No" is the default of a question that destroys data.
    answerWith(Qt::Key_Return);
    QVERIFY(!real.confirm(QStringLiteral("Delete?")));
    // The close question: Escape is neither answer, Enter keeps the titles ("Yes"), N is "No".
    answerWith(Qt::Key_Escape);
    // An empty optional means that no answer was given; the close question uses this to keep the
    // window open.
    QCOMPARE(real.askYesNo(QStringLiteral("Save?")), std::optional<bool>());
    answerWith(Qt::Key_Return);
    QCOMPARE(real.askYesNo(QStringLiteral("Save?")), std::optional<bool>(true));
    answerWith(Qt::Key_N);
    QCOMPARE(real.askYesNo(QStringLiteral("Save?")), std::optional<bool>(false));
    answerWith(Qt::Key_Return);
    real.showMessage(MessageKind::Error, QStringLiteral("bad"));
    answerWith(Qt::Key_Escape);
    real.showMessage(MessageKind::Information, QStringLiteral("note"));
    // Eight entries for eight boxes, in order. A box that was not found by its timer would leave a
    // gap here.
    QCOMPARE(titles,
             (QStringList{"Confirm", "Confirm", "Confirm", "Confirm", "Confirm", "Confirm", "Error", "Information"}));
}

void MainWindowTest::hintPopupMargins()
{
    makeWindow();
    THintPopup *popup = window->HintPopup();
    auto *anchor = child<QPushButton>("AnalyzeBtn");
    ShowMyHintForm(anchor, popup, QStringLiteral("right"), QStringLiteral("a <b>plain</b> hint"), 200, 60);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->size(), QSize(200, 60));
    QCOMPARE(popup->HintLabel()->text(), QStringLiteral("a <b>plain</b> hint"));
    // With plain text the tags appear as typed instead of turning part of the hint bold.
    QCOMPARE(popup->HintLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(popup->HintLabel()->contentsMargins(), QMargins(15, 0, 5, 15));
    // A hint to the right of its anchor points back to the left, and its left edge meets the
    // anchor's right edge.
    QCOMPARE(popup->HintCalloutPanel()->pointerSide(), CalloutSide::Left);
    QCOMPARE(popup->x(), anchor->mapToGlobal(QPoint(anchor->width(), 0)).x());
    ShowMyHintForm(anchor, popup, QStringLiteral("top"), QStringLiteral("second"), 150, 40);
    // The margins stay the same whichever side the pointer is on.
    QCOMPARE(popup->HintLabel()->contentsMargins(), QMargins(15, 0, 5, 15));
    QCOMPARE(popup->HintCalloutPanel()->pointerSide(), CalloutSide::Bottom);
    // Above the anchor it is the lower edge that has to meet the anchor's top, so the popup's
    // height enters the calculation: a hint 40 high starts 40 pixels above the button.
    QCOMPARE(popup->y() + popup->height(), anchor->mapToGlobal(QPoint(0, 0)).y());
    // An unknown position word still shows the new text, and the pointer stays at the bottom as
    // for "top".
    ShowMyHintForm(anchor, popup, QStringLiteral("sideways"), QStringLiteral("third"), 150, 40);
    QCOMPARE(popup->HintCalloutPanel()->pointerSide(), CalloutSide::Bottom);
    QCOMPARE(popup->HintLabel()->text(), QStringLiteral("third"));
}

void MainWindowTest::saveAndLoadDataFile()
{
    makeWindow();
    window->AnalyzeDialogTitles({QStringLiteral("win a free holiday today"), QStringLiteral("a quiet evening")});
    TitlesGrid *grid = window->DataGrid();
    QStringList before;
    // Row 0 is the heading. Columns 0 to 8 are taken, the hidden column 0 among them, so a value
    // lost in the file is noticed even where the user would not see it.
    for (int r = 1; r < grid->RowCount(); ++r)
        for (int c = 0; c < 9; ++c)
            before << grid->Cells(c, r);
    QDir(home->path()).mkdir(QStringLiteral("saved"));
    // The chosen name ends in .titles, and the file has to appear as my.qrlx: a foreign extension
    // is replaced, not kept in front of the right one.
    seam->saveAnswers = {home->path() + QStringLiteral("saved/my.titles")};
    window->MyTitlesSavetoDataFileMIClick();
    QCOMPARE(seam->proposedNames, QStringList{QStringLiteral("qr-titles.qrlx")});
    // The dialog opens in WorkingDir, which is still the home folder; saving then moves WorkingDir
    // to the chosen folder, with a slash at the end.
    QCOMPARE(seam->dialogFolders, QStringList{home->path()});
    const QString saved = home->path() + QStringLiteral("saved/my.qrlx");
    QVERIFY(QFile::exists(saved));
    QCOMPARE(window->WorkingDir, home->path() + QStringLiteral("saved/"));
    // The new folder is stored right after saving, not just when the window closes.
    QVERIFY(QFile::exists(iniPath()));

    window->SetDataGrid();
    // A stopped run leaves the flag at 1, as closeDuringRunStopsItFirst() shows. Loading has to
    // set it back to 0 itself.
    quillora::abortFlag = 1;
    seam->openAnswers = {saved};
    window->MyTitlesLoadDataFileMIClick();
    QCOMPARE(quillora::abortFlag.load(), 0);
    // Loading must end with the abort button disabled, as it is at start-up.
    QVERIFY(!child<QToolButton>("AbortBtn")->isEnabled());
    QStringList after;
    for (int r = 1; r < grid->RowCount(); ++r)
        for (int c = 0; c < 9; ++c)
            after << grid->Cells(c, r);
    QCOMPARE(after, before);
    QVERIFY(seam->messages.isEmpty());
}

void MainWindowTest::csvAndTxtAreTheSame()
{
    makeWindow();
    window->AnalyzeDialogTitles({QStringLiteral("win a free holiday today")});
    // The same name without an extension is given twice. Each command adds its own, so out.csv and
    // out.txt do not overwrite each other.
    seam->saveAnswers = {home->path() + QStringLiteral("out"), home->path() + QStringLiteral("out")};
    window->MyTitlesSavetoCSVMIClick();
    window->MyTitlesSavetoTXTMIClick();
    QFile csv(home->path() + QStringLiteral("out.csv"));
    QFile txt(home->path() + QStringLiteral("out.txt"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(txt.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // Both formats are byte for byte the same, with titles in double quotes in the text file too.
    QCOMPARE(bytes, txt.readAll());
    QVERIFY(bytes.contains("\"win a free holiday today\""));
}

void MainWindowTest::saveEmptyTableWarns()
{
    makeWindow();
    seam->saveAnswers = {home->path() + QStringLiteral("never")};
    window->MyTitlesSavetoCSVMIClick();
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList{QStringLiteral("The table is empty")});
    // An answer was prepared, but the file dialog must not be reached: the table is checked first,
    // so the user is not asked for a name in vain.
    QVERIFY(seam->proposedNames.isEmpty());
}

void MainWindowTest::loadRefusesOtherExtension()
{
    makeWindow();
    const QString path = home->path() + QStringLiteral("titles.csv");
    // The file really exists, so the refusal can come from its extension alone.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    seam->openAnswers = {path};
    window->MyTitlesLoadDataFileMIClick();
    QCOMPARE(seam->texts(MessageKind::Warning),
             QStringList{QStringLiteral("Unrecognized file. You must load a file with the following extention: qrlx")});
    // The refusal has to leave the window as it was, with nothing to abort and an empty table.
    QVERIFY(!child<QToolButton>("AbortBtn")->isEnabled());
    QVERIFY(window->DataGrid()->FirstTitleEmpty());
}

// The number of lines with text decides. With one such line its own spaces are kept and blank
// lines around it are dropped; with several the box stays empty and the dialog opens. An empty
// dialog column means that no dialog may appear.
void MainWindowTest::titleBoxPaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("one line is pasted as it is") << "  win a free trip "
                                                 << "  win a free trip "
                                                 << "";
    QTest::newRow("one line among blank ones") << "\r\n one line \r\n\r\n"
                                               << " one line "
                                               << "";
    QTest::newRow("several lines go to the dialog") << "first title\r\n\r\nsecond title\nthird"
                                                    << ""
                                                    << "first title\r\n\r\nsecond title\nthird";
}

void MainWindowTest::titleBoxPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, box);
    QFETCH(QString, dialog);
    makeWindow();
    seam->clipboard = clipboard;
    bool dialogShown = false;
    // Queued before the paste, because a dialog opened by it blocks the key press until reject().
    // Where nothing modal is open the dialog is left alone.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            dialogShown = modal == InsertTitlesForm;
            InsertTitlesForm->reject();
        }
    });
    auto *edit = child<QLineEdit>("TitleEdit");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), box);
    QCOMPARE(dialogShown, !dialog.isEmpty());
    if (!dialog.isEmpty())
        QCOMPARE(InsertTitlesForm->Lines(), (QStringList{"first title", "second title", "third"}));
    // Whatever way text arrives, the box never holds a line break.
    edit->setText(QStringLiteral("dropped\r\ntext\nhere"));
    // A CRLF pair is one break and becomes one space, so there is no double space after "dropped".
    QCOMPARE(edit->text(), QStringLiteral("dropped text here"));
}

void MainWindowTest::keyboardShortcuts()
{
    makeWindow();
    // Looks the action up by object name and goes through child(), so a renamed action ends the
    // program with its name.
    const auto shortcutOf = [&](const char *name) { return child<QAction>(name)->shortcut(); };
    QCOMPARE(shortcutOf("MyTitlesLoadDataFileMI"), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(shortcutOf("MyTitlesSavetoDataFileMI"), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(shortcutOf("MyTitlesSavetoCSVMI"), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    QCOMPARE(shortcutOf("ReanalyzeSelectedMI"), QKeySequence(QStringLiteral("F5")));
    QCOMPARE(shortcutOf("DeleteSelctedTitleMI"), QKeySequence(QKeySequence::Delete));
    // Some platforms leave shortcuts out of context menus unless the action asks for them.
    QVERIFY(child<QAction>("MyTitlesSavetoCSVMI")->isShortcutVisibleInContextMenu());

    quillora::test::EnterTitle(*window, QStringLiteral("first title"));
    quillora::test::EnterTitle(*window, QStringLiteral("second title"));
    TitlesGrid *grid = window->DataGrid();
    grid->setFocus();
    grid->SelectRows(1, 1);
    // Delete in the table asks, "No" being the answer here, and keeps the rows.
    QTest::keyClick(grid, Qt::Key_Delete);
    // No answer is prepared, so the seam replies false and the three rows, heading included,
    // remain.
    QCOMPARE(seam->texts(MessageKind::Confirm), QStringList{QStringLiteral("Delete selected titles?")});
    QCOMPARE(grid->RowCount(), 3);
    // Ctrl+F opens the search strip with the focus in it.
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(child<QWidget>("SearchLayout")->isVisible());
    QVERIFY(child<QLineEdit>("GridSearchEdit")->hasFocus());
    // Tab leaves the table.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(!grid->hasFocus());
    // Ctrl+Q closes, asking first.
    seam->answers = {true};
    QTest::keyClick(child<QLineEdit>("TitleEdit"), Qt::Key_Q, Qt::ControlModifier);
    // Two by now: the delete question and this one.
    QCOMPARE(seam->texts(MessageKind::Confirm).size(), 2);
    QVERIFY(window->isVisible());
}

void MainWindowTest::typingStartsInTheTitleBox()
{
    makeWindow();
    window->activateWindow();
    // Qt reports no focus widget while the application has no active window, so the checks below
    // depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *title = child<QLineEdit>("TitleEdit");
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == title; }));
    // Keys go to whatever has the focus, not to the title box by name; the count then shows that
    // typing right after the start reaches the box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hello"));
    QCOMPARE(child<QLabel>("CharCountLabel")->text(), QStringLiteral("Chars: 5"));
    // Space types a space; with the table empty a press of Close would end the program unasked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(window->isVisible());
    QCOMPARE(title->text(), QStringLiteral("hello "));
    // The toolbar's buttons are never reached by the keyboard.
    for (QToolButton *button : window->findChildren<QToolButton *>())
        if (button->parentWidget()->objectName() == QLatin1String("ToolBar1"))
            QVERIFY2(button->focusPolicy() == Qt::NoFocus, qPrintable(button->objectName()));
    // Walks the Tab order for up to 20 steps and ends early if nothing has the focus. This also
    // catches tool buttons outside the toolbar, such as the clear button of a line edit.
    for (int i = 0; i < 20 && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!qobject_cast<QToolButton *>(QApplication::focusWidget()));
    }
    // Switching tabs brings the focus back to the box.
    auto *tabs = child<QTabWidget>("MainTabControl");
    // The hidden Welcome tab is shown first; with a single visible tab there would be nothing to
    // switch to.
    tabs->setTabVisible(0, true);
    QTest::keyClick(title, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    // Sent to the tab widget, because the title box now lies on the page that is not shown.
    QTest::keyClick(tabs, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), title);
    QTest::keyClick(title, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    // Going back from the first tab wraps round to the last, which with two tabs is index 1.
    QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), 1);
}

void MainWindowTest::tableKeys()
{
    makeWindow();
    for (const char *t : {"first title", "second title", "third title"})
        quillora::test::EnterTitle(*window, QString::fromLatin1(t));
    TitlesGrid *grid = window->DataGrid();
    grid->setFocus();
    // Model rows start at 0 with the first title, while the table's own row numbers count the
    // heading. Model row 1 is therefore row 2, the number the signal is expected to carry.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QSignalSpy stats(window.get(), &TMainForm::statsRequested);
    QTest::keyClick(grid, Qt::Key_Return);
    // The Enter key of the number pad has its own key code and is checked separately from Return.
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(stats.size(), 2);
    // The first index is the emission, the second the argument within it.
    QCOMPARE(stats[0][0].toInt(), 2);
    QCOMPARE(stats[1][0].toInt(), 2);

    // Shift+F10 opens the table's menu, as the Menu key does.
    QVERIFY(!window->GridPopupMenu()->isVisible());
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(window->GridPopupMenu()->isVisible());
    window->GridPopupMenu()->close();

    // Escape empties the search box, a second Escape closes the search bar.
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    auto *search = child<QLineEdit>("GridSearchEdit");
    QTest::keyClicks(search, QStringLiteral("second"));
    // The heading and the one matching title; emptying the box brings the count back to 1 + 3 = 4.
    QCOMPARE(grid->RowCount(), 2);
    QTest::keyClick(search, Qt::Key_Escape);
    QCOMPARE(search->text(), QString());
    QCOMPARE(grid->RowCount(), 4);
    QVERIFY(child<QWidget>("SearchLayout")->isVisible());
    QTest::keyClick(search, Qt::Key_Escape);
    QVERIFY(!child<QWidget>("SearchLayout")->isVisible());
}

void MainWindowTest::selectionKeysExtendOverRows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    const int shift = int(Qt::ShiftModifier), ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    // All rows start from row 2 of 5. Keys that go down must select 2 to 5, keys that go up 1 to
    // 2, with or without Ctrl, so the starting row is part of both ranges.
    QTest::newRow("Shift+End") << int(Qt::Key_End) << shift << 2 << 5;
    QTest::newRow("Ctrl+Shift+End") << int(Qt::Key_End) << ctrlShift << 2 << 5;
    QTest::newRow("Ctrl+Shift+Down") << int(Qt::Key_Down) << ctrlShift << 2 << 5;
    QTest::newRow("Shift+Home") << int(Qt::Key_Home) << shift << 1 << 2;
    QTest::newRow("Ctrl+Shift+Home") << int(Qt::Key_Home) << ctrlShift << 1 << 2;
    QTest::newRow("Ctrl+Shift+Up") << int(Qt::Key_Up) << ctrlShift << 1 << 2;
}

void MainWindowTest::selectionKeysExtendOverRows()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, first);
    QFETCH(int, last);
    makeWindow();
    for (int i = 1; i <= 5; ++i)
        quillora::test::EnterTitle(*window, QStringLiteral("title number %1").arg(i));
    TitlesGrid *grid = window->DataGrid();
    grid->setFocus();
    // A real click, so that the row becomes both the current one and the anchor from which Shift
    // extends. It goes to the viewport, where a Qt table receives its mouse events. Model row 1 is
    // row 2 of the table.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 2)).center());
    QCOMPARE(grid->SelectedRows(), std::make_pair(2, 2));
    QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid->SelectedRows(), std::make_pair(first, last));
    // Delete then removes the whole range.
    seam->answers = {true};
    QTest::keyClick(grid, Qt::Key_Delete);
    // Both ends of the range count. For 2 to 5 four titles go and 6 - 4 = 2 rows remain; for 1 to
    // 2 it is 6 - 2 = 4.
    QCOMPARE(grid->RowCount(), 1 + 5 - (last - first + 1));
}

void MainWindowTest::toolbarPicturesAreDistinctAndNamed()
{
    makeWindow();
    QList<QImage> pictures;
    for (const char *name : {"CloseBtn", "AboutBtn", "HelpBtn", "PowerWordsBtn", "AbortBtn"}) {
        auto *button = window->findChild<QToolButton *>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        // The buttons are told apart by pictures, so assistive software depends on this name.
        QVERIFY2(!button->accessibleName().isEmpty(), name);
        // All icons are rendered at the same requested size and compared as pixels with those
        // before them, so two buttons that were given the same picture fail here even if the icons
        // come from different files.
        const QImage picture = button->icon().pixmap(32, 32).toImage();
        QVERIFY2(!picture.isNull(), name);
        for (const QImage &other : pictures)
            QVERIFY2(picture != other, name);
        pictures << picture;
    }
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
