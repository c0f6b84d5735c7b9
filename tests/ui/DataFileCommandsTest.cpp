// Saving and loading the data file through the main window: titles holding control codes from
// each entry point come back unchanged or are named before saving, and a load can be stopped.

#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/DataFileFormat.h"
#include "titles/ui/TitlesGrid.h"
#include "ui/TextConvert.h"

#include <QFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

// Drives the save and load commands of a fresh main window and compares the title column before
// and after. File dialog answers and replies to questions are queued on the recorder first,
// because the commands ask for them while they run. The helper saveAndReload empties the table
// between saving and loading, so what is compared afterwards comes from the file. The stopped load
// relies on the read handling events, which lets a queued timer press Abort in the middle of it.
class DataFileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlCodesComeBackFromEveryEntryPoint();
    void saveNamesRowsThatWouldComeBackChanged();
    void abortDuringTheReadLeavesTheTable();

private:
    // Starts at row 1 because row 0 is the heading; the titles come out in table order.
    QStringList titles() const
    {
        QStringList out;
        for (int r = 1; r < window->DataGrid()->RowCount(); ++r)
            out << window->DataGrid()->Cells(TitleColumn, r);
        return out;
    }
    // Leaves its results in the table and the recorder. If a row cannot be stored exactly, the
    // caller must have queued a reply to the question beforehand, as saving asks before it writes.
    void saveAndReload(const QString &path)
    {
        seam->saveAnswers << path;
        window->MyTitlesSavetoDataFileMIClick();
        window->SetDataGrid();
        seam->openAnswers << path;
        window->MyTitlesLoadDataFileMIClick();
    }

    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

void DataFileCommandsTest::initTestCase()
{
    home = std::make_unique<WindowTestHome>();
    home->writePowerWords({QStringLiteral("zzzz")}); // titles stay as typed
}

void DataFileCommandsTest::init()
{
    seam = std::make_unique<RecordingUserInteraction>();
    window = std::make_unique<TMainForm>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void DataFileCommandsTest::cleanup()
{
    // The window is destroyed before the recorder, the reverse of init.
    window.reset();
    seam.reset();
}

void DataFileCommandsTest::controlCodesComeBackFromEveryEntryPoint()
{
    // Every code below 32 that a title can hold inside it (line breaks never stay in a title),
    // code 8 aside, which the file cannot store; half typed into the title box, half from the
    // multiple-input path.
    QStringList expected, fromDialog;
    for (char16_t c = 1; c < 32; ++c) {
        // Of the 31 codes from 1 to 31 this leaves 28.
        if (c == 8 || c == 10 || c == 13)
            continue;
        // The code sits between other characters, as in "code 9 ", a tab, then " inside", so
        // trimming the ends of a title cannot remove it.
        const QString title = QStringLiteral("code %1 ").arg(int(c)) + QChar(c) + QStringLiteral(" inside");
        expected << title;
        // Even codes are typed and odd ones go through the dialog path, which gives 13 and 15
        // titles.
        if (c % 2 == 0)
            quillora::test::EnterTitle(*window, title);
        else
            fromDialog << title;
    }
    window->AnalyzeDialogTitles(fromDialog);
    // The typed titles come before the pasted ones, so the table is not in the order of expected.
    // Only the number is compared with that list; the content is compared with this snapshot.
    const QStringList before = titles();
    QCOMPARE(before.size(), expected.size());
    saveAndReload(home->file(QStringLiteral("codes.qrlx")));
    // No message of any kind may appear, so a question about rows that cannot be stored would fail
    // here too.
    QVERIFY2(seam->messages.isEmpty(), qPrintable(seam->messages.value(0).text));
    QCOMPARE(titles(), before);
}

void DataFileCommandsTest::saveNamesRowsThatWouldComeBackChanged()
{
    quillora::test::EnterTitle(*window, QStringLiteral("plain title"));
    // The second title entered, hence the row number 2 in the question checked below.
    quillora::test::EnterTitle(*window, QStringLiteral("back") + QChar(8) + QStringLiteral("space"));
    const QString path = home->file(QStringLiteral("named.qrlx"));
    // The reply to the question about inexact rows; the path is queued as well, so a file would
    // have somewhere to go if the "No" were ignored.
    seam->answers << false;
    seam->saveAnswers << path;
    window->MyTitlesSavetoDataFileMIClick();
    QCOMPARE(seam->texts(MessageKind::Confirm),
             QStringList{QStringLiteral("The data file cannot store these rows exactly; they would load back "
                                        "changed: 2. Save anyway?")});
    QVERIFY(!QFile::exists(path)); // "No" writes nothing
    // Forgets the first round, so the second attempt starts from a clean record and its own
    // replies.
    seam->clear();
    seam->answers << true;
    saveAndReload(path);
    QCOMPARE(titles().size(), 2);
    QCOMPARE(titles()[0], QStringLiteral("plain title"));
    QCOMPARE(titles()[1], QStringLiteral("back\nspace")); // what the file gives back, as it warned
}

// Loads the same large file twice, first with Abort pressed during the read and then undisturbed,
// so the first result cannot be put down to a file that would not load.
void DataFileCommandsTest::abortDuringTheReadLeavesTheTable()
{
    TitleTable big;
    // 60000 rows with 900 characters each make 54 million characters in the record column alone,
    // to keep the read going long enough to be interrupted.
    for (int r = 0; r < 60000; ++r) {
        TitleRow row;
        row[RecordColumn] = Text(900, u'r');
        row[TitleColumn] = ToText(QStringLiteral("stored title %1").arg(r));
        big.rows.push_back(std::move(row));
    }
    const QString path = home->file(QStringLiteral("big.qrlx"));
    // Written directly and not through the window, so the table is not filled with these rows
    // first.
    WriteDataFile(std::filesystem::path(path.toStdString()), big);
    quillora::test::EnterTitle(*window, QStringLiteral("already here"));
    auto *abortBtn = window->findChild<QToolButton *>(QStringLiteral("AbortBtn"));
    bool enabledDuringRead = false;
    // Queued before the load begins, so it can fire only when the load itself lets events through.
    // If it never does, enabledDuringRead stays false and the test fails.
    QTimer::singleShot(0, window.get(), [&] {
        enabledDuringRead = abortBtn->isEnabled();
        abortBtn->click();
    });
    seam->openAnswers << path;
    window->MyTitlesLoadDataFileMIClick();
    QVERIFY(enabledDuringRead);
    // The title entered before the load is the only one left, so no part of the stopped read has
    // reached the table.
    QCOMPARE(titles(), QStringList{QStringLiteral("already here")});
    QVERIFY(!abortBtn->isEnabled());
    // Without Abort the same file loads whole.
    seam->openAnswers << path;
    window->MyTitlesLoadDataFileMIClick();
    // Loading adds to what is there: the 60000 stored titles and the one already in the table make
    // 60001.
    QCOMPARE(titles().size(), 60001);
}

QTEST_MAIN(DataFileCommandsTest)
#include "DataFileCommandsTest.moc"
