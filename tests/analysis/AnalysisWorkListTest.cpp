/*
 * Checks how titles from the title box, the table and a dialog become a work list, and how
 * RunWorkList carries such a list through the scorers. The first four tests look at the titles and
 * lists alone: bold marks, line breaks, blank lines and the remainder still to be done. The last
 * two run the scorers on small test files, with RunHooks lambdas playing the table and the dialog
 * and recording what the run reports.
 */
#include "analysis/AnalysisWorkList.h"

#include "analysis/LexiconTestFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quillora {
namespace {

// Cuts each code to one byte. That is exact for ASCII and enough to compare the accented cases,
// but codes that differ by a multiple of 256 would look equal.
std::string Narrow(TextView t)
{
    return std::string(t.begin(), t.end());
}

std::vector<std::string> Narrow(const std::vector<Text> &lines)
{
    std::vector<std::string> out;
    for (const Text &line : lines)
        out.push_back(Narrow(line));
    return out;
}

// Scorer files with a power list of just two words, win and free. The folder is a member so that
// it lives as long as the files set up from it.
class ScorerFolder {
public:
    ScorerFolder()
    {
        files.powerWordsFile = folder_.write("PowerWordsData.txt", "win\r\nfree\r\n");
        files.sentiment = test::CarriedLexiconFiles();
    }
    ScorerFiles files;

private:
    test::LexiconFolder folder_;
};

// The analysed title is returned when the cell, its bold marks aside, equals it but for A-Z letter
// case. So the marked-up "win a free trip" comes back as "Win A Free Trip", while "win a cheap
// trip" stays as edited. In the last case the accented letters differ in case, which is not
// ignored, so the cell wins.
TEST(AnalysisWorkList, RescoredTitleDropsOnlyTheBoldMarks)
{
    struct Case {
        const char *name;
        TextView cell;
        // Empty where the cell alone decides the result.
        TextView analysed;
        TextView expected;
    } cases[] = {
        {"text without marks is kept", u"Learn C++ <vector> & more", u"", u"Learn C++ <vector> & more"},
        {"bold marks dropped, then trimmed", u" <b>win</b> a <b>free</b> trip ", u"", u"win a free trip"},
        {"other tags and capital bold stay", u"<i>x</i> <B>y</B> &amp;", u"", u"<i>x</i> <B>y</B> &amp;"},
        {"the analysed title brings its letter case back", u"<b>win</b> a <b>free</b> trip", u"Win A Free Trip",
         u"Win A Free Trip"},
        {"bold the user typed survives through the analysed title", u"a <b><b>bold</b></b> <b>win</b>",
         u"a <b>bold</b> Win", u"a <b>bold</b> Win"},
        {"an edited cell is not the analysed title", u"win a cheap trip", u"Win A Free Trip", u"win a cheap trip"},
        {"only A-Z letter case is ignored", u"\u00c9T\u00c9 <b>free</b>", u"\u00e9t\u00e9 free", u"\u00c9T\u00c9 free"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Narrow(RescoredTitle(c.cell, c.analysed)), Narrow(c.expected)) << c.name;
}

TEST(AnalysisWorkList, ATitleIsOneLine)
{
    // A run of breaks gives one space, however long it is. The break at the end also leaves a
    // space, since OneLineTitle does not trim; FromTitleBox does, as the next check shows.
    EXPECT_EQ(Narrow(OneLineTitle(u"one\r\ntwo\nthree\r\r\n\nfour\r")), "one two three four ");
    EXPECT_EQ(Narrow(AnalysisWorkList::FromTitleBox(u"\r\nfirst line\r\nsecond\r\n").items()[0].title),
              "first line second");
}

TEST(AnalysisWorkList, ListsByEntryPoint)
{
    // A blank title box gives no item at all, whereas ForRows below keeps an item for a row with
    // an empty title, so the items still match the rows asked for.
    EXPECT_TRUE(AnalysisWorkList::FromTitleBox(u" \t ").empty());
    const AnalysisWorkList box = AnalysisWorkList::FromTitleBox(u"  one title \r\n");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(Narrow(box.items()[0].title), "one title");
    EXPECT_TRUE(box.newTitles());
    EXPECT_FALSE(box.fromDialog());

    const AnalysisWorkList rows = AnalysisWorkList::ForRows({{4, u"  <b>free</b> tips ", u""}, {0, u"", u""}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows.newTitles());
    EXPECT_EQ(rows.items()[0].row, 4);
    EXPECT_EQ(Narrow(rows.items()[0].title), "free tips");
    EXPECT_EQ(Narrow(rows.items()[1].title), "");
}

TEST(AnalysisWorkList, DialogLinesAndTheirRemainder)
{
    // Blank lines are dropped, but lines that differ only in letter case are both kept: duplicates
    // are a matter for the run, not for the list.
    AnalysisWorkList list = AnalysisWorkList::FromDialogLines({u" alpha ", u"", u"  \t", u"Beta", u"beta", u"gamma"});
    ASSERT_TRUE(list.fromDialog());
    std::vector<Text> titles;
    for (const RunItem &item : list.items())
        titles.push_back(item.title);
    EXPECT_EQ(Narrow(titles), (std::vector<std::string>{"alpha", "Beta", "beta", "gamma"}));
    EXPECT_EQ(Narrow(list.remainder()), Narrow(titles));
    EXPECT_TRUE(list.takeFromRemainder(u"alpha"));
    // Letter case is ignored: the first equal line goes.
    EXPECT_TRUE(list.takeFromRemainder(u"beta"));
    EXPECT_EQ(Narrow(list.remainder()), (std::vector<std::string>{"beta", "gamma"}));
    EXPECT_TRUE(list.takeFromRemainder(u"GAMMA"));
    // A line that is not there is reported as false and leaves the remainder as it was.
    EXPECT_FALSE(list.takeFromRemainder(u"delta"));
    EXPECT_EQ(Narrow(list.remainder()), (std::vector<std::string>{"beta"}));
}

struct Recorder {
    std::vector<std::string> written;
    std::vector<std::string> skipped;
    std::vector<std::string> events;
    RunHooks hooks;
};

TEST(AnalysisWorkList, RunStopsWhereAskedAndLeavesTheTitleInHandInTheRemainder)
{
    const ScorerFolder folder;
    // Calls 1 to 4 belong to the first item, so call 6 is the second test of the second item: one
    // title is finished and "two" stays in the remainder. Call 12 follows the last scorer of the
    // third item, and even then its row is not written. Calls count from 1, so 0 never matches.
    struct Case {
        const char *name;
        int stopAtCall; // the stop test that answers yes, counted from 1
        std::size_t finished;
        std::size_t written;
        bool stopped;
    } cases[] = {
        {"before the first item", 1, 0, 0, true},
        {"after the power scorer of the second item", 6, 1, 1, true},
        {"after the sentiment scorer of the third item", 12, 2, 2, true},
        {"never", 0, 3, 3, false},
    };
    for (const Case &c : cases) {
        AnalysisWorkList list = AnalysisWorkList::FromDialogLines({u"one", u"two", u"three"});
        int calls = 0;
        std::size_t written = 0;
        std::vector<std::string> table;
        RunHooks hooks;
        // Four stop tests per item: before it and after each of its three scorers.
        hooks.stopRequested = [&] { return ++calls == c.stopAtCall; };
        hooks.writeRow = [&](const RunItem &item, TitleAnalysis &&) {
            ++written;
            table.push_back(Narrow(item.title));
        };
        // The run takes each finished title out of the list's remainder, so the same list is read
        // again below.
        const RunOutcome outcome = RunWorkList(list, folder.files, hooks);
        EXPECT_EQ(outcome.finished, c.finished) << c.name;
        EXPECT_EQ(outcome.stopped, c.stopped) << c.name;
        EXPECT_EQ(written, c.written) << c.name;
        // Table and remainder together hold every line once, in order.
        for (const std::string &line : Narrow(list.remainder()))
            table.push_back(line);
        EXPECT_EQ(table, (std::vector<std::string>{"one", "two", "three"})) << c.name;
    }
}

TEST(AnalysisWorkList, RunWritesWhatAnalyzeTitleGivesAndSkipsDuplicatesAndMissingRows)
{
    const ScorerFolder folder;
    // Compares whole texts exactly, so letter case and bold marks both make a title a different
    // one.
    std::set<Text> table{u"already here"};
    std::vector<Text> skipped, dialogLeft;
    std::vector<TitleAnalysis> rows;
    std::vector<ScorerStep> steps;
    AnalysisWorkList list = AnalysisWorkList::FromDialogLines(
        {u"Win A Free Trip", u"already here", u"win a free trip", u"Win A Free Trip"});
    RunHooks hooks;
    hooks.tableHolds = [&](TextView title) { return table.contains(Text(title)); };
    hooks.duplicateSkipped = [&](TextView title) { skipped.emplace_back(title); };
    hooks.afterScorer = [&](ScorerStep step) { steps.push_back(step); };
    hooks.remainderChanged = [&] { dialogLeft = list.remainder(); };
    hooks.writeRow = [&](const RunItem &item, TitleAnalysis &&a) {
        // Lines from a dialog belong to no table row yet and carry -1.
        EXPECT_EQ(item.row, -1);
        // Stores the title cell as the scorers left it, the way a table would, so later lines are
        // compared with marked-up text.
        table.insert(a.cells[1]);
        rows.push_back(std::move(a));
    };
    const RunOutcome outcome = RunWorkList(list, folder.files, hooks);
    // The skipped duplicate counts as finished too: three scored titles and one skipped make 4.
    EXPECT_EQ(outcome.finished, 4u);
    EXPECT_FALSE(outcome.stopped);
    // The second "win a free trip" meets the stored, marked-up cell of the first; the typed
    // "Win A Free Trip" differs from it and is scored again.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Narrow(skipped), (std::vector<std::string>{"already here"}));
    // The skipped line has left the remainder as well, or it would still be listed in the dialog.
    EXPECT_TRUE(dialogLeft.empty());
    // Three scored titles with three scorers each; the skipped one reaches none.
    EXPECT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[0], ScorerStep::Power);
    EXPECT_EQ(steps[2], ScorerStep::Sentiment);
    EXPECT_EQ(rows[0].cells, AnalyzeTitle(u"Win A Free Trip", folder.files).cells);

    AnalysisWorkList again = AnalysisWorkList::ForRows({{0, u"gone row", u""}, {1, u"<b>free</b> row", u""}});
    std::vector<int> targets;
    RunHooks rowHooks;
    // Answers false for row 0, as if it had been deleted meanwhile. That row is not written but
    // still counts as finished, so the run reports 2 and only row 1 is a target.
    rowHooks.rowStarted = [](const RunItem &item) { return item.row == 1; };
    rowHooks.tableHolds = [](TextView) { return true; }; // never asked for table rows
    rowHooks.writeRow = [&](const RunItem &item, TitleAnalysis &&) { targets.push_back(item.row); };
    EXPECT_EQ(RunWorkList(again, folder.files, rowHooks).finished, 2u);
    EXPECT_EQ(targets, std::vector<int>{1});
}

} // namespace
} // namespace quillora
