// The power words window: loading, the File and grid menus, in-place edits, the links, deleting,
// searching, saving and exporting, and the main window's button that opens it.

#include "analysis/PowerScore.h"
#include "app/ui/MainFrm.h"
#include "common/Codecs.h"
#include "powerwords/PowerWordStore.h"
#include "powerwords/ui/PowerWordsFilterProxy.h"
#include "powerwords/ui/PowerWordsFrm.h"
#include "powerwords/ui/PowerWordsGrid.h"
#include "powerwords/ui/PowerWordsModel.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "ui/TextConvert.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

class PowerWordsFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartShowsEveryEntryOnce();
    void menuTextsAndQuestions();
    void defaultsReplaceOrAdd();
    void importCountsLetterCaseEditIgnoresIt();
    void importChecksTheFile_data();
    void importChecksTheFile();
    void editRules_data();
    void editRules();
    void blankRowTakesTheFirstEntry();
    void linksCopyAndRemove();
    void removeUnderSearchActsOnTheWholeList();
    void deleteSelectedTakesExactlyTheSelectedRows();
    void deleteSelectedUnderSearch();
    void deletingEveryRowLeavesTheEmptyStateAndDoneIsRefused();
    void closeDiscardsEdits();
    void doneSavesEveryEntryTrimmedInTheOrderShown();
    void entryOutsideWindows1252SurvivesAndScores();
    void saveToTxtWritesBothFiles();
    void saveToTxtFailureChangesNeither();
    void mainWindowButtonOpensIt();

private:
    void makeWindow(const QStringList &entries = {});
    // The model holds the whole list, while the grid's row numbers and the total follow the search
    // filter. Tests that search therefore check both.
    PowerWordsModel *model() const { return form()->PowGrid()->wordsModel(); }
    TPowerWordsForm *form() const { return PowerWordsForm; }
    QString total() const { return form()->TotalLabel()->text(); }
    QStringList shown() const;
    QStringList entries() const;
    void search(const QString &text) const { form()->SearchPowerwordsEdit()->setText(text); }
    // Edits the entry cell of shown row through the grid's own editor, as typing and Enter do.
    void editCell(int row, const QString &text) const;
    int shownRowOf(const QString &entry) const;
    QString fileBytes() const;

    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> main;
};

// Runs before every test function and every data row, so no entry, queued answer or recorded
// message carries over from one to the next.
void PowerWordsFormTest::init()
{
    home = std::make_unique<WindowTestHome>();
    seam = std::make_unique<RecordingUserInteraction>();
}

void PowerWordsFormTest::cleanup()
{
    // The main window goes first, while the recorder and the home folder it was built with still
    // exist. Qt Test also calls this after a failed test, so the order holds there too.
    main.reset();
    seam.reset();
    home.reset();
}

// An empty list leaves the power words file as the test home provides it, which is how the
// first-start tests get the full list. A given list is written before the main form is built, so
// the load finds it.
void PowerWordsFormTest::makeWindow(const QStringList &list)
{
    if (!list.isEmpty())
        home->writePowerWords(list);
    main = std::make_unique<TMainForm>();
    // The global form pointer is usable only once the main form has been constructed, so every
    // test builds that first.
    QVERIFY(PowerWordsForm);
    // Called directly because this is the step that loads the list from the file. Later tests call
    // it again to see what reopening the window would show.
    form()->FormShow();
    form()->show();
    QVERIFY(QTest::qWaitForWindowExposed(form()));
}

QStringList PowerWordsFormTest::shown() const
{
    QStringList out;
    // Row 0 is the heading, so reading starts at 1. Cells takes the column first and then the row.
    // After Clear all the grid still has its blank row, so the result then has one item, not none.
    for (int r = 1; r < form()->PowGrid()->RowCount(); ++r)
        out << form()->PowGrid()->Cells(PowerWordsModel::WordColumn, r);
    return out;
}

// Reads the entries in list order, whatever the search box currently hides.
QStringList PowerWordsFormTest::entries() const
{
    QStringList out;
    for (const Text &e : model()->list().entries())
        out << ToQString(e);
    return out;
}

