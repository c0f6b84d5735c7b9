// The title insights window through the main window's table menu and the statistics window.

#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/InsightPreviews.h"
#include "titles/ui/TitleInsightsFrm.h"
#include "titles/ui/TitleStatsFrm.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/TextConvert.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

// Drives the title insights window as a user would: titles are analysed into the main window's
// table, a row is selected, a menu handler or button opens the window, and the checks read its
// labels by object name or its data through Shown(). Qt Test runs the private slots, with init()
// and cleanup() around each test, so every test gets a new main window and recorder while the home
// from initTestCase() is shared. The insights window is reached through the global
// TitleInsightsForm, which is set once the main window is up and null again after it is destroyed.
class TitleInsightsFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromTheTableMenuWithTheRowsInsights();
    void titleTextIsShownLiterally();
    void smallestWindowShowsEveryTextWhole();
    void opensFromTheStatisticsWindow();
    void keepsWhatItShowedWhenTheRowGoes();
    void showsReadingLevelAndSharesWithinTheirScales();
    void measuresTheTitleAsTyped();

private:
    // The name must be the object name of an existing label, because findChild() returns null for
    // an unknown one and the result is dereferenced at once.
    QString text(const char *name) const
    {
        return TitleInsightsForm->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
    // Rows count from 1 here, so open(1) shows the first analysed title. Calling it again while
    // the window is open loads the newly selected row.
    void open(int row) const
    {
        window->DataGrid()->SelectRows(row, row);
        window->ViewInsightsMIClick();
    }

    // Members are destroyed in reverse order, so the window goes first, then the recorder, then
    // the home it ran in.
    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

void TitleInsightsFormTest::initTestCase()
{
    home = std::make_unique<WindowTestHome>();
}

void TitleInsightsFormTest::init()
{
    // The recorder has to exist before the main window, so that messages and questions reach it
    // from the start.
    seam = std::make_unique<RecordingUserInteraction>();
    window = std::make_unique<TMainForm>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(TitleInsightsForm);
}

void TitleInsightsFormTest::cleanup()
{
    // The window goes before the recorder, mirroring init(). Destroying it must also clear the
    // global form pointer, or the next test could start with a stale one.
    window.reset();
    QVERIFY(!TitleInsightsForm);
    seam.reset();
}

void TitleInsightsFormTest::opensFromTheTableMenuWithTheRowsInsights()
{
    window->ViewInsightsMIClick(); // an empty table opens nothing
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList{QStringLiteral("The table is empty")});
    QVERIFY(!TitleInsightsForm->isVisible());

    window->AnalyzeDialogTitles({QStringLiteral("win a free holiday today"),
                                 QStringLiteral("How to write the perfect headline in ten easy steps today")});
    open(1);
    QVERIFY(TitleInsightsForm->isVisible());
    // Being non-modal leaves the main window usable, which lets the next open() switch rows while
    // this window stays up.
    QVERIFY(!TitleInsightsForm->isModal());
    QCOMPARE(TitleInsightsForm->windowTitle(), QStringLiteral("Title Insights"));
    QCOMPARE(text("TitleLabel"), QStringLiteral("win a free holiday today")); // no bold marks
    QCOMPARE(text("TypeLabel"), QStringLiteral("command"));
    QCOMPARE(TitleInsightsForm->Shown().balance.power, 2); // "win" and "free", from the row's cell
    QCOMPARE(TitleInsightsForm->findChild<WordBalanceBar *>()->balance().words, 5);
    QVERIFY(text("SearchNoteLabel").endsWith(QStringLiteral("shown whole")));
    QVERIFY(text("WordsLabel").contains(QStringLiteral("First three: win a free")));

    // This title has 57 characters, so it is cut at the phone's 41 but fits the desktop's 60.
    open(2);
    QCOMPARE(text("TypeLabel"), QStringLiteral("how-to"));
    QVERIFY(text("InboxNoteLabel").contains(QStringLiteral("Phone (41 characters): cut")));
    QVERIFY(text("InboxNoteLabel").contains(QStringLiteral("Desktop (60 characters): shown whole")));

    QTest::mouseClick(TitleInsightsForm->findChild<QPushButton *>(QStringLiteral("CloseBtn")), Qt::LeftButton);
    QVERIFY(!TitleInsightsForm->isVisible());
}

void TitleInsightsFormTest::smallestWindowShowsEveryTextWhole()
{
    window->AnalyzeDialogTitles({QStringLiteral(
        "Ten surprising ways the humble potato changed the course of European history and cuisine forever, "
        "and why it still matters to every home cook who wants a cheap, filling and healthy dinner tonight")});
    open(1);
    // Qt limits a resize to the minimum size, so asking for 1 by 1 gives the smallest layout
    // without hard-coding its dimensions.
    TitleInsightsForm->resize(1, 1); // the smallest the window allows
    QTRY_COMPARE(TitleInsightsForm->size(), TitleInsightsForm->minimumSize());
    QCoreApplication::processEvents();
    // Each label has the height its wrapped text needs, and nothing overlaps the next item.
    QLayout *layout = TitleInsightsForm->layout();
    // Starting at -1 lets a first item at top 0 pass the strict comparison below.
    int previousBottom = -1;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *item = layout->itemAt(i)->widget();
        // Spacers and nested layouts have no widget, and hidden widgets take no room, so neither
        // takes part in the overlap check.
        if (!item || !item->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(item); label && label->wordWrap())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->objectName()));
        // QRect::bottom() is top + height - 1, so touching items pass: one at top 0 with height 20
        // ends at 19, and the next may start at 20. right() works the same way against the
        // window's width.
        QVERIFY2(item->geometry().top() > previousBottom, qPrintable(item->objectName()));
        QVERIFY2(item->geometry().right() < TitleInsightsForm->width(), qPrintable(item->objectName()));
        previousBottom = item->geometry().bottom();
    }
}

