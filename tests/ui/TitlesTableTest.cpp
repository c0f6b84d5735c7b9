// The titles table in the main window: search, sorting, editing, deleting, clearing, copying,
// counts, score bands, the mark-up delegate and the grid routines.

#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/BoldMarkup.h"
#include "titles/ui/GridRoutines.h"
#include "titles/ui/MarkupDelegate.h"
#include "titles/ui/ScoreBand.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "titles/ui/WildcardMatch.h"
#include "ui/TextConvert.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

// Drives the main window's table through its commands, keys and mouse, and checks the cells,
// labels, clipboard and drawn pixels that result. Each test gets a new recorder and window, while
// the home is shared by all. The recorder supplies the answers to questions, so a test sets them
// before the command that asks. Grid rows count from 1 below the heading and model rows from 0,
// and the helpers convert between them. An empty table still has one blank row, which the first
// added title replaces.
class TitlesTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Slots run in the order they are declared, so this timed run comes first.
    void searchKeystrokesOverHundredThousandRows();

    void wildcardMatch_data();
    void wildcardMatch();
    void search_data();
    // Shares its name with the private helper that types a text. Qt Test runs only slots without
    // parameters, so the two do not collide.
    void search();
    void searchButtonHidesAndClears();
    void liveItemCount();
    void headingClickSorts();
    void selectedBandCellStaysLegible();
    void sortTitlesIgnoresMarkupAndCase();
    void editUnchangedRestoresBold();
    void editChangeMarksRow();
    void editEmptiedTitleComesBack();
    void editKeepsTheUserText();
    void blankRowIsNotEditable();
    void deleteUnderFilter();
    void deleteEverySelectedRowGivesEmptyState();
    void deleteAnsweredNoKeepsRows();
    void clearCommands();
    void copySelectedTitles();
    void copyOnEmptyTableWarns();
    void ctrlCCopiesCells();
    void scoreBand_data();
    void scoreBand();
    void bandFillIsDrawn();
    void markupRendersOnlyBold();
    void markupDelegateDoesNotInterpretHtml();
    void columnLookupAndDuplicateTest();
    void autofitAndResetWidths();
    void headingsFitDefaultWidths();
    void autofitMeasuresHeadingsInTheirFont();
    void doubleClickOnOverallScoreAsksForStatistics();