// The row is a grid row as shown, so under a search it counts only the matching rows. Row 1
// becomes model index 0.
void PowerWordsFormTest::editCell(int row, const QString &text) const
{
    PowerWordsGrid *grid = form()->PowGrid();
    const QModelIndex index = grid->model()->index(row - 1, PowerWordsModel::WordColumn);
    grid->setCurrentIndex(index);
    grid->edit(index);
    // The line edit exists only while a cell is being edited, so it is looked up by object name
    // after edit() has been called.
    auto *editor = grid->findChild<QLineEdit *>(QStringLiteral("CellEditor"));
    QVERIFY(editor);
    // Selecting the old text first makes the typed text replace it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the text and closes the editor on the next pass of the event loop.
    QCoreApplication::processEvents();
    // Running the event loop once does not reliably carry out deferred deletes posted at this same
    // loop level, so they are sent explicitly. Otherwise a second edit could find the previous
    // editor under the same name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int PowerWordsFormTest::shownRowOf(const QString &entry) const
{
    // Gives the grid row, counted from 1. For a missing entry indexOf returns -1, so the result is
    // 0, the heading row.
    return int(shown().indexOf(entry)) + 1;
}

// Latin-1 maps each byte to one character, so a comparison covers line ends and any byte order
// mark exactly. The marker text tells a missing file from an empty one.
QString PowerWordsFormTest::fileBytes() const
{
    QFile in(home->file(QStringLiteral("PowerWordsData.txt")));
    return in.open(QIODevice::ReadOnly) ? QString::fromLatin1(in.readAll()) : QStringLiteral("<missing>");
}

void PowerWordsFormTest::firstStartShowsEveryEntryOnce()
{
    makeWindow();
    // 1,897 lines with 114 doubled entries: the load skips exact duplicates.
    QCOMPARE(total(), QStringLiteral("Total: 1783"));
    // One more than the total of 1783, because the heading counts as a row.
    QCOMPARE(form()->PowGrid()->RowCount(), 1784);
    QCOMPARE(form()->windowTitle(), QStringLiteral("Power Words Database"));
    QCOMPARE(form()->PowGrid()->Cells(0, 0), QStringLiteral("Power words"));
    QCOMPARE(form()->PowGrid()->Cells(1, 0), QStringLiteral("Controls"));
    QCOMPARE(form()->PowGrid()->Cells(1, 1),
             QStringLiteral(R"(<a href="copy">copy</a> | <a href="remove">remove</a>)"));
    QCOMPARE(form()->minimumSize(), QSize(420, 550));
    QCOMPARE(form()->PowGrid()->columnWidth(1), 120);
    QVERIFY(form()->PowGrid()->columnWidth(0) >= 220);
    // The controls column can be neither selected nor edited.
    const Qt::ItemFlags controls = model()->flags(model()->index(0, PowerWordsModel::ControlsColumn));
    QVERIFY(!(controls & Qt::ItemIsSelectable) && !(controls & Qt::ItemIsEditable));

    // Without the file the reset list stands in.
    form()->hide();
    // The window is hidden and the file removed so that the next FormShow has to load with nothing
    // on disk.
    home->removeFile(QStringLiteral("PowerWordsData.txt"));
    form()->FormShow();
    QCOMPARE(total(), QStringLiteral("Total: 1828"));
    QCOMPARE(shown().mid(0, 3), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    // The new list is shown from its top, wherever the old one was scrolled to.
    QScrollBar *scroll = form()->PowGrid()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    // Shows that the list really was scrolled away from the top. Without this the final check for
    // 0 would also pass on a list too short to scroll.
    QVERIFY(scroll->value() > 0);
    seam->answers = {true};
    form()->LoadDefaultsMIClick();
    QCOMPARE(scroll->value(), 0);
}

void PowerWordsFormTest::menuTextsAndQuestions()
{
    makeWindow({QStringLiteral("free")});
    // Writes separators as "-", so one comparison covers the texts, their order and the grouping
    // of the menu.
    auto texts = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    QCOMPARE(texts(form()->FileMenu()),
             (QStringList{"Save to TXT", "Load from TXT", "-", "Insert word(s)", "Load defaults", "Add defaults", "-",
                          "Clear all", "-", "Open last folder", "Open install folder"}));
    QCOMPARE(texts(form()->GridMenu()), (QStringList{"Insert word(s)", "Load defaults", "Add defaults", "-",
                                                     "Delete selected row(s)", "Clear all"}));
    // The menu names the Delete key the grid deletes with.
    QAction *deleteRows = form()->GridMenu()->findChild<QAction *>(QStringLiteral("DeleteSelectedRowsMI"));
    QVERIFY(deleteRows);
    QCOMPARE(deleteRows->shortcut(), QKeySequence(QKeySequence::Delete));
    QVERIFY(deleteRows->isShortcutVisibleInContextMenu());
    // The search box says what the wildcards match.
    QCOMPARE(form()->SearchPowerwordsEdit()->placeholderText(),
             QStringLiteral("Search words (* any text, ? one character)"));

    // Every question that destroys entries, answered No, changes nothing.
    seam->defaultAnswer = false;
    form()->ClearAllMIClick();
    form()->LoadDefaultsMIClick();
    form()->DeleteSelectedRowsMIClick();
    form()->PowGridCellAnchorClick(1, QStringLiteral("remove"));
    // The texts come in the order of the four calls, so this also shows that each command asked
    // exactly once. The entries are compared afterwards.
    QCOMPARE(seam->texts(MessageKind::Confirm),
             (QStringList{"Clear all power words?", "Replace all with default power words?",
                          "Remove selected power word(s)?", "Remove power word?"}));
    QCOMPARE(entries(), QStringList{QStringLiteral("free")});

    seam->answers = {true};
    form()->ClearAllMIClick();
    QCOMPARE(total(), QStringLiteral("Total: 0"));
    QCOMPARE(form()->PowGrid()->RowCount(), 2); // the one blank row
    // The blank row has no copy or remove link, since there is no entry behind it to act on.
    QCOMPARE(form()->PowGrid()->Cells(1, 1), QString());

    // The folder commands.
    form()->OpenInstallFolderMIClick();
    QCOMPARE(seam->opened.size(), 1);
    QCOMPARE(seam->opened.last(), QUrl::fromLocalFile(main->CurDir()));
}

void PowerWordsFormTest::defaultsReplaceOrAdd()
{
    makeWindow();
    // Adding keeps the 1783 loaded entries and brings in only the missing ones: 1783 + 45 = 1828.
    form()->AddDefaultsMIClick();
    QCOMPARE(total(), QStringLiteral("Total: 1828")); // the 45 entries the first-start list lacks
    // Replacing gives the same total of 1828, so the order tells the two commands apart: here the
    // list starts with "abandon", after Load defaults it starts with "0".
    QCOMPARE(shown().first(), QStringLiteral("abandon"));
    QCOMPARE(shown().last(), QStringLiteral("zero"));
    // On the second run every default is already present, so the total must stay the same.
    form()->AddDefaultsMIClick();
    QCOMPARE(total(), QStringLiteral("Total: 1828"));

    // A search is active before the replace. If it stayed, the total would count only the matching
    // rows instead of all 1828.
    search(QStringLiteral("win"));
    seam->answers = {true};
    form()->LoadDefaultsMIClick();
    QCOMPARE(form()->SearchPowerwordsEdit()->text(), QString()); // the filter went first
    QCOMPARE(total(), QStringLiteral("Total: 1828"));
    QCOMPARE(shown().mid(0, 3), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
}

void PowerWordsFormTest::importCountsLetterCaseEditIgnoresIt()
{
    makeWindow({QStringLiteral("amazing"), QStringLiteral("free")});
    const QString file = home->file(QStringLiteral("words.txt"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // UTF-8 without a mark, accented words, a capitalised form, blanks and a repeat.
        out.write("Amazing\r\n  caf\xC3\xA9 cr\xC3\xA8me \r\n\r\nfree\nna\xC3\xAFve\n");
    }
    // This search matches none of the words. The import has to clear it, or the new entries would
    // stay hidden and the row lookup further down would not find "free".
    search(QStringLiteral("zzz"));
    seam->openAnswers = {file};
    form()->LoadTitlesFromTXTMIClick();
    QCOMPARE(form()->SearchPowerwordsEdit()->text(), QString());
    // Import compares exactly: "Amazing" differs from "amazing" and is added, the second "free" is
    // skipped, the blank line is dropped and the spaces around "café crème" are trimmed. Two
    // entries plus three new ones make five.
    QCOMPARE(entries(), (QStringList{QStringLiteral("amazing"), QStringLiteral("free"), QStringLiteral("Amazing"),
                                     QString::fromUtf8("café crème"), QString::fromUtf8("naïve")}));
    QVERIFY(seam->messages.isEmpty());
    // A successful import makes the file's folder the working folder.
    QCOMPARE(main->WorkingDir, home->path());

    // Typing the capitalised form over another entry is refused.
    editCell(shownRowOf(QStringLiteral("free")), QStringLiteral("AMAZING"));
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList{"That power word already exists, enter a different word"});
    QCOMPARE(form()->PowGrid()->Cells(0, 2), QStringLiteral("free"));

    // Importing only words already there adds nothing and says nothing.
    seam->clear();
    seam->openAnswers = {file};
    form()->LoadTitlesFromTXTMIClick();
    QCOMPARE(entries().size(), 5);
    QVERIFY(seam->messages.isEmpty());
}

void PowerWordsFormTest::importChecksTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("warning");
    // True when the working folder moves to the folder of the chosen file even though the import
    // is refused. That happens for a .txt without words, but not for a wrong extension.
    QTest::addColumn<bool>("folderKept");
    QTest::newRow("blank lines only") << "blank.txt" << QByteArray(" \r\n\t\r\n\r\n") << "File contains no data"
                                      << true;
    QTest::newRow("empty file") << "empty.txt" << QByteArray() << "File contains no data" << true;
    QTest::newRow("other extension") << "words.csv" << QByteArray("win\r\n")
                                     << "Unrecognized file. You must load a file with the following extention: txt"
                                     << false;
}

void PowerWordsFormTest::importChecksTheFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, warning);
    QFETCH(bool, folderKept);
    makeWindow({QStringLiteral("free")});
    const QString file = home->file(name);
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Starts from a folder that differs from the test home, so both outcomes of the folder check
    // can be told apart.
    main->WorkingDir = QStringLiteral("/elsewhere/");
    seam->openAnswers = {file};
    form()->LoadTitlesFromTXTMIClick();
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList{warning});
    QCOMPARE(entries(), QStringList{QStringLiteral("free")});
    QCOMPARE(main->WorkingDir == home->path(), folderKept);
}

