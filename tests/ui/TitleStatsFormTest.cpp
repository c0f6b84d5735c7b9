// The title statistics window through the main window: rings, bands, verdicts, the face, the
// title label, edited rows and rows that go away while it is open.

#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/MarkupLabel.h"
#include "titles/ui/ScoreRing.h"
#include "titles/ui/SentimentFace.h"
#include "titles/ui/TitleStatsFrm.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/TextConvert.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

namespace {

// Puts made-up rows in the main window's table, opens the statistics form through the menu command
// and compares its labels, rings and face with expected texts and colours. The form takes part of
// its data from a row's record and part from its cells, so MakeRow fills both. Before each test
// init makes a new recorder and window; the form is reached through the global TitleStatsForm,
// which goes away with that window. Tests add their rows first and then open the form by grid row,
// counted from 1.
const QColor DarkRed(155, 14, 14), LightRed(246, 150, 150), Yellow(229, 221, 120), LightGreen(120, 217, 117),
    DarkGreen(42, 188, 38), DarkGray(107, 107, 107);

// The defaults describe one complete analysed row, so a test sets just the values it is about. The
// character and word scores, the counts and the polarity go into the record; the power, sentiment
// and overall scores go into cells.
struct RowValues {
    QString title = QStringLiteral("<b>win</b> a <b>free</b> holiday today");
    QString charScore = QStringLiteral("69");
    QString wordScore = QStringLiteral("80");
    QString powerScore = QStringLiteral("40");
    QString sentiScore = QStringLiteral("30");
    QString overall = QStringLiteral("52.50");
    QString polarity = QStringLiteral("NEG");
    QString polarityMore = QStringLiteral("Weak negative");
    QString charCount = QStringLiteral("24");
    QString wordCount = QStringLiteral("5");
    QString powerCount = QStringLiteral("2");
    QString note; // every column's suggestion when set
};

// Cells 3, 4 and 6 hold fixed texts whatever v says. A test that changes charCount, wordCount,
// charScore or wordScore therefore changes the record alone, and a label that follows the change
// must have read the record.
TitlesModelRow MakeRow(const RowValues &v)
{
    // A note set in v replaces the four separate suggestions, which is how one long text reaches
    // all the suggestion labels at once.
    const auto note = [&v](const char *own) { return v.note.isEmpty() ? QString::fromLatin1(own) : v.note; };
    // The markers are numbered by argument, not by place: %1 is the word score and %2 the
    // character score. The first arg call fills %1 to %9 in one pass and leaves %10 and %11 to the
    // second. That second call scans the filled text again, so none of the first nine values may
    // hold a percent sign followed by a digit.
    const QString record =
        QStringLiteral("<Z><powerwords_found>win,free</powerwords_found><powerwords_count>%4</powerwords_count>"
                       "<power_suggest>%7</power_suggest><word_count>%5</word_count><word_score>%1</word_score>"
                       "<wordcount_suggest>%8</wordcount_suggest><char_count>%6</char_count>"
                       "<char_score>%2</char_score><charcount_suggest>%9</charcount_suggest>"
                       "<senti_polarity>%3</senti_polarity><senti_suggest>%10</senti_suggest>"
                       "<senti_polarity_more>%11</senti_polarity_more><senti_value>-2.00</senti_value></Z>")
            .arg(v.wordScore, v.charScore, v.polarity, v.powerCount, v.wordCount, v.charCount, note("power note"),
                 note("word note"), note("char note"))
            .arg(note("senti note"), v.polarityMore);
    TitlesModelRow row;
    // The position in this array is the column number, from the record in 0 to the overall score
    // in 8. The loop below reads TitleColumnCount entries, so a new column needs an entry here as
    // well.
    const QString cells[] = {record,
                             v.title,
                             QStringLiteral("win,free"),
                             QStringLiteral("24"),
                             QStringLiteral("5"),
                             v.powerScore,
                             QStringLiteral("75"),
                             v.sentiScore,
                             v.overall};
    for (int c = 0; c < TitleColumnCount; ++c)
        row.cells[std::size_t(c)] = ToText(cells[c]);
    return row;
}

} // namespace

// Makes RowValues usable as a test data column in noTextIsCut. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(RowValues)

class TitleStatsFormTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the first test, and init and cleanup around each test,
    // including each single row of a _data table. Every row below therefore starts with a fresh
    // window and an empty table.
    void initTestCase();
    void init();
    void cleanup();

    void opensNonModalWithTheRowsTexts();
    void ringsAndVerdicts_data();
    void ringsAndVerdicts();
    void faceFollowsTheThreeCodesOnly();
    void editedRowShowsDashesAndEmptyRings();
    void deletedRowsAreNeverReadAgain();
    void doubleClickOnOverallScoreOpens();
    void noTextIsCut_data();
    void noTextIsCut();
    void ringsReadTheirValueAndBand();

private:
    // Valid between init and cleanup only: the main window's constructor leaves the global set and
    // its destructor leaves it null, and both are checked there.
    TTitleStatsForm *stats() const { return TitleStatsForm; }
    // The label found is used at once, so name must be the object name of a label that exists in
    // the form.
    QString text(const char *name) const { return stats()->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    ScoreRing *ring(const char *name) const { return stats()->findChild<ScoreRing *>(QString::fromLatin1(name)); }
    SentimentFace *face() const { return stats()->findChild<SentimentFace *>(QStringLiteral("SentimentFace")); }
    // Appends to what the table already holds; a test that calls it once finds its first value set
    // in grid row 1.
    void addRows(const std::vector<RowValues> &rows) const
    {
        std::vector<TitlesModelRow> made;
        for (const RowValues &v : rows)
            made.push_back(MakeRow(v));
        window->DataGrid()->titlesModel()->appendRows(std::move(made));
    }
    // Takes a grid row, where 0 is the heading and 1 the first title. It selects the row and runs
    // the menu command, so the path a user takes is tested and not just the form.
    void openStats(int row) const
    {
        window->DataGrid()->SelectRows(row, row);
        window->ViewStatsMIClick();
    }

    // Members are destroyed in reverse order, so the home, declared first, outlasts the recorder
    // and the window.
    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

void TitleStatsFormTest::initTestCase()
{
    home = std::make_unique<WindowTestHome>();
}

// The recorder is made before the window and released after it in cleanup, so it is there for the
// window's whole life.
void TitleStatsFormTest::init()
{
    seam = std::make_unique<RecordingUserInteraction>();
    window = std::make_unique<TMainForm>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The form already exists at this point, though hidden; opening it later shows this same
    // object.
    QVERIFY(stats());
}

void TitleStatsFormTest::cleanup()
{
    // The window must go before the next line, which checks that the form went with it and left no
    // dangling global.
    window.reset();
    QVERIFY(!TitleStatsForm);
    seam.reset();
}

void TitleStatsFormTest::opensNonModalWithTheRowsTexts()
{
    window->ViewStatsMIClick(); // an empty table opens nothing
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList{QStringLiteral("The table is empty")});
    QVERIFY(!stats()->isVisible());

    RowValues v;
    // Mixes the bold tags with other tags, an entity and a tab, so that one title shows both what
    // is read as mark-up and what has to stay literal.
    v.title = QStringLiteral("<b>win</b> & <i>x</i> <script>1</script> &amp; a\tb");
    addRows({RowValues(), v});
    // Opens the second row, whose title differs from the first, so a form that always loaded row 1
    // would fail the title check.
    openStats(2);
    QVERIFY(stats()->isVisible());
    QVERIFY(!stats()->isModal());
    QCOMPARE(stats()->windowTitle(), QStringLiteral("Title Statistics"));
    QCOMPARE(stats()->size(), QSize(699, 486));
    const QRect main = window->frameGeometry(), own = stats()->frameGeometry();
    // Each width is halved by itself, and the rounding depends on that. A main window 1000 wide
    // and a form 699 wide give 500 - 349 = 151, while half of their difference, 301, would give
    // 150.
    QCOMPARE(own.left(), main.left() + main.width() / 2 - own.width() / 2);
    QCOMPARE(own.top(), main.top() + main.height() / 2 - own.height() / 2);
    // Only the bold mark-up is read; everything else is shown as typed.
    auto *title = stats()->findChild<MarkupLabel *>(QStringLiteral("TitleLabel"));
    QCOMPARE(title->shownText(), QStringLiteral("win & <i>x</i> <script>1</script> &amp; a\tb"));
    QCOMPARE(text("CharScoreSmallLabel"), QStringLiteral("Char score: 69"));
    QCOMPARE(text("CharCountLabel"), QStringLiteral("Char count: 24"));
    QCOMPARE(text("CharSuggestLabel"), QStringLiteral("char note"));
    QCOMPARE(text("WordScoreSmallLabel"), QStringLiteral("Word score: 80"));
    QCOMPARE(text("WordCountLabel"), QStringLiteral("Word count: 5"));
    QCOMPARE(text("CountSuggestLabel"), QStringLiteral("word note"));
    // The caption is the same as that of the word count label above; the value 2 comes from the
    // record's power word count, not from its 5 words.
    QCOMPARE(text("PowerwordsCountLabel"), QStringLiteral("Word count: 2"));
    QCOMPARE(text("PowerwordsScoreSmallLabel"), QStringLiteral("Power score: 40"));
    QCOMPARE(text("PowerSuggestLabel"), QStringLiteral("power note"));
    QCOMPARE(text("SentimentPolarityLabel"), QStringLiteral("Weak negative"));
    QCOMPARE(text("SentimentScoreLabel"), QStringLiteral("Sentiment score: 30"));
    QCOMPARE(text("SentimentSuggestLabel"), QStringLiteral("senti note"));
    QCOMPARE(ring("CharacterPie")->number(), QStringLiteral("69"));
    QTest::mouseClick(stats()->findChild<QPushButton *>(QStringLiteral("CloseBtn")), Qt::LeftButton);
    QVERIFY(!stats()->isVisible());
}

