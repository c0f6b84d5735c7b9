/*
 * Tests the title table's column lookup by heading, its reading of cells outside the row, and the
 * headings and widths of a new table.
 */
#include "titles/TitleTable.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(TitleTable, GetColIndexTrimsAndIgnoresCase)
{
    const TitleTable t;
    struct Case {
        Text wanted;
        int expected;
    };
    // The whole heading must match, so "Score" does not find "Overall Score". The empty text finds
    // column 0, whose heading is empty.
    const Case cases[] = {
        {u" overall score ", 8}, {u"TITLE", 1}, {u"Score", -1}, {u"", 0}, {u"Num Words", 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetColIndex(t, c.wanted), c.expected) << std::string(c.wanted.begin(), c.wanted.end());
    EXPECT_EQ(CellAt(t.heading, -1), u"");
    EXPECT_EQ(CellAt(t.heading, 9), u"");
}

TEST(TitleTable, EmptyTableHasDefaultHeadingsAndWidths)
{
    const TitleTable t;
    EXPECT_TRUE(t.rows.empty());
    EXPECT_EQ(t.heading[0], u"");
    EXPECT_EQ(t.heading[8], u"Overall Score");
    EXPECT_EQ(t.colWidths, (ColumnWidths{0, 160, 82, 82, 82, 82, 82, 82, 82}));
}

} // namespace
} // namespace quillora