// The columns are the text typed over "free", the cell afterwards, the information and warning
// expected (empty means none), and the first line saved by Done.
void PowerWordsFormTest::editRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("saved");
    QTest::newRow("new word") << "gift"
                              << "gift"
                              << ""
                              << ""
                              << "gift";
    QTest::newRow("spaces kept on screen, trimmed on saving") << "  big gift "
                                                              << "  big gift "
                                                              << ""
                                                              << ""
                                                              << "big gift";
    // Three spaces count as empty, so the old text comes back with an information message, not a
    // warning.
    QTest::newRow("empty") << "   "
                           << "free"
                           << "The power word cannot be empty"
                           << ""
                           << "free";
    QTest::newRow("other entry in capitals") << "WIN"
                                             << "free"
                                             << ""
                                             << "That power word already exists, enter a different word"
                                             << "free";
    // The check for duplicates ignores surrounding spaces as well as letter case, so " win "
    // clashes with "win".
    QTest::newRow("other entry with spaces") << " win "
                                             << "free"
                                             << ""
                                             << "That power word already exists, enter a different word"
                                             << "free";
    // An entry is not compared with itself, so changing only its letter case is allowed.
    QTest::newRow("its own text in capitals") << "FREE"
                                              << "FREE"
                                              << ""
                                              << ""
                                              << "FREE";
}