// Each row pins the two sides of a band limit for three rings that have different limits. The
// sweep is the share of a full turn: 48.00 gives 48 / 100 * 360 = 172.8 degrees.
void TitleStatsFormTest::ringsAndVerdicts_data()
{
    QTest::addColumn<QString>("charScore");
    QTest::addColumn<QString>("powerScore");
    QTest::addColumn<QString>("overall");
    QTest::addColumn<QColor>("charColour");
    QTest::addColumn<QColor>("powerColour");
    QTest::addColumn<QColor>("overallColour");
    QTest::addColumn<QString>("overallNumber");
    QTest::addColumn<QString>("verdictStart");
    QTest::addColumn<double>("overallSweep");
    // A character score of 50 and a power score of 30 still belong to the lowest band, while an
    // overall score of 20 has already left it.
    QTest::newRow("lower limits") << "50"
                                  << "30"
                                  << "20.00" << DarkRed << DarkRed << LightRed << "20"
                                  << "Your title score is still on the low side" << 72.0;
    // Half a point above 50 and 30 is enough for yellow, so these limits are compared with the
    // fraction and not with a rounded score.
    QTest::newRow("just above") << "50.5"
                                << "30.5"
                                << "48.00" << Yellow << Yellow << Yellow << "48"
                                << "Your title has an average score" << 172.8;
    // 80 and 40 themselves count as dark green. The overall ring has its own limits, and 58 starts
    // its light green.
    QTest::newRow("upper limits") << "80"
                                  << "40"
                                  << "58.00" << DarkGreen << DarkGreen << LightGreen << "58"
                                  << "Your title score is above average" << 208.8;
    // The number drawn is rounded but the band is not: 74.60 reads 75 yet stays light green,
    // because dark green needs a true 75. The sweep uses 74.60 too.
    QTest::newRow("rounds up, bands down") << "100"
                                           << "100"
                                           << "74.60" << DarkGreen << DarkGreen << LightGreen << "75"
                                           << "Your title score is above average" << 268.56;
    QTest::newRow("great") << "0"
                           << "0"
                           << "75.00" << DarkRed << DarkRed << DarkGreen << "75"
                           << "Great job!" << 270.0;
    // The same rule at the bottom: 19.99 reads 20 but keeps the dark red and the low verdict.
    QTest::newRow("low") << "0"
                         << "0"
                         << "19.99" << DarkRed << DarkRed << DarkRed << "20"
                         << "Your title got a low score." << 71.964;
}

void TitleStatsFormTest::ringsAndVerdicts()
{
    QFETCH(QString, charScore);
    QFETCH(QString, powerScore);
    QFETCH(QString, overall);
    QFETCH(QColor, charColour);
    QFETCH(QColor, powerColour);
    QFETCH(QColor, overallColour);
    QFETCH(QString, overallNumber);
    QFETCH(QString, verdictStart);
    QFETCH(double, overallSweep);
    RowValues v;
    v.charScore = charScore;
    v.powerScore = powerScore;
    v.overall = overall;
    addRows({v});
    openStats(1);
    QCOMPARE(ring("CharacterPie")->fill(), charColour);
    // The character score reaches the form through the record, unlike the power and overall scores
    // checked below, which come from cells.
    QCOMPARE(ring("CharacterPie")->sweepDegrees(), charScore.toDouble() / 100 * 360);
    QCOMPARE(ring("PowerwordsPie")->fill(), powerColour);
    QCOMPARE(ring("PowerwordsPie")->number(), powerScore);
    QCOMPARE(ring("OverallScorePie")->fill(), overallColour);
    QCOMPARE(ring("OverallScorePie")->number(), overallNumber);
    // The expected sweeps are typed as decimals, and 71.964 or 268.56 has no exact double, so a
    // tiny difference is allowed.
    QVERIFY(qAbs(ring("OverallScorePie")->sweepDegrees() - overallSweep) < 1e-9);
    // Only the start of the verdict is fixed here; a failure prints the whole text.
    QVERIFY2(text("OverallScoreSuggestLabel").startsWith(verdictStart), qPrintable(text("OverallScoreSuggestLabel")));
}

