// The analysis run driven through the main window: new titles, re-analysis, stopping, scorer
// errors, the multiple-input path and a measured run over 10,000 titles.

#include "analysis/StopFlag.h"
#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/TextConvert.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <utility>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

class AnalysisRunTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls these by name: initTestCase once at the start, init and cleanup around each
    // test and around each row of a data-driven test.
    void initTestCase();
    void init();
    void cleanup();

    void enterAddsOneRow();
    void workedExample();
    void titleTextAsWritten_data();
    void titleTextAsWritten();
    void duplicateIsSkippedAndSaid();
    void emptyTitleWarns();
    void reanalyzeAllRepeatsFirstAnalysis();
    void reanalysisKeepsTheUserText_data();
    void reanalysisKeepsTheUserText();
    void reanalyzeSelectedRewritesOnlyThatRow();
    void reanalyzeOnEmptyTableWarns();
    void reanalyzeEmptyTitleRowScores12();
    void stopDuringSecondTitleLeavesOneRow();
    void runAfterStoppedRunProceeds();
    void stoppedReanalysisRestoresRow();
    void scorerErrorKeepsWrittenRows();
    void noSecondRunWhileRunning();
    void dialogRemainderShrinks();
    void abortKeepsEveryDialogLineOnce_data();
    void abortKeepsEveryDialogLineOnce();
    void filteredSelectionReanalyzesTheRowShown();
    void newRowIsShownAndSelected();
    void desktopCsvEqualsCliCsv();
    void tenThousandTitles();

private:
    // Takes the row first, while Cells() takes the column first. Grid row 0 is the heading, so
    // data starts at row 1; the model counts the same rows from 0.
    QString cell(int row, int col) const { return window->DataGrid()->Cells(col, row); }
    // A grid whose first title is empty counts as having no data, whatever its RowCount() is.
    int dataRows() const { return window->DataGrid()->FirstTitleEmpty() ? 0 : window->DataGrid()->RowCount() - 1; }
    // A missing child ends the whole program through qFatal, so callers can use the result without
    // a null check.
    template <typename T> T *child(const char *name) const
    {
        T *w = window->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("missing child %s", name);
        return w;
    }

    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

void AnalysisRunTest::initTestCase()
{
    home = std::make_unique<WindowTestHome>();
    // Only "win" and "free" are power words here.
    home->writePowerWords({QStringLiteral("win"), QStringLiteral("free")});
}