void PowerWordsFormTest::editRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(QString, info);
    QFETCH(QString, warning);
    QFETCH(QString, saved);
    makeWindow({QStringLiteral("free"), QStringLiteral("win")});
    editCell(1, typed);
    QCOMPARE(form()->PowGrid()->Cells(0, 1), cell);
    QCOMPARE(seam->texts(MessageKind::Information), info.isEmpty() ? QStringList() : QStringList{info});
    QCOMPARE(seam->texts(MessageKind::Warning), warning.isEmpty() ? QStringList() : QStringList{warning});
    form()->DoneBtnClick();
    // The second entry is "win" in every case, so only the first line varies. Typing "  big gift "
    // keeps its spaces in the cell but saves "big gift", CRLF, "win", CRLF.
    QCOMPARE(fileBytes(), saved + QStringLiteral("\r\nwin\r\n"));
}

void PowerWordsFormTest::blankRowTakesTheFirstEntry()
{
    makeWindow({QStringLiteral("free")});
    seam->answers = {true};
    form()->ClearAllMIClick();
    QCOMPARE(form()->PowGrid()->RowCount(), 2);
    // Row 1 is the blank row here. Editing it has to create an entry, as there is none to change,
    // and the total goes from 0 to 1.
    editCell(1, QStringLiteral("first"));
    QCOMPARE(entries(), QStringList{QStringLiteral("first")});
    QCOMPARE(total(), QStringLiteral("Total: 1"));
    QCOMPARE(form()->PowGrid()->Cells(1, 1), QString::fromLatin1(PowerWordControlsHtml));
}

