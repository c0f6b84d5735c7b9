/*
 * Pins down the text helpers by small examples: removing and replacing substrings without regard
 * to letter case, finding a last position, and grouping digits with commas. A second test runs
 * deletesub on texts of up to a million characters, where searching again from the start after
 * each removal would take far too long.
 */
#include "common/TextRoutines.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(TextRoutines, Examples)
{
    EXPECT_EQ(deletesub(u"?", u"What?"), u"What");
    EXPECT_EQ(deletesub(u"AB", u"xaby"), u"xy");
    // Removing the inner "ab" brings the outer a and b together, and that new match goes too.
    EXPECT_EQ(deletesub(u"ab", u"aabb"), u"");
    EXPECT_EQ(deletesub(u"", u"abc"), u"abc");
    // Positions count from 1, so the comma at index 3 gives 4 and 0 is free to mean not found.
    EXPECT_EQ(LastPos(u",", u"a,b,c"), 4u);
    EXPECT_EQ(LastPos(u",", u"abc"), 0u);
    EXPECT_EQ(LastPos(u"", u"abc"), 3u);
    EXPECT_EQ(LastPos(u"bcd", u"abc"), 0u);
    EXPECT_EQ(InsertNumberCommas(u"100"), u"100");
    EXPECT_EQ(InsertNumberCommas(u"1,2"), u"1,2");
    EXPECT_EQ(InsertNumberCommas(u"12345"), u"12,345");
    EXPECT_EQ(InsertNumberCommas(u"1234567"), u"1,234,567");
    EXPECT_EQ(InsertNumberCommas(u"1000"), u"1,000");
    EXPECT_EQ(InsertNumberCommas(u"999,999"), u"999,999");
    EXPECT_EQ(InsertNumberCommas(u"-1234"), u"-1,234");
    EXPECT_EQ(InsertNumberCommas(u"-123456"), u"-,123,456"); // a sign is grouped like a digit
    EXPECT_EQ(myReplace(u"Free FREE free", u"free", u"<b>free</b>"), u"<b>free</b> <b>free</b> <b>free</b>");
    EXPECT_EQ(myReplace(u"ready_to_hand", u"_", u" "), u"ready to hand");
    // The inserted "a" is not searched again together with the last one, otherwise the result
    // would be "a".
    EXPECT_EQ(myReplace(u"aaa", u"aa", u"a"), u"aa");
    EXPECT_EQ(myReplace(u"CAF\u00C9 caf\u00E9", u"caf\u00E9", u"x"), u"x x");
    EXPECT_EQ(myReplace(u"abc", u"", u"x"), u"abc");
}

TEST(TextRoutines, LongDeletesubIsLinear)
{
    // Each removal joins the halves around it into the next occurrence.
    Text s(500000, u'a');
    s += Text(500000, u'b');
    EXPECT_EQ(deletesub(u"ab", s), u"");
    Text t;
    for (int k = 0; k < 200000; ++k)
        t += u"aXa";
    EXPECT_EQ(deletesub(u"xa", t).size(), 200000u);
}

} // namespace
} // namespace quillora