// The word list is written again each time because scorerErrorKeepsWrittenRows removes
// PowerWordsData.txt from the shared folder.
void AnalysisRunTest::init()
{
    home->writePowerWords({QStringLiteral("win"), QStringLiteral("free")});
    seam = std::make_unique<RecordingUserInteraction>();
    window = std::make_unique<TMainForm>();
    window->show();
    // Later checks on visibility, mouse clicks and scroll positions need a window that is really
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// The hook goes first because it refers to local variables of the finished test. The window is
// destroyed before the seam, so anything it asks while closing still finds one, with false as the
// default answer.
void AnalysisRunTest::cleanup()
{
    window->runPointHook = {};
    seam->defaultAnswer = false;
    window.reset();
    seam.reset();
}

// The row, the counts and the status all use the trimmed title, 5 + 1 + 5 + 1 + 5 = 17 characters,
// while the title box keeps the blanks as typed. After the run the progress bar is hidden and back
// at 0.
void AnalysisRunTest::enterAddsOneRow()
{
    quillora::test::EnterTitle(*window, QStringLiteral("  hello there world  "));
    QCOMPARE(dataRows(), 1);
    QCOMPARE(cell(1, 1), QStringLiteral("hello there world"));
    QCOMPARE(child<QLabel>("StatusLabel2")->text(), QStringLiteral("Done"));
    QCOMPARE(child<QLabel>("StatusLabel1")->text(), QStringLiteral("Total Items: 1"));
    QVERIFY(!child<QProgressBar>("ProgressBar1")->isVisible());
    QCOMPARE(child<QProgressBar>("ProgressBar1")->value(), 0);
    QVERIFY(!child<QToolButton>("AbortBtn")->isEnabled());
    QCOMPARE(child<QLineEdit>("TitleEdit")->text(), QStringLiteral("  hello there world  "));
    QCOMPARE(child<QLabel>("CharCountLabel")->text(), QStringLiteral("Chars: 17"));
    QCOMPARE(child<QLabel>("WordCountLabel")->text(), QStringLiteral("Words: 3"));
    QVERIFY(seam->messages.isEmpty());
}

// Columns 3 and 4 count the title as typed: 3 + 1 + 1 + 1 + 4 + 1 + 7 + 1 + 5 = 24 characters in 5
// words. The 14 characters of bold marks in the title cell are not included.
void AnalysisRunTest::workedExample()
{
    quillora::test::EnterTitle(*window, QStringLiteral("win a free holiday today"));
    QCOMPARE(dataRows(), 1);
    QCOMPARE(cell(1, 1), QStringLiteral("<b>win</b> a <b>free</b> holiday today"));
    QCOMPARE(cell(1, 2), QStringLiteral("win,free"));
    QCOMPARE(cell(1, 3), QStringLiteral("24"));
    QCOMPARE(cell(1, 4), QStringLiteral("5"));
    QCOMPARE(cell(1, 5), QStringLiteral("40"));
    QCOMPARE(cell(1, 6), QStringLiteral("75"));
    QCOMPARE(cell(1, 7), QStringLiteral("85"));
    QCOMPARE(cell(1, 8), QStringLiteral("61.08"));
    QVERIFY(cell(1, 0).startsWith(QStringLiteral("<Z><powerwords_found>win,free</powerwords_found>")));
    QVERIFY(cell(1, 0).endsWith(QStringLiteral("</Z>")));
    // Columns 1 to 7 are white; the last keeps the band the table draws.
    const TitlesModel *model = window->DataGrid()->titlesModel();
    for (int c = 1; c <= 7; ++c)
        QCOMPARE(model->row(0).fills[std::size_t(c)], qRgb(255, 255, 255));
    QCOMPARE(model->row(0).fills[8], NoFill);
}

// One power word is enough to turn the whole title to lower case, and words are found inside
// longer ones too, as in "freedom". Without a power word the title is stored exactly as typed.
void AnalysisRunTest::titleTextAsWritten_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("power words lower-case the title") << "Win A Free Holiday Today"
                                                      << "<b>win</b> a <b>free</b> holiday today";
    QTest::newRow("no power word keeps the case") << "Cook The Best Dinner"
                                                  << "Cook The Best Dinner";
    QTest::newRow("an entry inside a longer word") << "free freedom"
                                                   << "<b>free</b> <b>free</b>dom";
    QTest::newRow("mark-up typed stays text") << "<i>plain</i> & simple"
                                              << "<i>plain</i> & simple";
}

void AnalysisRunTest::titleTextAsWritten()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    quillora::test::EnterTitle(*window, typed);
    QCOMPARE(cell(1, 1), written);
}

void AnalysisRunTest::duplicateIsSkippedAndSaid()
{
    auto *status = child<QLabel>("StatusLabel2");
    quillora::test::EnterTitle(*window, QStringLiteral("a plain title"));
    // The title cell equals the typed text here, because it holds no power word, so the second
    // entry is recognised and adds nothing.
    quillora::test::EnterTitle(*window, QStringLiteral("a plain title"));
    QCOMPARE(dataRows(), 1);
    QCOMPARE(status->text(), QStringLiteral("Already in the table: a plain title"));
    // Cleared by the status timer like the other status texts.
    QVERIFY(child<QTimer>("HintTimer")->isActive());
    // A title stored with marks is not the typed text, so it is analysed again.
    quillora::test::EnterTitle(*window, QStringLiteral("win it"));
    // The table holds "<b>win</b> it" by now, which differs from "win it", so both entries add a
    // row: 1 + 2 = 3.
    quillora::test::EnterTitle(*window, QStringLiteral("win it"));
    QCOMPARE(dataRows(), 3);
    // The first line is in the table already and the third repeats the second, so one row is
    // added. The message names the first duplicate and counts the other.
    window->AnalyzeDialogTitles(
        {QStringLiteral("a plain title"), QStringLiteral("new one"), QStringLiteral("new one")});
    QCOMPARE(dataRows(), 4);
    QCOMPARE(status->text(), QStringLiteral("Already in the table: a plain title and 1 more"));
    QVERIFY(seam->messages.isEmpty());
}