private:
    // Appends a row (title, overall score) as a loaded row would be.
    void addRow(const QString &title, const QString &overall = QStringLiteral("50.00"),
                const QString &record = QStringLiteral("<Z></Z>"));
    TitlesGrid *grid() const { return window->DataGrid(); }
    // Takes the row first, while the grid's Cells takes the column first.
    QString cell(int row, int col) const { return grid()->Cells(col, row); }
    QLabel *label(const char *name) const { return window->findChild<QLabel *>(QString::fromLatin1(name)); }
    void search(const QString &text);
    QLineEdit *openEditor(int row);
    // Presses Enter in the editor; the view stores the text once pending events ran.
    static void commitEditor(QLineEdit *editor)
    {
        // The view may delete the editor when it closes, so a guarded pointer is kept that turns
        // null instead of dangling.
        QPointer<QLineEdit> alive(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        // Closed can mean deleted or merely hidden, and both are accepted. A timeout leaves this
        // helper only, and the calling test goes on to its own checks.
        QTRY_VERIFY(!alive || !alive->isVisible());
        QCoreApplication::processEvents();
    }
    QImage cellImage(int row, int col);

    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

void TitlesTableTest::initTestCase()
{
    home = std::make_unique<WindowTestHome>();
    // Written before the first window is made, so each window of this class finds the list in
    // place.
    home->writePowerWords({QStringLiteral("free")});
}

void TitlesTableTest::init()
{
    seam = std::make_unique<RecordingUserInteraction>();
    window = std::make_unique<TMainForm>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TitlesTableTest::cleanup()
{
    window.reset();
    seam.reset();
}

// Column 2 stays empty and columns 3 to 7 get a plain 1, so a test that finds other values there
// knows they were written later. No fills and no analysed title are set.
void TitlesTableTest::addRow(const QString &title, const QString &overall, const QString &record)
{
    TitlesModelRow row;
    row.cells[0] = ToText(record);
    row.cells[1] = ToText(title);
    row.cells[2] = u"";
    for (int c = 3; c < 8; ++c)
        row.cells[std::size_t(c)] = u"1";
    row.cells[8] = ToText(overall);
    grid()->titlesModel()->appendRows({row});
}

void TitlesTableTest::search(const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>(QStringLiteral("GridSearchEdit"));
    // The button toggles: a click while the strip is visible would hide it and clear the text. So
    // it is clicked only when the strip is hidden, and the helper can be called several times in
    // one test.
    if (!edit->isVisible())
        window->GridSearchBtnClick();
    edit->setText(text);
}

// Returns null when no editor was opened, so the tests check the result before they use it.
QLineEdit *TitlesTableTest::openEditor(int row)
{
    grid()->setFocus();
    // The index comes from the grid's own model, so with a filter on, row means the row as shown.
    const QModelIndex at = grid()->model()->index(row - 1, 1);
    grid()->setCurrentIndex(at);
    grid()->edit(at);
    return grid()->findChild<QLineEdit *>(QStringLiteral("CellEditor"));
}

QImage TitlesTableTest::cellImage(int row, int col)
{
    // The selection and the current cell are removed first, because their highlight would change
    // the pixels that are compared.
    grid()->clearSelection();
    grid()->setCurrentIndex({});
    const QRect r = grid()->visualRect(grid()->model()->index(row - 1, col));
    return grid()->viewport()->grab(r).toImage();
}

// The pattern has to cover the whole text, so the stars at its ends are what allow a match in the
// middle.
void TitlesTableTest::wildcardMatch_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("star matches the empty run") << "*best*"
                                                << "best" << true;
    QTest::newRow("case ignored") << "*BEST*"
                                  << "best way to cook" << true;
    QTest::newRow("leading blank kept") << "* way*"
                                        << "best way" << true;
    // The word is there but the blank before it is not, and a typed blank counts like a letter.
    QTest::newRow("leading blank needs a blank") << "* way*"
                                                 << "wayward" << false;
    QTest::newRow("question mark is one character") << "*b?st*"
                                                    << "a bust" << true;
    // The star takes nothing and best takes the whole text, which leaves no character for the
    // question mark.
    QTest::newRow("question mark needs a character") << "*best?"
                                                     << "best" << false;
    QTest::newRow("dot is literal") << "*.*"
                                    << "abc" << false;
    QTest::newRow("brackets are literal") << "*[a-z]*"
                                          << "x[a-z]y" << true;
    QTest::newRow("brackets do not form a class") << "*[a-z]*"
                                                  << "abc" << false;
    QTest::newRow("operators are literal") << "*(a|b)&^;*"
                                           << "(a|b)&^;" << true;
    // The pattern holds a backslash and a d; read as a regular expression it would match the
    // digit.
    QTest::newRow("backslash is literal") << "*\\d*"
                                          << "3" << false;
    QTest::newRow("empty title") << "*a*"
                                 << "" << false;
    // The text has no b, so the match must fail. A matcher that tried each way of sharing out the
    // letters among the stars would not finish in any useful time.
    QTest::newRow("many stars do not hang")
        << "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b*" << QString(2000, QLatin1Char('a')) << false;
}

void TitlesTableTest::wildcardMatch()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(WildcardMatch(pattern, text), matches);
}

// The counts belong to the three titles that the test adds: best way to cook, top tips and free
// offer, the first and third with a bold word.
void TitlesTableTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shown");
    QTest::newRow("upper case finds the bold title") << "BEST" << 1;
    // Nothing but blanks means no filter. Taken literally, three blanks in a row would match none
    // of the titles.
    QTest::newRow("blanks only show every row") << "   " << 3;
    QTest::newRow("leading blank") << " way" << 1;
    QTest::newRow("mark-up is not searched") << "<b>" << 0;
    // Finds top tips: t, any character, p, then anything up to an s.
    QTest::newRow("wildcards typed") << "t?p*s" << 1;
    QTest::newRow("star alone") << "*" << 3;
    // The dot stands for itself, and none of the titles has an o followed by a dot.
    QTest::newRow("regex syntax is literal") << "o.*" << 0;
    QTest::newRow("no match") << "zebra" << 0;
}

void TitlesTableTest::search()
{
    QFETCH(QString, text);
    QFETCH(int, shown);
    addRow(QStringLiteral("<b>best</b> way to cook"));
    addRow(QStringLiteral("top tips"));
    addRow(QStringLiteral("<b>free</b> offer"));
    search(text);
    // The row count includes the heading, so one is taken off. The status label counts the rows
    // shown, not those stored.
    QCOMPARE(grid()->RowCount() - 1, shown);
    QCOMPARE(label("StatusLabel1")->text(), QStringLiteral("Total Items: %1").arg(shown));
}

void TitlesTableTest::searchButtonHidesAndClears()
{
    addRow(QStringLiteral("one"));
    addRow(QStringLiteral("two"));
    auto *strip = window->findChild<QWidget *>(QStringLiteral("SearchLayout"));
    QVERIFY(!strip->isVisible());
    search(QStringLiteral("one"));
    QVERIFY(strip->isVisible());
    QCOMPARE(grid()->RowCount(), 2);
    // The second click has to do three things: hide the strip, empty its text and lift the filter,
    // which brings the count back to the heading and two titles.
    window->GridSearchBtnClick();
    QVERIFY(!strip->isVisible());
    QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("GridSearchEdit"))->text(), QString());
    QCOMPARE(grid()->RowCount(), 3);
}