void PowerWordsFormTest::linksCopyAndRemove()
{
    makeWindow({QStringLiteral("free"), QStringLiteral("win")});
    PowerWordsGrid *grid = form()->PowGrid();
    // Find the links in the controls cell of row 2 as the mouse would.
    const QRect cell = grid->visualRect(grid->model()->index(1, PowerWordsModel::ControlsColumn));
    QPoint copyAt, removeAt;
    // Scans the cell pixel by pixel and keeps the first hit for each link, so the test does not
    // depend on font or text width. The two extra pixels move the click off the link's edge.
    for (int x = cell.left(); x <= cell.right(); ++x) {
        const QString target = grid->LinkAt(QPoint(x, cell.center().y())).second;
        if (target == QLatin1String("copy") && copyAt.isNull())
            copyAt = QPoint(x + 2, cell.center().y());
        if (target == QLatin1String("remove") && removeAt.isNull())
            removeAt = QPoint(x + 2, cell.center().y());
    }
    QVERIFY(!copyAt.isNull() && !removeAt.isNull());
    // Near the right edge there is no link, which LinkAt reports with -1 as the first value.
    QCOMPARE(grid->LinkAt(QPoint(cell.right() - 1, cell.center().y())).first, -1);

    // The click goes to the viewport because visualRect and LinkAt work in viewport coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, copyAt);
    QCOMPARE(seam->clipboard, QStringLiteral("win"));
    QCOMPARE(form()->StatusLabel()->text(), QStringLiteral("Copied to clipboard"));
    QVERIFY(form()->HintTimer()->isActive());
    QCOMPARE(form()->HintTimer()->interval(), 3000);
    // The timer is stopped and its handler called directly, so the test need not wait the 3000 ms
    // for the status text to clear.
    form()->HintTimer()->stop();
    form()->HintTimerTimer();
    QCOMPARE(form()->StatusLabel()->text(), QString());

    seam->answers = {true};
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, removeAt);
    QCOMPARE(entries(), QStringList{QStringLiteral("free")});
    // The only entry removed: the empty state.
    seam->answers = {true};
    form()->PowGridCellAnchorClick(1, QStringLiteral("remove"));
    QCOMPARE(grid->RowCount(), 2);
    QCOMPARE(total(), QStringLiteral("Total: 0"));
}

void PowerWordsFormTest::removeUnderSearchActsOnTheWholeList()
{
    makeWindow({QStringLiteral("free"), QStringLiteral("win"), QStringLiteral("winner"), QStringLiteral("gift"),
                QStringLiteral("twin")});
    search(QStringLiteral("win"));
    QCOMPARE(shown(), (QStringList{"win", "winner", "twin"}));
    // Under a search the total counts the matching rows, 3 of the 5 entries.
    QCOMPARE(total(), QStringLiteral("Total: 3"));
    seam->answers = {true};
    // "winner" is shown in row 2 but is third in the whole list. Using the shown row directly on
    // the list would remove "win" instead.
    form()->PowGridCellAnchorClick(shownRowOf(QStringLiteral("winner")), QStringLiteral("remove"));
    QCOMPARE(shown(), (QStringList{"win", "twin"}));
    QCOMPARE(entries(), (QStringList{"free", "win", "gift", "twin"}));
    QCOMPARE(total(), QStringLiteral("Total: 2"));
    // "?" stands for one character, letter case is ignored.
    search(QStringLiteral("G?F"));
    // The pattern may match anywhere inside a word: "G?F" finds "gif" in "gift", just as "win"
    // finds "twin".
    QCOMPARE(shown(), QStringList{"gift"});
    search(QStringLiteral("nothing"));
    QCOMPARE(total(), QStringLiteral("Total: 0"));
}