// Even a run refused for lack of a title must end properly, with the status set to Done and the
// Analyze button usable again.
void AnalysisRunTest::emptyTitleWarns()
{
    quillora::test::EnterTitle(*window, QStringLiteral("   "));
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList{QStringLiteral("Enter a title or headline")});
    QCOMPARE(dataRows(), 0);
    QCOMPARE(child<QLabel>("StatusLabel2")->text(), QStringLiteral("Done"));
    QVERIFY(child<QWidget>("AnalyzeBtn")->isEnabled());
}

// Two of the three titles are stored in lower case with bold marks. Analysing them again must
// neither mark the words twice nor count the marks, so all nine columns have to come out
// unchanged.
void AnalysisRunTest::reanalyzeAllRepeatsFirstAnalysis()
{
    const QStringList titles{QStringLiteral("win a free holiday today"), QStringLiteral("how to cook rice"),
                             QStringLiteral("Free Tips To Win Big")};
    window->AnalyzeDialogTitles(titles);
    QCOMPARE(dataRows(), 3);
    // The cells are copied first because the run rewrites the rows in place.
    std::vector<TitleRow> before;
    for (int r = 0; r < 3; ++r)
        before.push_back(window->DataGrid()->titlesModel()->row(r).cells);
    QTest::mouseClick(child<QWidget>("ReAnalyzeBtn"), Qt::LeftButton);
    QCOMPARE(dataRows(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c)
            QCOMPARE(cell(r + 1, c), ToQString(before[std::size_t(r)][std::size_t(c)]));
    QVERIFY(window->doReAnalyze.isEmpty());
}

// Text that looks like the program's own bold marks is the hard part: "<b>bold</b>" typed by the
// user must survive, while marks put round a power word must not pile up.
void AnalysisRunTest::reanalysisKeepsTheUserText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("loadedFromFile");
    QTest::newRow("angle brackets") << "Learn C++ <vector> in 5 minutes" << false;
    QTest::newRow("tags typed") << "<i>x</i> marks the spot" << false;
    QTest::newRow("ampersands and references") << "Tom & Jerry &amp; friends &#65;" << false;
    QTest::newRow("power words and capitals") << "Win A Free <Holiday> Today" << false;
    QTest::newRow("bold typed by the user") << "a <b>bold</b> claim" << false;
    QTest::newRow("row from a data file") << "Learn C++ <vector> & more" << true;
    QTest::newRow("row from a data file with power words") << "win a free <guide>" << true;
}

void AnalysisRunTest::reanalysisKeepsTheUserText()
{
    QFETCH(QString, typed);
    QFETCH(bool, loadedFromFile);
    quillora::test::EnterTitle(*window, typed);
    TitlesModel *model = window->DataGrid()->titlesModel();
    // Clearing the stored analysed title leaves the row with its cells alone, the state the data
    // file cases stand for.
    if (loadedFromFile)
        model->setAnalysedTitle(0, Text());
    const TitleRow first = model->row(0).cells;
    window->ReanalyzeAllMIClick();
    for (int c = 0; c < 9; ++c)
        QCOMPARE(cell(1, c), ToQString(first[std::size_t(c)]));
    // The row is analysed twice more, through the other two commands. Comparing with the first
    // result again shows that repeated runs do not drift.
    window->DataGrid()->SelectRows(1, 1);
    window->ReanalyzeSelectedMIClick();
    window->ReAnalyzeBtnClick();
    for (int c = 0; c < 9; ++c)
        QCOMPARE(cell(1, c), ToQString(first[std::size_t(c)]));
}

// The edited rows show which ones the run touched: row 1 must keep its dashes, row 2 must get its
// old values back, and row 3 was never edited.
void AnalysisRunTest::reanalyzeSelectedRewritesOnlyThatRow()
{
    window->AnalyzeDialogTitles(
        {QStringLiteral("first title"), QStringLiteral("second title"), QStringLiteral("third title")});
    TitlesModel *model = window->DataGrid()->titlesModel();
    const TitleRow second = model->row(1).cells;
    // Rows 1 and 2 are marked as edited; only the selected row 2 is analysed again.
    for (int r : {0, 1})
        for (int c = 2; c < 9; ++c)
            model->setCell(r, c, QStringLiteral("-"));
    // Grid row 2 is row 1 of the model.
    window->DataGrid()->SelectRows(2, 2);
    window->ReanalyzeSelectedMIClick();
    QCOMPARE(cell(1, 8), QStringLiteral("-"));
    QVERIFY(model->row(1).cells == second);
    QVERIFY(cell(3, 8) != QStringLiteral("-"));
}