void TitlesTableTest::liveItemCount()
{
    // The blank row of an empty table is not counted as an item.
    QCOMPARE(label("StatusLabel1")->text(), QStringLiteral("Total Items: 0"));
    addRow(QStringLiteral("one"));
    addRow(QStringLiteral("two"));
    addRow(QStringLiteral("three"));
    QCOMPARE(label("StatusLabel1")->text(), QStringLiteral("Total Items: 3"));
    search(QStringLiteral("two"));
    QCOMPARE(label("StatusLabel1")->text(), QStringLiteral("Total Items: 1"));
}

// Scores sort as numbers. As text, 100.00 would come before 61.08 and 9.50 last of the three. The
// dash is no number and comes after them.
void TitlesTableTest::headingClickSorts()
{
    addRow(QStringLiteral("b"), QStringLiteral("61.08"), QStringLiteral("rb"));
    addRow(QStringLiteral("a"), QStringLiteral("9.50"), QStringLiteral("ra"));
    addRow(QStringLiteral("c"), QStringLiteral("-"), QStringLiteral("rc"));
    addRow(QStringLiteral("d"), QStringLiteral("100.00"), QStringLiteral("rd"));
    QHeaderView *heading = grid()->horizontalHeader();
    // Ten pixels into the section keeps the click off its edge, where dragging would resize the
    // column.
    const QPoint at(heading->sectionViewportPosition(8) + 10, heading->height() / 2);
    QVERIFY(!heading->isSortIndicatorShown());
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
    // The sorted column shows the sort arrow.
    QVERIFY(heading->isSortIndicatorShown());
    QCOMPARE(heading->sortIndicatorSection(), 8);
    QCOMPARE(heading->sortIndicatorOrder(), Qt::AscendingOrder);
    const QStringList ascending{QStringLiteral("9.50"), QStringLiteral("61.08"), QStringLiteral("100.00"),
                                QStringLiteral("-")};
    for (int r = 1; r <= 4; ++r)
        QCOMPARE(cell(r, 8), ascending[r - 1]);
    // Whole rows moved: the record and the title follow their score.
    QCOMPARE(cell(1, 0), QStringLiteral("ra"));
    QCOMPARE(cell(1, 1), QStringLiteral("a"));
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
    // The second click reverses the whole list, so the dash now comes first.
    const QStringList descending{QStringLiteral("-"), QStringLiteral("100.00"), QStringLiteral("61.08"),
                                 QStringLiteral("9.50")};
    for (int r = 1; r <= 4; ++r)
        QCOMPARE(cell(r, 8), descending[r - 1]);
    // The record with the highest score is in row 2 now, below the dash.
    QCOMPARE(cell(2, 0), QStringLiteral("rd"));
    QCOMPARE(heading->sortIndicatorOrder(), Qt::DescendingOrder);
}

// A score of 10.00 has the dark red band. The selection colour must not cover it, and the text
// must be light enough to read on it, so both are counted as pixels.
void TitlesTableTest::selectedBandCellStaysLegible()
{
    addRow(QStringLiteral("a low score"), QStringLiteral("10.00"));
    grid()->setFocus();
    grid()->SelectRows(1, 1);
    const QRect band = grid()->visualRect(grid()->model()->index(0, 8));
    const QImage shot = grid()->viewport()->grab(band).toImage();
    int red = 0, white = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c == QColor(155, 14, 14);
            // Counts near-white pixels rather than pure white, since the smoothed edges of letters
            // are blended with the red.
            white += c.lightness() > 230;
        }
    // The band colour stays under the selection and its text is drawn light on it.
    QVERIFY2(red > shot.width() * shot.height() / 3, qPrintable(QString::number(red)));
    QVERIFY2(white > 10, qPrintable(QString::number(white)));
}

// The raw texts would sort as banana, Cherry, apple, because the angle bracket comes before the
// letters and capitals come before small letters.
void TitlesTableTest::sortTitlesIgnoresMarkupAndCase()
{
    addRow(QStringLiteral("Cherry"));
    addRow(QStringLiteral("<b>banana</b> split"));
    addRow(QStringLiteral("apple"));
    grid()->titlesModel()->sortRows(1, Qt::AscendingOrder);
    QCOMPARE(cell(1, 1), QStringLiteral("apple"));
    QCOMPARE(cell(2, 1), QStringLiteral("<b>banana</b> split"));
    QCOMPARE(cell(3, 1), QStringLiteral("Cherry"));
}