void PowerWordsFormTest::deleteSelectedTakesExactlyTheSelectedRows()
{
    makeWindow({"a1", "b2", "c3", "d4", "e5"});
    PowerWordsGrid *grid = form()->PowGrid();
    // Ctrl+click selections: rows 1, 3 and 5, leaving gaps.
    QItemSelectionModel *selection = grid->selectionModel();
    // Clears whatever was selected on opening, so only the three rows picked below are deleted.
    selection->clearSelection();
    for (int r : {0, 2, 4})
        selection->select(grid->model()->index(r, 0), QItemSelectionModel::Select);
    seam->answers = {true};
    form()->DeleteSelectedRowsMIClick();
    // Indexes 0, 2 and 4 are a1, c3 and e5. Deleting them one by one from the front without
    // allowing for the shift would hit the wrong rows, because after a1 goes index 2 is d4.
    QCOMPARE(entries(), (QStringList{"b2", "d4"}));
    QCOMPARE(total(), QStringLiteral("Total: 2"));
}

void PowerWordsFormTest::deleteSelectedUnderSearch()
{
    makeWindow({"free", "win", "winner", "gift", "twin"});
    search(QStringLiteral("win"));
    // The two shown rows are "win" and "winner", which are the second and third entries of the
    // whole list. "free", hidden by the search, must survive.
    form()->PowGrid()->SelectRows(1, 2);
    seam->answers = {true};
    form()->DeleteSelectedRowsMIClick();
    QCOMPARE(entries(), (QStringList{"free", "gift", "twin"}));
    QCOMPARE(shown(), QStringList{"twin"});
}

void PowerWordsFormTest::deletingEveryRowLeavesTheEmptyStateAndDoneIsRefused()
{
    makeWindow({"free", "win", "gift"});
    const QString before = fileBytes();
    form()->PowGrid()->selectAll();
    seam->answers = {true};
    form()->DeleteSelectedRowsMIClick();
    QCOMPARE(form()->PowGrid()->RowCount(), 2);
    QCOMPARE(total(), QStringLiteral("Total: 0"));
    // With no entries Done reports an error, leaves the window open and does not touch the file.
    // The export refuses with the same text, but as a warning.
    form()->DoneBtnClick();
    QCOMPARE(seam->texts(MessageKind::Error), QStringList{"Please enter at least one power word or phrase"});
    QVERIFY(form()->isVisible());
    form()->MyTitlesSavetoTXTMIClick();
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList{"Please enter at least one power word or phrase"});
    QCOMPARE(fileBytes(), before);
}

void PowerWordsFormTest::closeDiscardsEdits()
{
    makeWindow({"free", "win"});
    editCell(1, QStringLiteral("gift"));
    // Two kinds of unsaved change, an edit and added defaults, are both dropped on cancel. The
    // next FormShow reads the untouched file again.
    form()->AddDefaultsMIClick();
    form()->CancelBtnClick();
    QVERIFY(!form()->isVisible());
    QCOMPARE(fileBytes(), QStringLiteral("free\r\nwin\r\n"));
    form()->FormShow();
    QCOMPARE(entries(), (QStringList{"free", "win"}));
}

void PowerWordsFormTest::doneSavesEveryEntryTrimmedInTheOrderShown()
{
    makeWindow({"win", "Free", "amazing", "gift"});
    // Sorting by the heading orders the entries themselves, letter case ignored; a second click
    // reverses.
    PowerWordsGrid *grid = form()->PowGrid();
    // A point 5 pixels into the first heading. The header has its own viewport, so the click is
    // sent there and not to the grid's.
    const int x = grid->columnViewportPosition(0) + 5;
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    // An order by character code would put "Free" first, as capitals come before small letters.
    // The entries themselves are reordered, not just their display, so Done writes them in this
    // order.
    QCOMPARE(entries(), (QStringList{"amazing", "Free", "gift", "win"}));
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QCOMPARE(entries(), (QStringList{"win", "gift", "Free", "amazing"}));
    // Only "win" and "gift" contain an "i", yet Done must save all four entries and empty the
    // search box.
    search(QStringLiteral("i"));
    form()->DoneBtnClick();
    QVERIFY(!form()->isVisible());
    QCOMPARE(form()->result(), int(QDialog::Accepted));
    QCOMPARE(fileBytes(), QStringLiteral("win\r\ngift\r\nFree\r\namazing\r\n"));
    QCOMPARE(form()->SearchPowerwordsEdit()->text(), QString());
}