// Each of the three ways to start a new analysis must give its own warning and leave the table
// empty.
void AnalysisRunTest::reanalyzeOnEmptyTableWarns()
{
    window->ReanalyzeAllMIClick();
    window->ReanalyzeSelectedMIClick();
    QTest::mouseClick(child<QWidget>("ReAnalyzeBtn"), Qt::LeftButton);
    QCOMPARE(seam->texts(MessageKind::Warning).size(), 3);
    QCOMPARE(seam->texts(MessageKind::Warning).front(), QStringLiteral("Enter a title or headline"));
    QCOMPARE(dataRows(), 0);
}

// A row without a title is still scored, not skipped. With 0 in columns 5 and 6, the 60 in column
// 7 alone gives 12.00, a fifth of it.
void AnalysisRunTest::reanalyzeEmptyTitleRowScores12()
{
    window->AnalyzeDialogTitles({QStringLiteral("one title"), QStringLiteral("two title")});
    TitlesModel *model = window->DataGrid()->titlesModel();
    model->setCell(1, 1, QString());
    window->ReanalyzeAllMIClick();
    QCOMPARE(cell(2, 1), QString());
    QCOMPARE(cell(2, 5), QStringLiteral("0"));
    QCOMPARE(cell(2, 6), QStringLiteral("0"));
    QCOMPARE(cell(2, 7), QStringLiteral("60"));
    QCOMPARE(cell(2, 8), QStringLiteral("12.00"));
}

// A stop takes effect between two scorers, so the second title, which has only its power score by
// then, must not leave a half-filled row.
void AnalysisRunTest::stopDuringSecondTitleLeavesOneRow()
{
    QStringList titles;
    for (int i = 1; i <= 10; ++i)
        titles << QStringLiteral("title number %1").arg(i);
    auto *abortBtn = child<QToolButton>("AbortBtn");
    // Items count from 1. The hook may use local variables by reference because
    // AnalyzeDialogTitles returns only once the run is over.
    window->runPointHook = [&](int item, TMainForm::RunPoint point) {
        QVERIFY(abortBtn->isEnabled());
        if (item == 2 && point == TMainForm::RunPoint::AfterPower)
            QTest::mouseClick(abortBtn, Qt::LeftButton);
    };
    window->AnalyzeDialogTitles(titles);
    QCOMPARE(dataRows(), 1);
    QCOMPARE(cell(1, 1), QStringLiteral("title number 1"));
    // The flag stays set after the run. It is the next run that clears it.
    QCOMPARE(quillora::abortFlag.load(), 1);
    QVERIFY(!abortBtn->isEnabled());
    QCOMPARE(child<QLabel>("StatusLabel2")->text(), QStringLiteral("Stopped after 1 of 10"));
}

void AnalysisRunTest::runAfterStoppedRunProceeds()
{
    // Puts the flag in the state a stopped run leaves behind. A run that did not reset it would
    // end before writing its row.
    quillora::abortFlag = 1;
    quillora::test::EnterTitle(*window, QStringLiteral("after a stop"));
    QCOMPARE(dataRows(), 1);
    QCOMPARE(quillora::abortFlag.load(), 0);
    QVERIFY(cell(1, 8) != QString());
}

// During a new analysis the row shows placeholder text in its cells. A stop at that moment must
// bring back both the old cells and the old fills.
void AnalysisRunTest::stoppedReanalysisRestoresRow()
{
    window->AnalyzeDialogTitles(
        {QStringLiteral("alpha title"), QStringLiteral("beta title"), QStringLiteral("gamma title")});
    TitlesModel *model = window->DataGrid()->titlesModel();
    // This copy has to be taken before the run, which overwrites the row with placeholders.
    const TitlesModelRow second = model->row(1);
    window->runPointHook = [&](int item, TMainForm::RunPoint point) {
        if (item == 2 && point == TMainForm::RunPoint::Placeholder) {
            QCOMPARE(cell(2, 1), QStringLiteral("Re-Analyzing..."));
            QCOMPARE(cell(2, 8), QStringLiteral("Re-Analyzing..."));
            window->AbortBtnClick();
        }
    };
    window->ReanalyzeAllMIClick();
    QVERIFY(model->row(1).cells == second.cells);
    QVERIFY(model->row(1).fills == second.fills);
}