// The editor shows the title without its bold marks. Saving that text as it is must not count as a
// change, or the marks and the scores would be lost by just opening a cell.
void TitlesTableTest::editUnchangedRestoresBold()
{
    addRow(QStringLiteral("<b>best</b> way"));
    QLineEdit *editor = openEditor(1);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("best way"));
    commitEditor(editor);
    QCOMPARE(cell(1, 1), QStringLiteral("<b>best</b> way"));
    QCOMPARE(cell(1, 8), QStringLiteral("50.00"));
}

// A change of case is already an edit. The scores no longer fit the new title, so columns 2 to 8
// become dashes, and columns 1 to 8 turn grey.
void TitlesTableTest::editChangeMarksRow()
{
    addRow(QStringLiteral("<b>best</b> way"), QStringLiteral("50.00"), QStringLiteral("<Z>kept</Z>"));
    QLineEdit *editor = openEditor(1);
    QVERIFY(editor);
    editor->setText(QStringLiteral("Best way"));
    commitEditor(editor);
    QCOMPARE(cell(1, 1), QStringLiteral("Best way"));
    // The record is kept, so the old analysis stays with the row.
    QCOMPARE(cell(1, 0), QStringLiteral("<Z>kept</Z>"));
    const TitlesModel *model = grid()->titlesModel();
    for (int c = 2; c <= 8; ++c)
        QCOMPARE(cell(1, c), QStringLiteral("-"));
    for (int c = 1; c <= 8; ++c)
        QCOMPARE(model->row(0).fills[std::size_t(c)], qRgb(211, 211, 211));
    QVERIFY(seam->messages.isEmpty());
}

void TitlesTableTest::editEmptiedTitleComesBack()
{
    addRow(QStringLiteral("<b>best</b> way"));
    const TitlesModel *model = grid()->titlesModel();
    // A copy of the row, not a reference, since it has to hold the values from before the edit.
    const TitlesModelRow before = model->row(0);
    QLineEdit *editor = openEditor(1);
    QVERIFY(editor);
    // Blanks alone count as empty.
    editor->setText(QStringLiteral("   "));
    commitEditor(editor);
    QCOMPARE(seam->texts(MessageKind::Information), QStringList{QStringLiteral("Title cannot be empty")});
    // A rejected edit changes nothing: cells, fills and the title scored.
    QVERIFY(model->row(0).cells == before.cells);
    QVERIFY(model->row(0).fills == before.fills);
    QVERIFY(model->row(0).analysedTitle == before.analysedTitle);
}

void TitlesTableTest::editKeepsTheUserText()
{
    addRow(QStringLiteral("Learn C++ <vector> &amp; <b>more</b>"));
    QLineEdit *editor = openEditor(1);
    QVERIFY(editor);
    // Only the program's bold marks leave the edited text.
    QCOMPARE(editor->text(), QStringLiteral("Learn C++ <vector> &amp; more"));
    // The two kinds of line break each become one blank, so the carriage return and line feed
    // together give one and not two. The italic tags were typed by the user and stay.
    editor->setText(QStringLiteral("Learn <i>C</i>\r\nin\nminutes"));
    commitEditor(editor);
    // A title holds one line.
    QCOMPARE(cell(1, 1), QStringLiteral("Learn <i>C</i> in minutes"));
    QCOMPARE(grid()->titlesModel()->row(0).analysedTitle, Text(u"Learn <i>C</i> in minutes"));
}

