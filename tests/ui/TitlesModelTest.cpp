// The titles table's model and search at work on many rows: its cached sort orders and its search
// against the plain rules of tests/reference, the selection and the sort arrow around them.

#include "titles/ui/TitlesModel.h"
#include "reference/TitlesTableReference.h"
#include "titles/CompactText.h"
#include "titles/ui/TitleSearch.h"
#include "titles/ui/TitlesFilterProxy.h"
#include "titles/ui/TitlesGrid.h"
#include "ui/TextConvert.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>

#include <functional>
#include <random>

using namespace quillora;

namespace {

// Titles and cells that test the folding, the mark-up and the numbers.
const Text TitlePieces[] = {u"Free",          u"free",
                            u"<b>free</b>",   u" way",
                            u"WAY",           u"\u00c9t\u00e9",
                            u"\u00e9t\u00e9", u"Stra\u00dfe",
                            u"STRASSE",       u"\u212aelvin",
                            u"kelvin",        u"\u017fun",
                            u"sun",           u"a?c",
                            u"abc",           u"  ",
                            u"<i>x</i>",      u"<b",
                            u"\U0001F600",    u"z"};
// The texts 5 and 5.0 spell one number in two ways, and the dash, the empty text and the
// placeholder are not numbers. With so few values over hundreds of rows many cells are equal, so
// the order of ties is tested too.
const Text NumberCells[] = {u"61.08", u"9.50", u"100.00",          u"-",  u"",    u" 5",
                            u"5",     u"5.0",  u"Re-Analyzing...", u"-3", u"abc", u"\u00c9"};

// The generator is passed by reference and continues its sequence. With a fixed seed the same rows
// come out in each run, so a failing step can be repeated; adding or moving a draw changes all the
// rows after it.
std::vector<TitleRow> RandomRows(std::mt19937 &random, int count)
{
    std::vector<TitleRow> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TitleRow &row = rows[std::size_t(i)];
        row[0] = u"row " + ToText(QString::number(i)); // tells the rows apart
        // The limit is drawn again at each pass, not once per row. The first piece is certain, a
        // second follows in two of three cases and a third in one of three after that, so a title
        // has one to three pieces.
        for (int w = 0; w < 1 + int(random() % 3); ++w)
            row[1] += (w > 0 ? u" " : u"") + TitlePieces[random() % std::size(TitlePieces)];
        // Only titles made of nothing but the blank piece get here; two blanks become two blanks
        // and an x.
        if (row[1].find_first_not_of(u' ') == Text::npos)
            row[1] += u"x"; // loaded rows always have a title
        row[2] = TitlePieces[random() % std::size(TitlePieces)];
        for (std::size_t c = 3; c < TitleColumnCount; ++c)
            row[c] = NumberCells[random() % std::size(NumberCells)];
    }
    return rows;
}

// Takes the rows in the model's current order, so comparing two lists checks the order and the
// cells together.
std::vector<TitleRow> ModelRows(const TitlesModel &model)
{
    return model.toTitleTable().rows;
}

} // namespace

// The model is compared with a simple reference for sorting and searching on random rows, and the
// grid with what a user expects of its selection and sort arrow. The grids here stand alone,
// without the main window.
class TitlesModelTest : public QObject {
    Q_OBJECT

private slots:
    void sortsAsThePlainStableSort();
    void searchMatchesThePlainRule_data();
    void searchMatchesThePlainRule();
    void wholeColumnSelectionOutlivesSortAndSearch();
    void sortArrowGoesWhenRowsChange();
};

