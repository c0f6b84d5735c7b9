/*
 * Builds the list of titles a run scores and carries it through the scorers one item at a time.
 * Three factories clean the raw text of their source and set the flags that RunWorkList later
 * branches on. The loop reads the items by position and reports through optional hooks. For dialog
 * input the list also keeps the lines still to do, which the loop shortens as titles are done, so
 * after a stop or an exception the caller's list still tells what is left.
 */
#include "analysis/AnalysisWorkList.h"

#include "common/TextRoutines.h"

#include <algorithm>

namespace quillora {
namespace {

constexpr TextView BoldOpen = u"<b>";
constexpr TextView BoldClose = u"</b>";

// s without any "<b>" or "</b>" (exactly these, as the program writes them).
Text WithoutBoldMarks(TextView s)
{
    Text out;
    out.reserve(s.size());
    // One pass over s, and the output is not scanned again: "<<b>b>" loses its inner mark and
    // comes out as "<b>".
    for (std::size_t i = 0; i < s.size();) {
        const TextView rest = s.substr(i);
        if (rest.starts_with(BoldOpen)) {
            i += BoldOpen.size();
        } else if (rest.starts_with(BoldClose)) {
            i += BoldClose.size();
        } else {
            out.push_back(s[i]);
            ++i;
        }
    }
    return out;
}

bool SameIgnoringCase(TextView a, TextView b)
{
    return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return UnicodeUpperChar(x) == UnicodeUpperChar(y); });
}

} // namespace

Text OneLineTitle(TextView s)
{
    Text out;
    out.reserve(s.size());
    bool inBreak = false;
    // inBreak holds whether the previous character was a break, so "a\r\n\nb" gives "a b", with
    // one space for three breaks.
    for (const char16_t c : s) {
        const bool lineBreak = c == u'\r' || c == u'\n';
        if (lineBreak && !inBreak)
            out.push_back(u' ');
        else if (!lineBreak)
            out.push_back(c);
        inBreak = lineBreak;
    }
    return out;
}

Text RescoredTitle(TextView titleCell, TextView analysedTitle)
{
    Text title = Trim(WithoutBoldMarks(titleCell));
    // The bolding lower-cases A-Z only, so that is the only case difference an unchanged row shows.
    if (!analysedTitle.empty() && AsciiLower(title) == AsciiLower(Trim(WithoutBoldMarks(analysedTitle))))
        return Text(analysedTitle);
    return title;
}

AnalysisWorkList AnalysisWorkList::FromTitleBox(TextView text)
{
    AnalysisWorkList list;
    // Trimmed after the joining, so that the spaces made from leading or trailing breaks go too.
    Text title = Trim(OneLineTitle(text));
    if (!title.empty())
        list.items_.push_back({std::move(title), -1});
    return list;
}

AnalysisWorkList AnalysisWorkList::FromDialogLines(const std::vector<Text> &lines)
{
    AnalysisWorkList list;
    list.fromDialog_ = true;
    for (const Text &line : lines) {
        const TextView title = TrimView(line);
        if (!title.empty()) {
            list.items_.push_back({Text(title), -1});
            list.remainder_.emplace_back(title);
        }
    }
    return list;
}

AnalysisWorkList AnalysisWorkList::ForRows(const std::vector<RowToRescore> &rows)
{
    AnalysisWorkList list;
    // Sends RunWorkList to the rowStarted test instead of the duplicate test. Rows with an empty
    // title are kept as items here.
    list.newTitles_ = false;
    list.items_.reserve(rows.size());
    for (const RowToRescore &r : rows)
        list.items_.push_back({RescoredTitle(r.titleCell, r.analysedTitle), r.row});
    return list;
}

bool AnalysisWorkList::takeFromRemainder(TextView title)
{
    // Lines before remainderStart_ count as taken though still stored, which spares shifting the
    // vector for each title. With A, B, C left, taking B erases it; taking A then only moves the
    // start to 1. One call takes one line, so a title entered twice needs two.
    for (std::size_t k = remainderStart_; k < remainder_.size(); ++k) {
        if (!SameIgnoringCase(remainder_[k], title))
            continue;
        // Titles are taken in order, so the match is nearly always the first line left.
        if (k == remainderStart_)
            ++remainderStart_;
        else
            remainder_.erase(remainder_.begin() + std::ptrdiff_t(k));
        return true;
    }
    return false;
}

std::vector<Text> AnalysisWorkList::remainder() const
{
    return {remainder_.begin() + std::ptrdiff_t(remainderStart_), remainder_.end()};
}

RunOutcome RunWorkList(AnalysisWorkList &list, const ScorerFiles &files, const RunHooks &hooks)
{
    const auto stopAsked = [&hooks] { return hooks.stopRequested && hooks.stopRequested(); };
    const AfterScorerHook afterScorer = [&](ScorerStep step) {
        if (stopAsked())
            return false;
        if (hooks.afterScorer)
            hooks.afterScorer(step);
        return true;
    };
    RunOutcome outcome;
    const std::size_t n = list.size();
    for (std::size_t i = 1; i <= n; ++i) {
        if (stopAsked()) {
            outcome.stopped = true;
            break;
        }
        if (hooks.itemStarted)
            hooks.itemStarted(i, n);
        // The reference stays valid through the loop body: takeFromRemainder changes the
        // remainder, not the items.
        const RunItem &item = list.items()[i - 1];
        bool skip = false;
        if (list.newTitles()) {
            skip = hooks.tableHolds && hooks.tableHolds(item.title);
            if (skip && hooks.duplicateSkipped)
                hooks.duplicateSkipped(item.title);
        } else {
            // Without a rowStarted hook the row is scored.
            skip = hooks.rowStarted && !hooks.rowStarted(item);
        }
        if (!skip) {
            std::optional<TitleAnalysis> analysis = AnalyzeTitle(item.title, files, afterScorer);
            if (!analysis) {
                outcome.stopped = true;
                break;
            }
            if (hooks.writeRow)
                hooks.writeRow(item, std::move(*analysis));
        }
        // A dialog line leaves the remainder only once its title is in the table (written or
        // found there): a title stopped part-way, or whose scorer failed, stays in the dialog.
        if (list.fromDialog() && list.takeFromRemainder(item.title) && hooks.remainderChanged)
            hooks.remainderChanged();
        // Skipped items count too, while a stop during item 3 leaves this at 2.
        outcome.finished = i;
        if (hooks.itemFinished)
            hooks.itemFinished(i);
    }
    return outcome;
}

} // namespace quillora