// The codes are compared with their case, so "pos" counts as unknown. The face at rest and the
// face for NEU share the neutral mood and differ by colour alone, which is why both are checked.
void TitleStatsFormTest::faceFollowsTheThreeCodesOnly()
{
    RowValues pos, neu, other;
    pos.polarity = QStringLiteral("POS");
    neu.polarity = QStringLiteral("NEU");
    other.polarity = QStringLiteral("pos");
    addRows({pos, neu, other});
    QCOMPARE(face()->colour(), Yellow); // at rest
    QCOMPARE(face()->state().mood, FaceMood::Neutral);
    openStats(1);
    QCOMPARE(face()->state().mood, FaceMood::Positive);
    QCOMPARE(face()->colour(), LightGreen);
    openStats(2);
    QCOMPARE(face()->state().mood, FaceMood::Neutral);
    QCOMPARE(face()->colour(), DarkGray);
    // Brings the face back to positive first. Coming straight from row 2, a face that wrongly fell
    // back to neutral would have the same mood as one left alone.
    openStats(1);
    openStats(3); // not one of the three codes: the face stays as it was
    QCOMPARE(face()->state().mood, FaceMood::Positive);
    QCOMPARE(face()->colour(), LightGreen);
    stats()->SetSentiment(QStringLiteral("NEG"));
    QCOMPARE(face()->state().mood, FaceMood::Negative);
    QCOMPARE(face()->colour(), DarkRed);
}

// An edited row has dashes in its score cells while its record keeps the old analysis. A dash
// gives an empty ring in the lowest band, and the values read from the record stay as they were.
void TitleStatsFormTest::editedRowShowsDashesAndEmptyRings()
{
    RowValues v;
    v.title = QStringLiteral("my edited title");
    v.powerScore = v.sentiScore = v.overall = QStringLiteral("-");
    addRows({v});
    openStats(1);
    QCOMPARE(ring("PowerwordsPie")->number(), QStringLiteral("-"));
    QCOMPARE(ring("PowerwordsPie")->sweepDegrees(), 0.0);
    QCOMPARE(ring("PowerwordsPie")->fill(), DarkRed);
    QCOMPARE(ring("OverallScorePie")->number(), QStringLiteral("-"));
    QCOMPARE(ring("OverallScorePie")->sweepDegrees(), 0.0);
    QCOMPARE(ring("OverallScorePie")->fill(), DarkRed);
    QVERIFY(text("OverallScoreSuggestLabel").startsWith(QStringLiteral("Your title got a low score.")));
    QCOMPARE(text("SentimentScoreLabel"), QStringLiteral("Sentiment score: -"));
    QCOMPARE(text("CharScoreSmallLabel"), QStringLiteral("Char score: 69")); // the old record still speaks
    // The polarity also comes from the record, which still says NEG.
    QCOMPARE(face()->state().mood, FaceMood::Negative);
    QCOMPARE(stats()->findChild<MarkupLabel *>(QStringLiteral("TitleLabel"))->shownText(),
             QStringLiteral("my edited title"));
}

// The form holds on to a row that the table can lose. The second row has the odd score 33, so a
// label that had been reloaded from other data would be noticed.
void TitleStatsFormTest::deletedRowsAreNeverReadAgain()
{
    RowValues first, second;
    second.charScore = QStringLiteral("33");
    addRows({first, second});
    openStats(2);
    QCOMPARE(text("CharScoreSmallLabel"), QStringLiteral("Char score: 33"));
    // Queues the yes for the question that the clear command asks.
    seam->answers << true;
    window->ClearAllMIClick();
    QVERIFY(window->DataGrid()->FirstTitleEmpty());
    // Runs the pending events, so that a refresh put off until after the clearing would have
    // happened before the checks.
    QTest::qWait(10);
    QVERIFY(stats()->isVisible());
    QCOMPARE(text("CharScoreSmallLabel"), QStringLiteral("Char score: 33")); // what it loaded stays
    stats()->LoadStats(); // its row is gone: nothing is read, nothing changes
    QCOMPARE(text("CharScoreSmallLabel"), QStringLiteral("Char score: 33"));
    // Row 0 is the heading and never a title, so loading it has to leave the form alone as well.
    stats()->rowIndex = 0;
    stats()->LoadStats();
    QCOMPARE(ring("CharacterPie")->number(), QStringLiteral("33"));
}