// A stable sort leaves equal cells in the order of the sort before it, so the right result depends
// on all earlier steps. The expected rows are therefore sorted on in place and never rebuilt.
void TitlesModelTest::sortsAsThePlainStableSort()
{
    std::mt19937 random(3);
    TitlesModel model;
    std::vector<TitleRow> expected = RandomRows(random, 600);
    std::vector<TitlesModelRow> rows;
    for (const TitleRow &cells : expected)
        rows.push_back({cells, {}, {}});
    model.appendRows(std::move(rows));
    QCOMPARE(model.rowCount(), 600);
    for (int step = 0; step < 60; ++step) {
        // Picks a column from 1 up; column 0, the record, is not sorted by.
        const int column = 1 + int(random() % (TitleColumnCount - 1));
        const bool ascending = random() % 2 == 0;
        model.sortRows(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        reference::SortTitleRows(expected, column, ascending);
        QVERIFY2(ModelRows(model) == expected, qPrintable(QStringLiteral("step %1, column %2").arg(step).arg(column)));
        // True at steps 3, 10, 17 and so on, so the sorts in between run on kept orders and the
        // one after a change has to notice it.
        if (step % 7 == 3) {
            // A changed cell makes the kept orders go.
            const int r = int(random() % expected.size());
            const std::size_t c = 1 + random() % (TitleColumnCount - 1);
            // The added mark makes the new title differ from all the pieces and keeps it from
            // being blank.
            const Text text = c == 1 ? TitlePieces[random() % std::size(TitlePieces)] + Text(u"!")
                                     : NumberCells[random() % std::size(NumberCells)];
            model.setCell(r, int(c), ToQString(text));
            // Both lists are in the same order here, so r names the same row in each.
            expected[std::size_t(r)][c] = text;
        }
    }
}

// The rows hold no expected result: the reference decides for each title. The texts cover case
// folding beyond plain letters, the two wildcards and the bold marks.
void TitlesModelTest::searchMatchesThePlainRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one letter") << QStringLiteral("w");
    QTest::newRow("capitals") << QStringLiteral("FREE");
    QTest::newRow("leading blank") << QStringLiteral(" way");
    QTest::newRow("question mark") << QStringLiteral("a?c");
    QTest::newRow("inner star") << QStringLiteral("f*e");
    QTest::newRow("only stars") << QStringLiteral("**");
    QTest::newRow("k matches the Kelvin sign") << QStringLiteral("kel");
    QTest::newRow("Kelvin sign pattern") << QStringLiteral("\u212a");
    QTest::newRow("long s") << QStringLiteral("su");
    QTest::newRow("accented capital") << QStringLiteral("\u00c9T");
    QTest::newRow("sharp s") << QStringLiteral("\u00df");
    QTest::newRow("mark-up is not searched") << QStringLiteral("<b>");
    QTest::newRow("a bracket") << QStringLiteral("<b");
    QTest::newRow("emoji") << QStringLiteral("\U0001F600");
    QTest::newRow("no match") << QStringLiteral("qqq");
}

// Three ways to search must agree with the reference on each title: the grid's filter, the search
// on text and the search on compact bytes.
void TitlesModelTest::searchMatchesThePlainRule()
{
    QFETCH(QString, text);
    // The grid gets the bare text, while the search and the reference need the stars around it:
    // way becomes *way*, found anywhere in a title.
    const QString pattern = QStringLiteral("*") + text + QStringLiteral("*");
    std::mt19937 random(8);
    const std::vector<TitleRow> rows = RandomRows(random, 400);
    TitlesGrid grid;
    std::vector<TitlesModelRow> modelRows;
    for (const TitleRow &cells : rows)
        modelRows.push_back({cells, {}, {}});
    grid.titlesModel()->appendRows(std::move(modelRows));
    grid.SetSearchText(text);
    QStringList expected, shown;
    const TitleSearch search(pattern);
    for (const TitleRow &row : rows) {
        const bool match = reference::TitleMatches(pattern, row[1]);
        if (match)
            expected << ToQString(row[0]);
        // The search's own entry points give the same answers.
        QCOMPARE(search.matches(row[1]), match);
        // A new string for each row, because the call below appends to what is there.
        std::string bytes;
        AppendCompactText(bytes, row[1]);
        QCOMPARE(search.matchesUtf8(bytes), match);
    }
    // Row 0 is the heading, so with no match the loop does not run and both lists are empty.
    for (int r = 1; r < grid.RowCount(); ++r)
        shown << grid.Cells(0, r);
    QCOMPARE(shown, expected);
}