void PowerWordsFormTest::entryOutsideWindows1252SurvivesAndScores()
{
    makeWindow({"free", "win"});
    // The Greek word cannot be written in Windows-1252, while the curly apostrophe can. One such
    // entry is enough to turn the whole file into UTF-8 with a byte order mark, so the apostrophe
    // is then stored as three bytes.
    const std::vector<Text> added = {u"\u03BD\u03AF\u03BA\u03B7", u"it\u2019s here"}; // Greek "victory"
    form()->InsertWords(added);
    form()->DoneBtnClick();
    QFile in(home->file(QStringLiteral("PowerWordsData.txt")));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), QByteArray("\xEF\xBB\xBF"
                                      "free\r\nwin\r\n\xCE\xBD\xCE\xAF\xCE\xBA\xCE\xB7\r\nit\xE2\x80\x99s here\r\n"));
    form()->FormShow();
    QCOMPARE(entries(), (QStringList{"free", "win", QString::fromUtf8("νίκη"), QString::fromUtf8("it’s here")}));
    // The scorer reads the same file at once.
    Text record;
    // The scorer is given only the path, so finding the phrase proves that it can read the UTF-8
    // file just saved. "free" is listed first although it comes last in the scored text.
    GetPowerScore(u"it\u2019s here: free", record, main->Paths().PowerWordsFile);
    QVERIFY2(record.find(u"<powerwords_found>free,it\u2019s here</powerwords_found>") != Text::npos,
             qPrintable(ToQString(record)));
}

void PowerWordsFormTest::saveToTxtWritesBothFiles()
{
    makeWindow({"free", "win", "gift"});
    editCell(3, QStringLiteral("big gift"));
    // The filter shows only "win", but both files must get all three entries, including the edit
    // not yet saved.
    search(QStringLiteral("win"));
    // A name of several dots keeps the part before the first dot.
    const QString chosen = home->file(QStringLiteral("my.power.words"));
    seam->saveAnswers = {chosen};
    form()->MyTitlesSavetoTXTMIClick();
    QFile exported(home->file(QStringLiteral("my.txt")));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QCOMPARE(exported.readAll(), QByteArray("free\r\nwin\r\nbig gift\r\n"));
    QCOMPARE(fileBytes(), QStringLiteral("free\r\nwin\r\nbig gift\r\n"));
    QCOMPARE(main->WorkingDir, home->path());
    QVERIFY(form()->isVisible()); // the export saves but does not close
    // Cancelled: nothing written.
    seam->saveAnswers.clear();
    editCell(1, QStringLiteral("again"));
    form()->MyTitlesSavetoTXTMIClick();
    QCOMPARE(fileBytes(), QStringLiteral("free\r\nwin\r\nbig gift\r\n"));
}

void PowerWordsFormTest::saveToTxtFailureChangesNeither()
{
    makeWindow({"free"});
    editCell(1, QStringLiteral("win"));
    const QString before = fileBytes();
    // The folders in this path do not exist, so the export cannot be created. The power words file
    // must then keep its old content, although the edited list was ready to save.
    seam->saveAnswers = {home->file(QStringLiteral("missing/folder/list.txt"))};
    form()->MyTitlesSavetoTXTMIClick();
    const QStringList errors = seam->texts(MessageKind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("No such file or directory")), qPrintable(errors.first()));
    QCOMPARE(fileBytes(), before);
    QVERIFY(!QFile::exists(home->file(QStringLiteral("missing/folder/list.txt"))));
}

void PowerWordsFormTest::mainWindowButtonOpensIt()
{
    main = std::make_unique<TMainForm>();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    bool wasShown = false;
    // The click below does not return until the modal window closes, so the check is queued
    // beforehand and runs inside the window's own event loop. Its cancel call ends that loop and
    // lets the click return.
    QTimer::singleShot(0, this, [&] {
        wasShown = PowerWordsForm->isVisible() && PowerWordsForm->isModal();
        PowerWordsForm->CancelBtnClick();
    });
    main->findChild<QToolButton *>(QStringLiteral("PowerWordsBtn"))->click();
    QVERIFY(wasShown);
    QVERIFY(!PowerWordsForm->isVisible());
    // Centred over the main window.
    const QRect m = main->geometry();
    // The position follows from half the widths and heights in whole numbers. A main window at
    // left 100 and 800 wide with a form 420 wide gives 100 + 400 - 210 = 290.
    QCOMPARE(PowerWordsForm->pos(), QPoint(m.left() + m.width() / 2 - PowerWordsForm->width() / 2,
                                           m.top() + m.height() / 2 - PowerWordsForm->height() / 2));
}

QTEST_MAIN(PowerWordsFormTest)
#include "PowerWordsFormTest.moc"