// In an empty table the blank row cannot be edited. Once a title takes its place, the Title column
// can, and the column after it still cannot.
void TitlesTableTest::blankRowIsNotEditable()
{
    const QModelIndex blank = grid()->model()->index(0, 1);
    QVERIFY(!grid()->model()->flags(blank).testFlag(Qt::ItemIsEditable));
    addRow(QStringLiteral("x"));
    QVERIFY(grid()->model()->flags(grid()->model()->index(0, 1)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!grid()->model()->flags(grid()->model()->index(0, 2)).testFlag(Qt::ItemIsEditable));
}

// The one row shown is grid row 1 but the third row stored. Deleting by the shown number without
// converting it would remove alpha instead of gamma.
void TitlesTableTest::deleteUnderFilter()
{
    for (const char *t : {"alpha", "beta", "gamma", "delta", "epsilon"})
        addRow(QString::fromLatin1(t));
    search(QStringLiteral("gam"));
    QCOMPARE(grid()->RowCount(), 2);
    grid()->SelectRows(1, 1);
    seam->answers = {true};
    window->DeleteSelctedTitleMIClick();
    QCOMPARE(seam->texts(MessageKind::Confirm), QStringList{QStringLiteral("Delete selected titles?")});
    QVERIFY(grid()->HasFilter());
    // Just the heading is left: while a filter is on, no blank row stands in for the missing
    // titles.
    QCOMPARE(grid()->RowCount(), 1);
    search(QString());
    // Four titles and the heading, now that the filter is lifted.
    QCOMPARE(grid()->RowCount(), 5);
    QStringList left;
    for (int r = 1; r < grid()->RowCount(); ++r)
        left << cell(r, 1);
    QCOMPARE(left, (QStringList{"alpha", "beta", "delta", "epsilon"}));
}

void TitlesTableTest::deleteEverySelectedRowGivesEmptyState()
{
    for (const char *t : {"one", "two", "three", "four", "five"})
        addRow(QString::fromLatin1(t));
    // Set away from the default, so that the check below can tell that emptying the table reset
    // the width.
    grid()->setColumnWidth(1, 300);
    grid()->SelectRows(1, 5);
    seam->answers = {true};
    window->DeleteSelctedTitleMIClick();
    // The heading and the blank row.
    QCOMPARE(grid()->RowCount(), 2);
    QVERIFY(grid()->FirstTitleEmpty());
    QCOMPARE(grid()->TitleWidth(), 160);
    addRow(QStringLiteral("next"));
    // The count does not grow, because the new title takes the place of the blank row.
    QCOMPARE(grid()->RowCount(), 2);
    QCOMPARE(cell(1, 1), QStringLiteral("next"));
}

void TitlesTableTest::deleteAnsweredNoKeepsRows()
{
    addRow(QStringLiteral("stay"));
    addRow(QStringLiteral("here"));
    grid()->SelectRows(1, 2);
    seam->answers = {false};
    window->DeleteSelctedTitleMIClick();
    QCOMPARE(grid()->RowCount(), 3);
}

// The two commands differ on an empty table: the button does nothing there, while the menu command
// still asks.
void TitlesTableTest::clearCommands()
{
    window->ClearGridBtnClick();
    QVERIFY(seam->messages.isEmpty());
    window->ClearAllMIClick();
    QCOMPARE(seam->texts(MessageKind::Confirm), QStringList{QStringLiteral("Delete all titles?")});
    // Drops what was recorded so far, so the second half starts with a clean recorder.
    seam->clear();
    addRow(QStringLiteral("one"));
    addRow(QStringLiteral("two"));
    // The answers are used in order: the first click is refused and keeps both titles, the second
    // is accepted.
    seam->answers = {false, true};
    window->ClearGridBtnClick();
    QCOMPARE(grid()->RowCount(), 3);
    window->ClearGridBtnClick();
    QCOMPARE(grid()->RowCount(), 2);
    QVERIFY(grid()->FirstTitleEmpty());
    QCOMPARE(label("StatusLabel1")->text(), QStringLiteral("Total Items: 0"));
}

// Copied titles lose their bold marks and outer blanks and are joined with a carriage return and
// line feed, with none after the last one.
void TitlesTableTest::copySelectedTitles()
{
    addRow(QStringLiteral("<b>free</b> offer"));
    addRow(QStringLiteral("  top tips "));
    addRow(QStringLiteral("third"));
    grid()->SelectRows(1, 2);
    window->CopySelectedTitlesMIClick();
    QCOMPARE(seam->clipboard, QStringLiteral("free offer\r\ntop tips"));
    QCOMPARE(label("StatusLabel2")->text(), QStringLiteral("Selected titles copied to the clipboard"));
    // Takes all rows, whatever is selected.
    window->CopyAllTitlesMIClick();
    QCOMPARE(seam->clipboard, QStringLiteral("free offer\r\ntop tips\r\nthird"));
}

// Each of the three commands warns once, and none of them touches what the user already has on the
// clipboard.
void TitlesTableTest::copyOnEmptyTableWarns()
{
    window->CopySelectedTitlesMIClick();
    window->CopyAllTitlesMIClick();
    window->ViewStatsMIClick();
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList(3, QStringLiteral("The table is empty")));
    QCOMPARE(seam->clipboardWrites, 0);
}