void TitlesModelTest::wholeColumnSelectionOutlivesSortAndSearch()
{
    std::mt19937 random(4);
    TitlesGrid grid;
    std::vector<TitlesModelRow> modelRows;
    for (const TitleRow &cells : RandomRows(random, 300))
        modelRows.push_back({cells, {}, {}});
    grid.titlesModel()->appendRows(std::move(modelRows));
    grid.selectColumn(8);
    // The count rules out further cells: in a table of 300 rows exactly 300 indexes may be
    // selected, and under a filter just as many as rows are shown.
    const auto wholeColumn = [&grid](int column) {
        return grid.selectionModel()->isColumnSelected(column, {}) &&
               grid.selectionModel()->selectedIndexes().size() == grid.RowCount() - 1;
    };
    QVERIFY(wholeColumn(8));
    // Emitting the header's signal sorts as a click would, without needing a visible window.
    emit grid.horizontalHeader()->sectionClicked(8);
    QVERIFY(wholeColumn(8));
    grid.SetSearchText(QStringLiteral("free"));
    // Makes sure the filter really took rows out, as the next check would otherwise prove nothing.
    QVERIFY(grid.RowCount() - 1 < 300);
    QVERIFY(wholeColumn(8));
    grid.SetSearchText(QString());
    QVERIFY(wholeColumn(8));
    // A selection of a few cells follows its rows through a sort.
    grid.SelectRows(2, 2);
    // The first column holds a text that differs for each row, so it shows whether the same row is
    // still selected after it has moved.
    const QString selectedRow = grid.Cells(0, 2);
    emit grid.horizontalHeader()->sectionClicked(1);
    const auto [first, last] = grid.SelectedRows();
    QCOMPARE(first, last);
    QCOMPARE(grid.Cells(0, first), selectedRow);
}

// The arrow claims that the rows are sorted, so a change that may break the order has to hide it.
void TitlesModelTest::sortArrowGoesWhenRowsChange()
{
    TitlesGrid grid;
    QHeaderView *heading = grid.horizontalHeader();
    const auto addTitle = [&grid](const char *title) {
        TitlesModelRow row;
        row.cells[0] = u"<Z></Z>";
        row.cells[1] = ToText(QString::fromLatin1(title));
        row.cells[8] = u"50.00";
        grid.titlesModel()->appendRows({row});
    };
    addTitle("b");
    addTitle("a");
    struct Change {
        const char *name;
        std::function<void()> apply;
    } changes[] = {
        {"an appended row", [&] { addTitle("0 first"); }},
        {"an edited title", [&] { grid.titlesModel()->setCell(0, TitleColumn, QStringLiteral("zz")); }},
    };
    for (const Change &change : changes) {
        // In the second pass this click follows an ascending sort of the same column and turns it
        // round. The ascending order checked at the end then shows that the change made the grid
        // forget its last direction.
        emit heading->sectionClicked(1);
        QVERIFY2(heading->isSortIndicatorShown(), change.name);
        change.apply();
        QVERIFY2(!heading->isSortIndicatorShown(), change.name);
        // The next click sorts ascending again.
        emit heading->sectionClicked(1);
        QCOMPARE(heading->sortIndicatorOrder(), Qt::AscendingOrder);
    }
    // A colour alone keeps the order, and the arrow.
    grid.titlesModel()->setFill(0, 2, qRgb(1, 2, 3));
    QVERIFY(heading->isSortIndicatorShown());
}

QTEST_MAIN(TitlesModelTest)
#include "TitlesModelTest.moc"