// The word list disappears once the first row is written, so the power scorer fails on the second
// title. The run ends there with a single error: the third title is not tried, and the first row
// stays.
void AnalysisRunTest::scorerErrorKeepsWrittenRows()
{
    window->runPointHook = [&](int item, TMainForm::RunPoint point) {
        if (item == 1 && point == TMainForm::RunPoint::Progress)
            home->removeFile(QStringLiteral("PowerWordsData.txt"));
    };
    window->AnalyzeDialogTitles(
        {QStringLiteral("kept title"), QStringLiteral("lost title"), QStringLiteral("never title")});
    QCOMPARE(dataRows(), 1);
    QCOMPARE(cell(1, 1), QStringLiteral("kept title"));
    const QStringList errors = seam->texts(MessageKind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.front().contains(QStringLiteral("PowerWordsData.txt")), qPrintable(errors.front()));
    // An error ends with Done, not with the "Stopped after" text of a stop by the user.
    QCOMPARE(child<QLabel>("StatusLabel2")->text(), QStringLiteral("Done"));
    QVERIFY(child<QWidget>("AnalyzeBtn")->isEnabled());
    QVERIFY(!child<QToolButton>("AbortBtn")->isEnabled());
}

// Every way to start a run is tried from inside one, and each attempt must be ignored: just the
// two outer titles may appear. Cells cannot be edited during the run either.
void AnalysisRunTest::noSecondRunWhileRunning()
{
    window->runPointHook = [&](int item, TMainForm::RunPoint point) {
        if (item != 1 || point != TMainForm::RunPoint::AfterPower)
            return;
        quillora::test::EnterTitle(*window, QStringLiteral("sneaked in"));
        window->ReAnalyzeBtnClick();
        window->ReanalyzeAllMIClick();
        window->AnalyzeDialogTitles({QStringLiteral("nested")});
        QVERIFY(!window->DataGrid()
                     ->titlesModel()
                     ->flags(window->DataGrid()->titlesModel()->index(0, 1))
                     .testFlag(Qt::ItemIsEditable));
    };
    window->AnalyzeDialogTitles({QStringLiteral("outer one"), QStringLiteral("outer two")});
    QCOMPARE(dataRows(), 2);
    QCOMPARE(cell(1, 1), QStringLiteral("outer one"));
    QCOMPARE(cell(2, 1), QStringLiteral("outer two"));
}

// The blank line makes eleven lines, but it is neither analysed nor counted, so the status still
// says "of 10".
void AnalysisRunTest::dialogRemainderShrinks()
{
    QStringList titles;
    for (int i = 1; i <= 10; ++i)
        titles << QStringLiteral("line %1 of the dialog").arg(i);
    titles.insert(3, QStringLiteral("   "));
    // The dummy entry tells a callback that was never called from one that was given an empty
    // list.
    QStringList lastRemainder{QStringLiteral("unset")};
    QStringList statusTexts;
    int progressAtEnd = -1;
    window->runPointHook = [&](int item, TMainForm::RunPoint point) {
        if (point != TMainForm::RunPoint::Progress)
            return;
        statusTexts << child<QLabel>("StatusLabel2")->text();
        // The bar has to be read during the run, since it is back at 0 afterwards.
        if (item == 10)
            progressAtEnd = child<QProgressBar>("ProgressBar1")->value();
    };
    window->AnalyzeDialogTitles(titles, [&](const QStringList &remainder) { lastRemainder = remainder; });
    QCOMPARE(dataRows(), 10);
    QCOMPARE(lastRemainder, QStringList());
    QCOMPARE(statusTexts.size(), 10);
    QCOMPARE(statusTexts.front(), QStringLiteral("Calculating 1 of 10"));
    QCOMPARE(statusTexts.back(), QStringLiteral("Calculating 10 of 10"));
    QCOMPARE(progressAtEnd, 10);
    // The flag is consumed: the next Analyze uses the title box again.
    quillora::test::EnterTitle(*window, QStringLiteral("from the box"));
    QCOMPARE(dataRows(), 11);
}

