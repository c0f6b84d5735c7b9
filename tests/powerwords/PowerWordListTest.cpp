/*
 * Tests the in-memory power-word list behind editing: inserting, editing in place, removing,
 * sorting and preparing entries for saving. Two notions of equality are at work: Insert skips only
 * exact copies after trimming, while Edit also refuses text that differs from another entry in
 * letter case alone.
 */
#include "powerwords/PowerWordList.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillora;

namespace {

PowerWordList ListOf(const std::vector<Text> &lines)
{
    PowerWordList list;
    list.Insert(lines);
    return list;
}

} // namespace

TEST(PowerWordList, InsertionTrimsAndSkipsBlanksAndExactCopies)
{
    PowerWordList list = ListOf({u"free", u"  big gift ", u"", u"\t", u"free", u"Free"});
    EXPECT_EQ(list.entries(), (std::vector<Text>{u"free", u"big gift", u"Free"}));
    // Later lines are checked against the list and against earlier lines of the same call.
    EXPECT_EQ(list.Insert(std::vector<Text>{u" big gift", u"win", u"win ", u"FREE"}), 2u);
    EXPECT_EQ(list.entries(), (std::vector<Text>{u"free", u"big gift", u"Free", u"win", u"FREE"}));
}

TEST(PowerWordList, EditCheck)
{
    using R = PowerWordList::EditResult;
    struct Case {
        const char *name;
        std::size_t row;
        Text text;
        R result;
        std::vector<Text> after;
    };
    // "Win" and "win" can both be here because Insert tells letter case apart. This lets the cases
    // edit an entry whose other-case twin is in the list.
    const std::vector<Text> start = {u"free", u"Win", u"win"};
    const Case cases[] = {
        {"new text kept as typed", 0, u" gift ", R::Accepted, {u" gift ", u"Win", u"win"}},
        {"empty", 0, u" \t", R::Empty, start},
        {"another entry, other case", 0, u"WIN", R::Duplicate, start},
        {"its own text, other case, while another shares it", 1, u"WIN", R::Duplicate, start},
        {"its own text in capitals", 0, u"FREE", R::Accepted, {u"FREE", u"Win", u"win"}},
        {"only A to Z fold", 0, u"w\u0130n", R::Accepted, {u"w\u0130n", u"Win", u"win"}},
    };
    for (const Case &c : cases) {
        PowerWordList list = ListOf(start);
        EXPECT_EQ(list.Edit(c.row, c.text), c.result) << c.name;
        EXPECT_EQ(list.entries(), c.after) << c.name;
    }
    // An edit moves the text's keys: the old text is free again, the new one taken.
    PowerWordList list = ListOf({u"free", u"win"});
    ASSERT_EQ(list.Edit(0, u"gift"), R::Accepted);
    EXPECT_EQ(list.Insert(std::vector<Text>{u"free", u"gift"}), 1u);
    // "free" was appended at position 2, and "GIFT" clashes there with "gift" at position 0.
    EXPECT_EQ(list.Edit(2, u"GIFT"), R::Duplicate);
    // The empty list takes its first entry at position 0.
    PowerWordList empty;
    EXPECT_EQ(empty.Edit(0, u"first"), R::Accepted);
    EXPECT_EQ(empty.entries(), std::vector<Text>{u"first"});
}

TEST(PowerWordList, RemovalAndTheKeysOfRemovedEntries)
{
    PowerWordList list = ListOf({u"a", u"b", u"c", u"d", u"e"});
    // Positions may be unsorted, repeated or past the end, and refer to the list before removal:
    // 4, 0 and 2 take out "e", "a" and "c".
    const std::vector<std::size_t> gaps = {4, 0, 2, 2, 9};
    list.RemoveAt(gaps);
    EXPECT_EQ(list.entries(), (std::vector<Text>{u"b", u"d"}));
    EXPECT_EQ(list.Insert(std::vector<Text>{u"a", u"b"}), 1u);
    // The list is now b, d, a. Positions come back ascending, not in the order asked, and the
    // unknown "x" is left out.
    EXPECT_EQ(list.PositionsOf(std::vector<Text>{u"a", u"d", u"x"}), (std::vector<std::size_t>{1, 2}));
}

TEST(PowerWordList, SortIsStableAndIgnoresLetterCase)
{
    PowerWordList list = ListOf({u"win", u"Free", u"amazing", u"free", u"zest"});
    list.Sort(true);
    EXPECT_EQ(list.entries(), (std::vector<Text>{u"amazing", u"Free", u"free", u"win", u"zest"}));
    list.Sort(false);
    // Descending order is not the ascending list reversed: "Free" still stands before "free", as
    // inserted.
    EXPECT_EQ(list.entries(), (std::vector<Text>{u"zest", u"win", u"Free", u"free", u"amazing"}));
}

TEST(PowerWordList, SavedEntriesAreTrimmed)
{
    PowerWordList list = ListOf({u"free", u"win"});
    // The edit keeps the spaces as typed; SavedEntries is where they go.
    ASSERT_EQ(list.Edit(1, u"  big gift "), PowerWordList::EditResult::Accepted);
    EXPECT_EQ(list.SavedEntries(), (std::vector<Text>{u"free", u"big gift"}));
}
