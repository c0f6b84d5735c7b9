/*
 * Pins down the two built-in power-word lists: the reset list from PowerWordsMemo and the
 * first-start list from DefaultPowerWordsMemo. The reset list is checked by size, uniqueness and
 * chosen neighbours. The first-start list is then rebuilt from it with the two sets below, one
 * naming the entries to leave out and one those to double, and compared entry by entry. A change
 * to either list therefore has to be matched in the sets and in the counts written into the tests.
 */
#include "powerwords/BuiltInPowerWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace quillora;

namespace {

// The entries the first-start list leaves out: the digits and the number words.
const std::set<TextView> kAbsentFromFirstStart = {
    u"0",
    u"1",
    u"2",
    u"3",
    u"4",
    u"5",
    u"6",
    u"7",
    u"8",
    u"9",
    u"abandonabandon",
    u"abandonabandonabandon",
    u"eight",
    u"eighteen",
    u"eighty",
    u"eleven",
    u"fifteen",
    u"fifty",
    u"five",
    u"forty",
    u"four",
    u"fourteen",
    u"hundred",
    u"million",
    u"nine",
    u"nineteen",
    u"ninety",
    u"one",
    u"quadrillion",
    u"seven",
    u"seventeen",
    u"seventy",
    u"six",
    u"sixteen",
    u"sixty",
    u"ten",
    u"thirteen",
    u"thirty",
    u"thousand",
    u"three",
    u"trillion",
    u"twelve",
    u"twenty",
    u"two",
    u"zero",
};

// The entries the first-start list holds twice.
const std::set<TextView> kDoubledInFirstStart = {
    u"alert famous",  u"amazing",      u"announcing",
    u"astonishing",   u"attractive",   u"bargain",
    u"better",        u"big",          u"bottom line",
    u"breakthrough",  u"challenge",    u"colossal",
    u"compare",       u"competitive",  u"complete",
    u"compromise",    u"confidential", u"crammed",
    u"delivered",     u"destiny",      u"discount",
    u"download",      u"easily",       u"easy",
    u"edge",          u"emerging",     u"excellent",
    u"expert",        u"fascinating",  u"fortune",
    u"free",          u"full",         u"genuine",
    u"gigantic",      u"growth",       u"guaranteed",
    u"helpful",       u"high tech",    u"highest",
    u"how to",        u"hurry",        u"imagination",
    u"immediately",   u"improved",     u"informative",
    u"innovative",    u"insider",      u"instructive",
    u"interesting",   u"introducing",  u"it's here",
    u"largest",       u"last chance",  u"last minute",
    u"latest",        u"launching",    u"lavishly",
    u"liberal",       u"limited",      u"magic",
    u"monumental",    u"noted",        u"outstanding",
    u"pioneering",    u"popular",      u"portfolio",
    u"practical",     u"professional", u"proven",
    u"quality",       u"refundable",   u"reliable",
    u"remarkable",    u"revealing",    u"revisited",
    u"revolutionary", u"sale",         u"sampler",
    u"secrets",       u"security",     u"selected",
    u"shrewd",        u"simple",       u"simplistic",
    u"sizable",       u"skill",        u"soar",
    u"spotlight",     u"startling",    u"strange",
    u"successful",    u"suddenly",     u"superior",
    u"sure fire",     u"surging",      u"surprise",
    u"technology",    u"tested",       u"the truth about",
    u"timely",        u"tremendous",   u"ultimate",
    u"unconditional", u"under priced", u"unlimited",
    u"unlock",        u"unusual",      u"urgent",
    u"useful",        u"valuable",     u"wanted",
    u"wealth",        u"weird",        u"zinger",
};

// Gives the position of the first copy, or -1 if there is none. The comparison is exact, with
// letter case and the kind of apostrophe counting as differences.
std::ptrdiff_t IndexOf(std::span<const TextView> list, TextView e)
{
    const auto it = std::find(list.begin(), list.end(), e);
    return it == list.end() ? -1 : it - list.begin();
}

} // namespace

TEST(BuiltInPowerWords, ResetListHasAllItsEntriesOnce)
{
    const auto memo = PowerWordsMemo();
    ASSERT_EQ(memo.size(), 1828u);
    // A set keeps one copy of each entry, so equal sizes mean that the list has no duplicates. The
    // first-start test relies on this, since it doubles entries by name.
    EXPECT_EQ(std::set<TextView>(memo.begin(), memo.end()).size(), 1828u);
    EXPECT_EQ(memo.front(), u"0");
    EXPECT_EQ(memo[1], u"1");
    EXPECT_EQ(memo[10], u"abandon");
    EXPECT_EQ(memo[memo.size() - 2], u"zero");
    EXPECT_EQ(memo.back(), u"zinger");
    for (const TextView e : memo) {
        EXPECT_GE(e.size(), 1u);
        EXPECT_LE(e.size(), 29u);
    }
}