// A title is dropped if the stop comes before its sentiment score and kept if it comes after. So
// stopping at the fourth leaves 3 rows in the first two stages and 4 in the later ones.
void AnalysisRunTest::abortKeepsEveryDialogLineOnce_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("rowsLeft");
    using P = TMainForm::RunPoint;
    QTest::newRow("after the power scorer of the first") << 1 << int(P::AfterPower) << 0;
    QTest::newRow("after the power scorer of the fourth") << 4 << int(P::AfterPower) << 3;
    QTest::newRow("after the length scorer of the fourth") << 4 << int(P::AfterLength) << 3;
    QTest::newRow("after the sentiment scorer of the fourth") << 4 << int(P::AfterSentiment) << 4;
    QTest::newRow("once the fourth row is written") << 4 << int(P::RowWritten) << 4;
    QTest::newRow("at the progress of the fourth") << 4 << int(P::Progress) << 4;
    QTest::newRow("at the progress of the last") << 7 << int(P::Progress) << 7;
}

void AnalysisRunTest::abortKeepsEveryDialogLineOnce()
{
    QFETCH(int, item);
    QFETCH(int, point);
    QFETCH(int, rowsLeft);
    QStringList titles;
    for (int i = 1; i <= 7; ++i)
        titles << QStringLiteral("line %1 of the dialog").arg(i);
    window->runPointHook = [&](int at, TMainForm::RunPoint p) {
        if (at == item && int(p) == point)
            child<QToolButton>("AbortBtn")->click();
    };
    QStringList remainder{QStringLiteral("unset")};
    window->AnalyzeDialogTitles(titles, [&](const QStringList &rest) { remainder = rest; });
    if (remainder == QStringList{QStringLiteral("unset")})
        remainder = titles; // nothing was taken: the dialog keeps its text
    QCOMPARE(dataRows(), rowsLeft);
    QStringList both;
    for (int r = 1; r <= dataRows(); ++r)
        both << cell(r, 1);
    // The title cells can be compared with the typed lines because none of these holds a power
    // word that would change them.
    both << remainder;
    QCOMPARE(both, titles);
    // A stop at the last title's progress comes when all seven rows are written, so the status is
    // not checked for that case.
    if (rowsLeft < titles.size())
        QCOMPARE(child<QLabel>("StatusLabel2")->text(),
                 QStringLiteral("Stopped after %1 of %2").arg(rowsLeft).arg(titles.size()));
}

// With a filter on, grid row 1 is the third row of the model. The selection must be turned into
// that row before the filter goes, or the run would analyse "apple pie" instead.
void AnalysisRunTest::filteredSelectionReanalyzesTheRowShown()
{
    window->AnalyzeDialogTitles(
        {QStringLiteral("apple pie"), QStringLiteral("banana bread"), QStringLiteral("cherry tart")});
    TitlesModel *model = window->DataGrid()->titlesModel();
    for (int r = 0; r < 3; ++r)
        model->setCell(r, 8, QStringLiteral("-"));
    window->GridSearchBtnClick();
    child<QLineEdit>("GridSearchEdit")->setText(QStringLiteral("cherry"));
    // The heading plus the one row that matches.
    QCOMPARE(window->DataGrid()->RowCount(), 2);
    window->DataGrid()->SelectRows(1, 1);
    window->ReanalyzeSelectedMIClick();
    // The run removed the filter; the row the user saw (the third) was analysed, no other.
    QCOMPARE(window->DataGrid()->RowCount(), 4);
    QCOMPARE(cell(1, 8), QStringLiteral("-"));
    QCOMPARE(cell(2, 8), QStringLiteral("-"));
    QVERIFY(cell(3, 8) != QStringLiteral("-"));
    QCOMPARE(cell(3, 1), QStringLiteral("cherry tart"));
}

// The table is long enough that the new row lies outside the view after scrolling to the top, so
// it can only be visible if the run scrolled to it.
void AnalysisRunTest::newRowIsShownAndSelected()
{
    QStringList titles;
    for (int i = 1; i <= 300; ++i)
        titles << QStringLiteral("row %1 of a long table").arg(i);
    window->AnalyzeDialogTitles(titles);
    TitlesGrid *grid = window->DataGrid();
    grid->SelectRows(1, 1);
    grid->scrollToTop();
    quillora::test::EnterTitle(*window, QStringLiteral("the newest title"));
    // With 300 rows before it, the new title is grid row 301, which is index 300 in the model.
    QCOMPARE(grid->SelectedRows(), std::make_pair(301, 301));
    const QRect shown = grid->visualRect(grid->model()->index(300, 1));
    QVERIFY(grid->viewport()->rect().intersects(shown));

    // A row analysed again where the user selected it stays selected and comes into view.
    grid->SelectRows(5, 5);
    grid->scrollToBottom();
    window->ReanalyzeSelectedMIClick();
    QCOMPARE(grid->SelectedRows(), std::make_pair(5, 5));
    QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(grid->model()->index(4, 1))));
}