// Copying cells differs from copying titles. Cells of one row are joined by tabs, so an empty
// second cell leaves a tab at the end. When two rows are copied, each of them ends with a line
// break, the last one too.
void TitlesTableTest::ctrlCCopiesCells()
{
    addRow(QStringLiteral("<b>free</b> offer"), QStringLiteral("61.08"));
    addRow(QStringLiteral("top tips"), QStringLiteral("12.00"));
    grid()->setFocus();
    const QItemSelection one(grid()->model()->index(0, 1), grid()->model()->index(0, 2));
    grid()->selectionModel()->select(one, QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(seam->clipboard, QStringLiteral("free offer\t"));
    QCOMPARE(label("StatusLabel2")->text(), QStringLiteral("Selected cells copied to clipboard"));
    const QItemSelection two(grid()->model()->index(0, 1), grid()->model()->index(1, 1));
    grid()->selectionModel()->select(two, QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(seam->clipboard, QStringLiteral("free offer\r\ntop tips\r\n"));
}

// The bands start at 20, 48, 58 and 75, and each limit belongs to the band above it, so 47.99 is
// still light red and 48 is yellow.
void TitlesTableTest::scoreBand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("fill");
    // An invalid colour stands for a text that has no band.
    const QColor none;
    QTest::newRow("19.99") << "19.99" << QColor(155, 14, 14);
    QTest::newRow("20") << "20" << QColor(246, 150, 150);
    QTest::newRow("47.99") << "47.99" << QColor(246, 150, 150);
    QTest::newRow("48") << "48" << QColor(229, 221, 120);
    QTest::newRow("57.99") << "57.99" << QColor(229, 221, 120);
    QTest::newRow("58") << "58" << QColor(120, 217, 117);
    QTest::newRow("74.99") << "74.99" << QColor(120, 217, 117);
    QTest::newRow("75") << "75" << QColor(42, 188, 38);
    QTest::newRow("blanks around") << " 80.00 " << QColor(42, 188, 38);
    // There is no lower limit, so a score below zero falls into the lowest band.
    QTest::newRow("negative") << "-3" << QColor(155, 14, 14);
    QTest::newRow("dash") << "-" << none;
    QTest::newRow("placeholder") << "Re-Analyzing..." << none;
    QTest::newRow("empty") << "" << none;
    // The decimal sign is a point; a comma makes the text no number.
    QTest::newRow("comma decimal") << "61,08" << none;
}

void TitlesTableTest::scoreBand()
{
    QFETCH(QString, text);
    QFETCH(QColor, fill);
    const std::optional<QColor> band = ScoreBandFill(text);
    // First checks whether there is a band at all; the colours are compared only when there is
    // one.
    QCOMPARE(band.has_value(), fill.isValid());
    if (band)
        QCOMPARE(*band, fill);
}

void TitlesTableTest::bandFillIsDrawn()
{
    addRow(QStringLiteral("low"), QStringLiteral("10.00"));
    addRow(QStringLiteral("high"), QStringLiteral("90.00"));
    // An edited row's grey is drawn in the other cells; the band wins in the last column.
    grid()->titlesModel()->setFill(1, 8, qRgb(211, 211, 211));
    // Model row 1 is grid row 2. Column 3 of that row gets no fill, and the last check needs that.
    grid()->titlesModel()->setFill(1, 2, qRgb(211, 211, 211));
    // The pixel lies three in from the corner, inside the cell and close to its edge, where the
    // fill shows rather than the text.
    QCOMPARE(cellImage(1, 8).pixelColor(3, 3), QColor(155, 14, 14));
    QCOMPARE(cellImage(2, 8).pixelColor(3, 3), QColor(42, 188, 38));
    QCOMPARE(cellImage(2, 2).pixelColor(3, 3), QColor(211, 211, 211));
    QCOMPARE(cellImage(1, 2).pixelColor(3, 3), QColor(0xF6, 0xF8, 0xFC));
    // Selected: the band still shows in the last column.
    grid()->SelectRows(2, 2);
    const QRect r = grid()->visualRect(grid()->model()->index(1, 8));
    QCOMPARE(grid()->viewport()->grab(r).toImage().pixelColor(3, 3), QColor(42, 188, 38));
    const QRect t = grid()->visualRect(grid()->model()->index(1, 3));
    // A cell without a band takes the selection colour as usual.
    QCOMPARE(grid()->viewport()->grab(t).toImage().pixelColor(3, 3), QColor(0xBB, 0xDE, 0xFA));
}

void TitlesTableTest::markupRendersOnlyBold()
{
    const std::vector<MarkupRun> runs = ParseBoldMarkup(u"<img src=x><b>win</b> &amp; <B>big</B></b> <i>x</i>");
    // The stray closing tag after big produces no run of its own, so five are left: plain and bold
    // in turn, starting and ending with plain.
    QCOMPARE(runs.size(), std::size_t(5));
    QCOMPARE(runs[0].text, QStringLiteral("<img src=x>"));
    QVERIFY(!runs[0].bold);
    QCOMPARE(runs[1].text, QStringLiteral("win"));
    QVERIFY(runs[1].bold);
    QCOMPARE(runs[2].text, QStringLiteral(" &amp; "));
    // The tag in capitals is read as bold too.
    QCOMPARE(runs[3].text, QStringLiteral("big"));
    QVERIFY(runs[3].bold);
    QCOMPARE(runs[4].text, QStringLiteral(" <i>x</i>"));
    QVERIFY(!runs[4].bold);
    // The stray closing tag is dropped and the rest stays literal.
    QCOMPARE(BoldMarkupShownText(u"<b>a</b></b> <i>x</i>"), QStringLiteral("a <i>x</i>"));
}

void TitlesTableTest::markupDelegateDoesNotInterpretHtml()
{
    const QString hostile = QStringLiteral("<i>x</i><font color=red>y</font>&lt;");
    const QFont font = grid()->font();
    // Without bold tags the width must be that of the raw text with its brackets and entity; a
    // renderer that understood HTML would measure far less.
    QCOMPARE(MarkupDelegate::markupTextWidth(hostile, font), QFontMetrics(font).horizontalAdvance(hostile));
    addRow(hostile);
    // What the first title would look like if its tags and entity were interpreted, used for the
    // comparison below.
    addRow(QStringLiteral("xy<"));
    addRow(QStringLiteral("<b>x</b>"));
    addRow(QStringLiteral("x"));
    // Wide enough for the long title, so the pictures differ by their text and not by where it is
    // cut.
    grid()->setColumnWidth(1, 400);
    // Had the text been interpreted, the first cell would show "xy<" in italics and red.
    QVERIFY(cellImage(1, 1) != cellImage(2, 1));
    QImage hostileImage = cellImage(1, 1);
    bool anyRed = false;
    for (int y = 0; y < hostileImage.height(); ++y)
        for (int x = 0; x < hostileImage.width(); ++x) {
            const QColor c = hostileImage.pixelColor(x, y);
            // Allows for blended edges: a pixel counts as red when red is strong and the other two
            // are weak.
            anyRed = anyRed || (c.red() > 150 && c.green() < 80 && c.blue() < 80);
        }
    QVERIFY(!anyRed);
    // The one mark-up rendered: bold differs from plain.
    QVERIFY(cellImage(3, 1) != cellImage(4, 1));
}

// A heading is found by its whole text, ignoring case and outer blanks, so Score alone does not
// find Overall Score.
void TitlesTableTest::columnLookupAndDuplicateTest()
{
    QCOMPARE(GetColIndexFNC(*grid(), QStringLiteral(" overall score ")), 8);
    QCOMPARE(GetColIndexFNC(*grid(), QStringLiteral("TITLE")), 1);
    QCOMPARE(GetColIndexFNC(*grid(), QStringLiteral("Score")), -1);
    addRow(QStringLiteral("<b>best</b> way"));
    // True means that no cell equals the text. The comparison includes the bold marks and the
    // blanks, so best way is new although the table shows exactly that.
    QVERIFY(CheckNoDuplicateFNC(*grid(), QStringLiteral("best way"), QStringLiteral("Title")));
    QVERIFY(!CheckNoDuplicateFNC(*grid(), QStringLiteral("<b>best</b> way"), QStringLiteral("Title")));
    QVERIFY(CheckNoDuplicateFNC(*grid(), QStringLiteral("<b>best</b> way "), QStringLiteral("Title")));
    QVERIFY(!CheckNoDuplicateFNC(*grid(), QStringLiteral("50.00"), QStringLiteral("Overall Score")));
    search(QStringLiteral("best"));
    // The answer stays the same with a filter on.
    QVERIFY(!CheckNoDuplicateFNC(*grid(), QStringLiteral("<b>best</b> way"), QStringLiteral("Title")));
    // Both clipboard helpers strip blanks and line breaks from the ends, one when it reads and the
    // other when it writes.
    seam->clipboard = QStringLiteral("  pasted \r\n");
    QCOMPARE(PasteFromClip(), QStringLiteral("pasted"));
    CopyToClip(QStringLiteral("  copied  "));
    QCOMPARE(seam->clipboard, QStringLiteral("copied"));
}

void TitlesTableTest::autofitAndResetWidths()
{
    addRow(QStringLiteral("a rather long title that needs a wide column to be read in full"));
    window->AutofitColWidthsMIClick();
    QVERIFY(grid()->columnWidth(1) > 300);
    // Fitting the widths must not bring the hidden record column into view.
    QVERIFY(grid()->isColumnHidden(0));
    window->ResetColWidthsMIClick();
    QCOMPARE(grid()->TitleWidth(), 160);
    // A wider window gives its spare width to the Title column; the others keep theirs.
    window->resize(1400, 700);
    // The columns are stretched when the resize is handled, so pending events run before anything
    // is measured.
    QApplication::processEvents();
    int others = 0;
    for (int c = 2; c <= 8; ++c)
        others += grid()->columnWidth(c);
    // The seven other columns take 7 * 82 = 574 pixels. In a viewport 1374 wide the Title column
    // would get the remaining 800.
    QCOMPARE(grid()->columnWidth(1), grid()->viewport()->width() - others);
    // The stretched width is for display only. The width kept for the title, and the one handed on
    // with the table, stay at 160, so enlarging the window does not change what is remembered.
    QCOMPARE(grid()->TitleWidth(), 160);
    QCOMPARE(grid()->ShownTable().colWidths[1], 160.0);
    for (int c = 2; c <= 8; ++c)
        QCOMPARE(grid()->columnWidth(c), 82);
}

void TitlesTableTest::headingsFitDefaultWidths()
{
    const QHeaderView *heading = grid()->horizontalHeader();
    QVERIFY(heading->font().bold());
    for (int c = 1; c <= 8; ++c) {
        const QString text = grid()->Heading(c);
        QVERIFY2(heading->sectionSizeHint(c) <= grid()->columnWidth(c), qPrintable(text));
        // Leaves at least six pixels around the text besides passing the header's own size hint.
        QVERIFY2(QFontMetrics(heading->font()).horizontalAdvance(text) + 6 <= grid()->columnWidth(c), qPrintable(text));
    }
}

// The cells hold a single digit, so the heading decides the width. It is measured in the header's
// font; measuring it in the cells' font would give a different width and could cut the heading.
void TitlesTableTest::autofitMeasuresHeadingsInTheirFont()
{
    addRow(QStringLiteral("a"), QStringLiteral("1"));
    window->AutofitColWidthsMIClick();
    const QFontMetrics metrics(grid()->horizontalHeader()->font());
    for (int c = 3; c <= 8; ++c) {
        const int expected = metrics.horizontalAdvance(grid()->Heading(c)) + 2 * MarkupDelegate::TextPadding + 5;
        QCOMPARE(grid()->columnWidth(c), expected);
    }
}

// Three double clicks and one request: a filled score asks, while an empty score and a different
// column do not.
void TitlesTableTest::doubleClickOnOverallScoreAsksForStatistics()
{
    QSignalSpy stats(window.get(), &TMainForm::statsRequested);
    addRow(QStringLiteral("one"), QStringLiteral("50.00"));
    addRow(QStringLiteral("two"), QStringLiteral(""));
    auto click = [&](int row, int col) {
        const QRect r = grid()->visualRect(grid()->model()->index(row - 1, col));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
    };
    click(1, 8);
    click(2, 8);
    click(1, 3);
    QCOMPARE(stats.size(), 1);
    // The signal carries the grid row, so the first title is 1 and not 0.
    QCOMPARE(stats.front().front().toInt(), 1);
}

void TitlesTableTest::searchKeystrokesOverHundredThousandRows()
{
    // A timed, printed run: each keystroke's filter pass over 100,000 rows, the shown count checked.
    constexpr int Rows = 100000;
    std::vector<TitlesModelRow> rows(Rows);
    for (int i = 0; i < Rows; ++i) {
        // Every seventh title has the word win, beginning with number 0; the others do not contain
        // it.
        rows[std::size_t(i)].cells[1] = ToText(i % 7 == 0 ? QStringLiteral("<b>win</b> a free trip number %1").arg(i)
                                                          : QStringLiteral("how to cook rice, take %1").arg(i));
        rows[std::size_t(i)].cells[8] = u"50.00";
    }
    grid()->titlesModel()->appendRows(std::move(rows));
    QApplication::processEvents();
    auto *edit = window->findChild<QLineEdit *>(QStringLiteral("GridSearchEdit"));
    window->GridSearchBtnClick();
    edit->setFocus();
    // Rounds the division up, because row 0 counts as well: 100006 / 7 gives 14286, and the last
    // such row is 99995.
    const int winRows = (Rows + 6) / 7;
    struct Key {
        int key;
        int shown; // data rows shown afterwards; -1 when not checked
    } keys[] = {{Qt::Key_W, -1},
                {Qt::Key_I, -1},
                {Qt::Key_N, winRows},
                {Qt::Key_Space, winRows},
                {Qt::Key_A, winRows},
                {Qt::Key_Backspace, winRows},
                {Qt::Key_Backspace, winRows},
                {Qt::Key_Backspace, -1},
                {Qt::Key_Backspace, -1},
                {Qt::Key_Backspace, Rows}};
    QStringList timings;
    qint64 slowest = 0;
    for (const Key &k : keys) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(edit, Qt::Key(k.key));
        // Inside the timed part, so work that the keystroke puts off until the event loop runs is
        // measured with it.
        QApplication::processEvents();
        const qint64 ms = clock.elapsed();
        slowest = std::max(slowest, ms);
        timings << QString::number(ms);
        if (k.shown >= 0)
            QCOMPARE(grid()->RowCount() - 1, k.shown);
    }
    // The times are printed and not checked, so a slow machine does not fail the test; only the
    // row counts can.
    qInfo("Search keystrokes over %d rows (ms): %s; slowest %lld ms", Rows, qPrintable(timings.join(u' ')), slowest);
    QCOMPARE(edit->text(), QString());
}

QTEST_MAIN(TitlesTableTest)
#include "TitlesTableTest.moc"