void TitleInsightsFormTest::titleTextIsShownLiterally()
{
    // Mixes tags, a bare ampersand and an entity, each of which would look different if the label
    // treated the title as rich text.
    window->AnalyzeDialogTitles({QStringLiteral("<i>x</i> & <script>1</script> &amp; why?")});
    open(1);
    QCOMPARE(text("TitleLabel"), QStringLiteral("<i>x</i> & <script>1</script> &amp; why?"));
    QCOMPARE(TitleInsightsForm->findChild<QLabel *>(QStringLiteral("TitleLabel"))->textFormat(), Qt::PlainText);
    QCOMPARE(text("TypeLabel"), QStringLiteral("question"));
}

void TitleInsightsFormTest::opensFromTheStatisticsWindow()
{
    window->AnalyzeDialogTitles(
        {QStringLiteral("win a free holiday today"), QStringLiteral("Seven ways to cook rice")});
    // Picks the second title, so a window that always showed the first row would fail.
    window->DataGrid()->SelectRows(2, 2);
    window->ViewStatsMIClick();
    QVERIFY(TitleStatsForm->isVisible());
    QTest::mouseClick(TitleStatsForm->findChild<QPushButton *>(QStringLiteral("InsightsBtn")), Qt::LeftButton);
    QVERIFY(TitleInsightsForm->isVisible());
    QCOMPARE(text("TitleLabel"), QStringLiteral("Seven ways to cook rice"));
    QCOMPARE(text("TypeLabel"), QStringLiteral("list"));
}

void TitleInsightsFormTest::keepsWhatItShowedWhenTheRowGoes()
{
    window->AnalyzeDialogTitles({QStringLiteral("win a free holiday today")});
    open(1);
    // Queues a yes for the question that clearing the table asks.
    seam->answers << true;
    window->ClearAllMIClick();
    TitleInsightsForm->LoadInsights(); // the row is gone: nothing is read
    QCOMPARE(text("TitleLabel"), QStringLiteral("win a free holiday today"));
}

void TitleInsightsFormTest::showsReadingLevelAndSharesWithinTheirScales()
{
    window->AnalyzeDialogTitles({QStringLiteral("Go now"),
                                 QStringLiteral("Unconstitutional Responsibilities Internationally"),
                                 QStringLiteral("win the good free ways and rice!")});
    // The raw score stays in Shown() while the label limits it to 0 through 100, so both are
    // checked at each end.
    open(1); // reading ease 120.2, grade -3.0
    QVERIFY(TitleInsightsForm->Shown().reading.readingEase > 100);
    QVERIFY(text("ReadingLabel").startsWith(QStringLiteral("Reading ease 100.0 (very easy), under grade 1\n")));
    open(2);
    QVERIFY(TitleInsightsForm->Shown().reading.readingEase < 0);
    QVERIFY(text("ReadingLabel").startsWith(QStringLiteral("Reading ease 0.0 (very difficult), grade ")));
    // Rounding each share alone can miss 100: a split of 2, 2, 2 and 1 out of seven gives 29 + 29
    // + 29 + 14 = 101.
    open(3); // seven words in four groups: the whole percentages still add up to 100
    const QRegularExpression share(QStringLiteral("\\((\\d+)%\\)"));
    int sum = 0;
    int shares = 0;
    // Counting the matches as well as adding them proves that all four groups are listed.
    for (auto it = share.globalMatch(text("BalanceLabel")); it.hasNext(); ++shares)
        sum += it.next().captured(1).toInt();
    QCOMPARE(shares, 4);
    QCOMPARE(sum, 100);
}

void TitleInsightsFormTest::measuresTheTitleAsTyped()
{
    const QString typed = QStringLiteral("How to Write a Headline That Gets Clicks");
    window->AnalyzeDialogTitles({typed});
    // The table's cell is lower-cased around its bold power words; the insights keep the letters
    // the user typed, so the previews are as wide as that title.
    QVERIFY(window->DataGrid()->Cells(1, 1).contains(QStringLiteral("<b>")));
    QVERIFY2(!window->DataGrid()->Cells(1, 1).contains(QStringLiteral("Write")),
             qPrintable(window->DataGrid()->Cells(1, 1)));
    open(1);
    QCOMPARE(text("TitleLabel"), typed);
    QCOMPARE(ToQString(TitleInsightsForm->Shown().firstWords), QStringLiteral("How to Write"));
    // A title edited in the table is what the insights measure.
    window->DataGrid()->titlesModel()->setCell(0, 1, QStringLiteral("Ten Ways To Cook Rice"));
    window->DataGrid()->titlesModel()->setAnalysedTitle(0, u"Ten Ways To Cook Rice");
    open(1);
    QCOMPARE(text("TitleLabel"), QStringLiteral("Ten Ways To Cook Rice"));
}

// Supplies main() with a QApplication, which widgets need. The moc include follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TitleInsightsFormTest)
#include "TitleInsightsFormTest.moc"