// Desktop and command line must produce the same file byte for byte from the same titles, so a
// change to the scoring or the CSV output of only one of them fails here.
void AnalysisRunTest::desktopCsvEqualsCliCsv()
{
    // Titles that exercise quoting, mark-up, references, letter case and text beyond ASCII.
    const QStringList titles{QStringLiteral("Win A Free Holiday Today"),
                             QStringLiteral("\"Quoted\", with commas, and more"),
                             QStringLiteral("Learn C++ <vector> in 5 minutes"),
                             QStringLiteral("Tom &amp; Jerry &#65; free for all"),
                             QStringLiteral("Caf\u00e9 cr\u00e8me: the best \u2615 guide"),
                             QStringLiteral("how to cook rice")};
    window->AnalyzeDialogTitles(titles);
    QCOMPARE(dataRows(), int(titles.size()));
    const QString saved = home->file(QStringLiteral("desktop.csv"));
    seam->saveAnswers << saved;
    window->MyTitlesSavetoCSVMIClick();
    QFile desktopFile(saved);
    QVERIFY(desktopFile.open(QIODevice::ReadOnly));
    const QByteArray desktop = desktopFile.readAll();

    // The command-line tool reads the same data folder (QUILLORA_HOME) and scores the same lines.
    QProcess cli;
    cli.start(QStringLiteral(QUILLORA_CLI_PATH), {QStringLiteral("analyze")});
    QVERIFY(cli.waitForStarted());
    cli.write(titles.join(QLatin1Char('\n')).toUtf8() + '\n');
    // Closing the input tells the tool that no more titles follow; a tool reading to the end of
    // its input would otherwise keep waiting.
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QByteArray fromCli = cli.readAllStandardOutput();
    // Without this check two empty outputs would count as equal.
    QVERIFY(!desktop.isEmpty());
    QCOMPARE(fromCli, desktop);
}

void AnalysisRunTest::tenThousandTitles()
{
    constexpr int Count = 10000;
    QStringList titles;
    titles.reserve(Count);
    for (int i = 0; i < Count; ++i)
        titles << QStringLiteral("Title %1: win a free guide to better sleep tonight").arg(i);
    QElapsedTimer clock;
    clock.start();
    window->AnalyzeDialogTitles(titles);
    const qint64 elapsed = clock.elapsed();
    qInfo("Analysed %d titles through the multiple-input path in %lld ms", Count, elapsed);
    QCOMPARE(dataRows(), Count);
    // Numbering starts at 0, so the last row holds title 9999. It begins in lower case because the
    // title contains power words.
    QCOMPARE(cell(Count, 1).left(11), QStringLiteral("title 9999:"));

    // Stopping a long run: the click comes once the run is well under way (whatever the
    // machine's speed), and the time from the click to the end of the run is reported.
    window->SetDataGrid();
    bool clicked = false;
    QElapsedTimer sinceClick;
    // The timer can only fire while the run lets events through, which is also what makes the
    // Abort button work during a run.
    QTimer poll;
    poll.setInterval(1);
    connect(&poll, &QTimer::timeout, window.get(), [&] {
        if (!clicked && dataRows() >= 200) {
            clicked = true;
            poll.stop();
            // The clock starts before the click, so the reported time includes the handling of the
            // click itself.
            sinceClick.start();
            QTest::mouseClick(child<QToolButton>("AbortBtn"), Qt::LeftButton);
        }
    });
    poll.start();
    window->AnalyzeDialogTitles(titles);
    // Checked first because sinceClick holds no valid time unless the click happened.
    QVERIFY(clicked);
    qInfo("A stop clicked after 200 rows ended the run %lld ms later, with %d rows written", sinceClick.elapsed(),
          dataRows());
    QVERIFY(dataRows() < Count);
    // Every row left behind must have its overall score: a stop may cut the list short but not a
    // row.
    for (int r = 1; r <= dataRows(); ++r)
        QVERIFY(cell(r, 8) != QString());
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AnalysisRunTest)
#include "AnalysisRunTest.moc"
