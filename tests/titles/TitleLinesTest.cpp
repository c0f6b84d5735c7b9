/*
 * Tests helpers that treat a text as a list of titles, one a line: counting and splitting, pasting
 * one text after another, and merging offered lines into a text. Counting, splitting and merging
 * all pass over blank lines.
 */
#include "titles/TitleLines.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

Text AsciiFold(TextView s)
{
    return AsciiLower(s);
}

TEST(TitleLines, CountsNonBlankLinesOfEveryBreak)
{
    struct Case {
        const char *name;
        Text text;
        std::size_t count;
    };
    const Case cases[] = {
        {"empty", u"", 0},
        {"blank lines between", u"one\n\ntwo\r\n   \r\nthree", 3},
        {"cr only breaks", u"a\rb\rc\r", 3},
        {"blanks and tabs only", u" \t\n \r\n", 0},
        {"trailing break", u"a\n", 1},
    };
    // Count and split must agree: "one\n\ntwo\r\n   \r\nthree" breaks into five lines, two of them
    // blank, which leaves 3.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountTitleLines(c.text), c.count);
        EXPECT_EQ(TitleLinesOf(c.text).size(), c.count);
    }
    EXPECT_EQ(TitleLinesOf(u"  a  \n\n b"), (std::vector<Text>{u"a", u"b"}));
}

TEST(TitleLines, PasteTrimsBothSidesAndJoinsWithOneBreak)
{
    struct Case {
        const char *name;
        Text text;
        Text pasted;
        Text result;
    };
    // Only outer blanks and breaks go: the \r\n inside "x\r\ny" stays. The joining break is a
    // single \n, and none is added when either side is empty.
    const Case cases[] = {
        {"into empty", u"", u"  x\r\ny  \r\n", u"x\r\ny"},
        {"after a line", u"A", u"B", u"A\nB"},
        {"blank text around", u"\n A \n\n", u"\n\nB\n", u"A\nB"},
        {"empty clipboard", u"\n A\n", u"", u"A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PasteTitleText(c.text, c.pasted), c.result);
    }
}

TEST(TitleLines, MergeAddsLinesNotThereIgnoringCase)
{
    TitleLineMerge merge(u"more ideas", AsciiFold);
    // "best tips" matches the line just added once folded, "  More ideas " matches the starting
    // text once trimmed and folded, and the last two are blank, so the count is 1.
    for (TextView line : {u"Best Tips", u"best tips", u"  More ideas ", u"", u"  "})
        merge.Offer(line);
    EXPECT_EQ(merge.Result(), u"more ideas\nBest Tips");
    EXPECT_EQ(merge.AddedCount(), 1u);

    TitleLineMerge intoEmpty(u"", AsciiFold);
    intoEmpty.Offer(u"a");
    intoEmpty.Offer(u"b");
    EXPECT_EQ(intoEmpty.Result(), u"a\nb");

    TitleLineMerge afterBreak(u"x\n", AsciiFold); // a text ending in a break gets no blank line
    afterBreak.Offer(u"y");
    EXPECT_EQ(afterBreak.Result(), u"x\ny");
}

} // namespace
} // namespace quillora