void TitleStatsFormTest::doubleClickOnOverallScoreOpens()
{
    addRows({RowValues()});
    TitlesGrid *grid = window->DataGrid();
    // Model rows count from 0, so this is the cell of grid row 1, in the overall score column.
    const QModelIndex overall = grid->model()->index(0, 8);
    const QPoint at = grid->visualRect(overall).center();
    // A real double click starts with a single one, so both are sent.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(stats()->isVisible());
    // The default 52.50 is rounded up to 53.
    QCOMPARE(ring("OverallScorePie")->number(), QStringLiteral("53"));
}

void TitleStatsFormTest::noTextIsCut_data()
{
    QTest::addColumn<RowValues>("values");
    RowValues widest;
    widest.charScore = widest.wordScore = widest.powerScore = widest.sentiScore = QStringLiteral("100");
    widest.overall = QStringLiteral("100.00");
    widest.charCount = QStringLiteral("9999");
    widest.wordCount = QStringLiteral("999");
    widest.powerCount = QStringLiteral("99");
    widest.polarityMore = QStringLiteral("Strong negative");
    QTest::newRow("widest numbers") << widest;
    // Starts from the widest numbers, so the long notes are measured together with them.
    RowValues longest = widest;
    longest.note = QStringLiteral("Your title shows a strong negative sentiment. Titles that convey stronger emotion "
                                  "tend to perform better.");
    longest.overall = QStringLiteral("60.00"); // the longest verdict
    QTest::newRow("longest notes") << longest;
    RowValues placeholder;
    // A text far longer than a score, which the ring must still find room for.
    placeholder.overall = QStringLiteral("Re-Analyzing...");
    QTest::newRow("placeholder in the overall ring") << placeholder;
}

// Wrapping labels can run out of height and single-line labels out of width, so each kind is
// measured in its own direction. Hidden and empty labels are passed over.
void TitleStatsFormTest::noTextIsCut()
{
    QFETCH(RowValues, values);
    addRows({values});
    openStats(1);
    for (const QLabel *label : stats()->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QString what = label->objectName() + QStringLiteral(": ") + label->text();
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(what));
        else
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(what));
    }
    // A ring gives its own font for its number, so the width is measured in that font against the
    // room inside the ring.
    for (const ScoreRing *r : stats()->findChildren<ScoreRing *>())
        QVERIFY2(QFontMetrics(r->numberFont()).horizontalAdvance(r->number()) <= ScoreRing::numberRoom(),
                 qPrintable(r->number()));
}

// The spoken name repeats the number as drawn and adds the band in words. The overall score is
// spoken rounded, 74.60 as 75, while the power score keeps its fraction, 48.25.
void TitleStatsFormTest::ringsReadTheirValueAndBand()
{
    const auto spoken = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    RowValues good, low;
    good.powerScore = QStringLiteral("48.25");
    good.overall = QStringLiteral("74.60");
    good.polarity = QStringLiteral("POS");
    low.powerScore = QStringLiteral("30");
    low.overall = QStringLiteral("19.99");
    addRows({good, low});
    openStats(1);
    QCOMPARE(spoken(ring("PowerwordsPie")), QStringLiteral("Power score 48.25, good"));
    QCOMPARE(spoken(ring("OverallScorePie")), QStringLiteral("Overall score 75, above average"));
    QCOMPARE(spoken(face()), QStringLiteral("Sentiment face, positive"));
    // Hides and reopens the form, so the names must follow the second row and not stay from the
    // first.
    stats()->hide();
    openStats(2);
    QCOMPARE(spoken(ring("PowerwordsPie")), QStringLiteral("Power score 30, low"));
    QCOMPARE(spoken(ring("OverallScorePie")), QStringLiteral("Overall score 20, low"));
    QCOMPARE(spoken(face()), QStringLiteral("Sentiment face, negative"));
}

// Supplies a main function that creates the application object widgets need and then runs the
// slots above.
QTEST_MAIN(TitleStatsFormTest)
#include "TitleStatsFormTest.moc"
