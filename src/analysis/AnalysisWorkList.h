#pragma once
// The work of an analysis run: the titles it scores (new titles from the title box or the
// multiple-input dialog, or table rows scored again), the text a row is scored again with, the
// skip of titles the table already holds, what is left of the dialog's lines, and the loop that
// scores each item through AnalyzeTitle.

#include "analysis/TitleAnalysis.h"
#include "common/Text.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace quillora {

// A table row offered for analysis again.
struct RowToRescore {
    int row = 0;            // the data row (0-based) the result goes back to
    TextView titleCell;     // its title cell as stored, mark-up included
    TextView analysedTitle; // the title it was last scored with; empty when unknown
};

struct RunItem {
    Text title;   // the text the scorers see
    int row = -1; // the data row (0-based) the result goes back to; -1 for a new row
};

// The text a row is scored again with: its title cell without the program's own bold marks
// ("<b>" and "</b>"), trimmed; nothing else the user typed is touched. When that equals the title
// the row was last scored with (bold marks dropped, letter case ignored), that title itself, so an
// unchanged row repeats its first result.
Text RescoredTitle(TextView titleCell, TextView analysedTitle);

// s as one line: every run of line breaks (CR, LF) becomes one space. A title never holds a line
// break, whichever way it was entered.
Text OneLineTitle(TextView s);

class AnalysisWorkList {
public:
    // One new title: the title box's text as one line, trimmed; an empty list when nothing is left.
    static AnalysisWorkList FromTitleBox(TextView text);
    // New titles from the multiple-input dialog: each line trimmed, lines left empty skipped, in
    // order. The list is also the dialog's first remainder.
    static AnalysisWorkList FromDialogLines(const std::vector<Text> &lines);
    // Table rows scored again, in the order given.
    static AnalysisWorkList ForRows(const std::vector<RowToRescore> &rows);

    const std::vector<RunItem> &items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // True when the items are new titles (not table rows).
    bool newTitles() const { return newTitles_; }
    bool fromDialog() const { return fromDialog_; }

    // Removes from the dialog remainder its first line equal to title, letter case ignored.
    // Returns true when the remainder changed.
    bool takeFromRemainder(TextView title);
    // The dialog lines not yet taken, in order.
    std::vector<Text> remainder() const;

private:
    std::vector<RunItem> items_;
    bool newTitles_ = true;
    bool fromDialog_ = false;
    std::vector<Text> remainder_;
    std::size_t remainderStart_ = 0;
};

// What the loop asks of its caller and tells it; every member may be left empty.
struct RunHooks {
    // True when the user asked to stop; asked before each item and after each scorer.
    std::function<bool()> stopRequested;
    // Item i (1-based) of n is about to be processed.
    std::function<void(std::size_t i, std::size_t n)> itemStarted;
    // The dialog remainder changed.
    std::function<void()> remainderChanged;
    // True when the table holds a row whose title cell equals title exactly: a new title is then
    // skipped.
    std::function<bool(TextView title)> tableHolds;
    std::function<void(TextView title)> duplicateSkipped;
    // A table row is about to be scored again; false when the row no longer exists (skipped).
    std::function<bool(const RunItem &item)> rowStarted;
    // After each scorer of an item, when no stop was asked for.
    std::function<void(ScorerStep step)> afterScorer;
    // The item's row is ready to be written.
    std::function<void(const RunItem &item, TitleAnalysis &&analysis)> writeRow;
    // Item i (1-based) is finished, written or skipped.
    std::function<void(std::size_t i)> itemFinished;
};

struct RunOutcome {
    std::size_t finished = 0; // items finished before the loop ended
    bool stopped = false;     // ended by a stop request
};

// Processes the items in order: the stop test, the duplicate skip (new titles only), the scorers
// with the stop test after each, the row, and the dialog remainder. The item being scored when a
// stop is asked for is not written and stays in the remainder, so every dialog line ends either in
// the table or in the remainder. Throws QuilloraError from a scorer; items finished stay.
RunOutcome RunWorkList(AnalysisWorkList &list, const ScorerFiles &files, const RunHooks &hooks);

} // namespace quillora