TEST(BuiltInPowerWords, ResetListKeepsItsOddEntriesInPlace)
{
    struct Case {
        const char *name;
        TextView entry;
        TextView before;
        TextView after;
    };
    // The literals are split after \x1F because a hex escape takes in all the hex digits that
    // follow it. Unsplit, \x1Fer would be read as the single character U+01FE followed by "r".
    const Case cases[] = {
        {"unit separator for ff",
         u"a\x1F"
         u"ordable",
         u"anxious", u"apathetic"},
        {"unit separator in phrase",
         u"special o\x1F"
         u"er",
         u"special", u"special offer"},
        {"curly apostrophe", u"it\u2019s here", u"it looks like a", u"itchy"},
        {"straight apostrophe", u"it's here", u"itchy", u"ive ever seen"},
        {"curly apostrophe in long phrase", u"while it\u2019s fresh on your mind", u"when you see", u"wicked"},
        {"longest phrase", u"is what happens when", u"is the", u"isolated"},
    };
    const auto memo = PowerWordsMemo();
    for (const Case &c : cases) {
        const auto i = IndexOf(memo, c.entry);
        // The value -1 means not found and 0 would leave no entry before it. ASSERT ends the test
        // here, before i - 1 is used as an index.
        ASSERT_GE(i, 1) << c.name;
        EXPECT_EQ(memo[std::size_t(i - 1)], c.before) << c.name;
        // This needs an entry after the one looked up, so the list's last entry, "zinger", cannot
        // be used as a case.
        EXPECT_EQ(memo[std::size_t(i + 1)], c.after) << c.name;
    }
    // The normal spellings are entries as well: the forms with the unit separator stand beside
    // them and do not replace them.
    EXPECT_NE(IndexOf(memo, u"affordable"), -1);
    EXPECT_NE(IndexOf(memo, u"special offer"), -1);
}

TEST(BuiltInPowerWords, FirstStartListIsResetListLessAbsentWithDoubles)
{
    // The sizes are checked first because a set silently swallows an entry typed twice, and the
    // totals below depend on both: 1828 - 45 + 114 = 1897.
    ASSERT_EQ(kAbsentFromFirstStart.size(), 45u);
    ASSERT_EQ(kDoubledInFirstStart.size(), 114u);
    std::vector<TextView> expected;
    for (const TextView e : PowerWordsMemo()) {
        // Left-out entries are skipped before doubling is looked at. "zero" adds nothing,
        // "abandon" is added once and "amazing" twice in a row, so the reset list's order is kept.
        if (kAbsentFromFirstStart.count(e))
            continue;
        expected.push_back(e);
        if (kDoubledInFirstStart.count(e))
            expected.push_back(e);
    }
    const auto first = DefaultPowerWordsMemo();
    ASSERT_EQ(first.size(), 1897u);
    // The form of std::equal with four iterators compares the lengths too, so a list that is
    // merely a prefix of the other fails.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), expected.begin(), expected.end()));
    // The end of the list shows both rules at work: "zero", which stands before "zinger" in the
    // reset list, is gone, and "zinger" is there twice.
    EXPECT_EQ(first[first.size() - 3], u"worth");
    EXPECT_EQ(first[first.size() - 2], u"zinger");
    EXPECT_EQ(first.back(), u"zinger");
    // Doubling adds no new text, so the distinct entries are the 1828 of the reset list less the
    // 45 left out.
    EXPECT_EQ(std::set<TextView>(first.begin(), first.end()).size(), 1783u);
}

TEST(BuiltInPowerWords, EntriesOfEachKind)
{
    struct Case {
        const char *name;
        TextView entry;
        int inReset;      // copies in the reset list
        int inFirstStart; // copies in the first-start list
    };
    // One entry for each way the two lists can differ. The straight and the curly form of "it's
    // here" are separate entries, and only the straight one is doubled; "Amazing" with a capital
    // is in neither list.
    const Case cases[] = {
        {"digit", u"0", 1, 0},
        {"number word", u"quadrillion", 1, 0},
        {"repeated word", u"abandonabandon", 1, 0},
        {"plain word", u"abandon", 1, 1},
        {"doubled word", u"amazing", 1, 2},
        {"doubled phrase", u"the truth about", 1, 2},
        {"doubled straight apostrophe", u"it's here", 1, 2},
        {"single curly apostrophe", u"it\u2019s here", 1, 1},
        {"unit separator",
         u"a\x1F"
         u"ordable",
         1, 1},
        {"misspelling kept", u"authoentic", 1, 1},
        {"not an entry", u"Amazing", 0, 0},
    };
    for (const Case &c : cases) {
        const auto reset = PowerWordsMemo();
        const auto first = DefaultPowerWordsMemo();
        EXPECT_EQ(std::count(reset.begin(), reset.end(), c.entry), c.inReset) << c.name;
        EXPECT_EQ(std::count(first.begin(), first.end(), c.entry), c.inFirstStart) << c.name;
    }
    // A doubled entry's copies stand next to each other.
    const auto first = DefaultPowerWordsMemo();
    const auto i = IndexOf(first, u"zinger");
    // IndexOf finds the first copy. At size - 2 it leaves one place after it, which is the second
    // copy.
    EXPECT_EQ(std::size_t(i), first.size() - 2);
}
