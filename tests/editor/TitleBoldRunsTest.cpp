/*
 * Checks how a title is cut into bold and plain runs. Each case gives a title and a
 * comma-separated list of found words, and the returned runs are flattened into one bracketed
 * string, so a single comparison covers text, order and boldness. The plain text comes back in
 * lower case, trimmed and with one closing space.
 */
#include "editor/TitleBoldRuns.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

// The runs written as text with bold parts in [brackets].
Text Shown(const std::vector<BoldRun> &runs)
{
    Text out;
    for (const BoldRun &run : runs)
        out += run.bold ? u"[" + run.text + u"]" : run.text;
    return out;
}

TEST(TitleBoldRuns, FoundWordsBoldInLowerCaseTitle)
{
    struct Case {
        const char *name;
        TextView title;
        TextView found;
        TextView shown;
    } const cases[] = {
        {"lower-cased, closing space", u"  Win A Holiday ", u"win", u"[win] a holiday "},
        {"inside longer words too", u"Win the window", u"win", u"[win] the [win]dow "},
        {"nothing found", u"Quiet Title", u"", u"quiet title "},
        {"entries in list order", u"free trial now", u"now,free", u"[free] trial [now] "},
        {"a later entry does not match across a bold mark", u"free trial", u"free,free trial", u"[free] trial "},
        {"inner mark ends the bold", u"free trial", u"free trial,free", u"[free] trial "},
        {"entry as listed replaces the text", u"WIN big", u"Win", u"[Win] big "},
        {"mark-up look-alikes stay literal", u"a \\b {x} <b>b</b>", u"b", u"a \\[b] {x} <[b]>[b]</[b]> "},
        {"empty entries skipped", u"go now", u",now,", u"go [now] "},
        {"empty title", u"", u"now", u" "},
    };
    for (const Case &c : cases) {
        const std::vector<BoldRun> runs = TitleBoldRuns(c.title, c.found);
        EXPECT_EQ(Shown(runs), c.shown) << c.name;
        // back() needs at least one run. Even the empty title gives one, the plain run that holds
        // its closing space.
        EXPECT_FALSE(runs.back().bold) << c.name;
    }
}

} // namespace
} // namespace quillora
