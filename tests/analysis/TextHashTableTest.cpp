#include "analysis/TextHashTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quillora {
namespace {

// Every length an inline key can have, with one code differing at each place in turn.
TEST(TextHashTable, ShortCodesCompareEveryCode)
{
    for (std::size_t n = 0; n <= FlatSlot::InlineChars; ++n) {
        const Text a = Text(u"abcdefghijkl").substr(0, n);
        EXPECT_TRUE(SameShortCodes(a.data(), a.data(), n)) << n;
        for (std::size_t at = 0; at < n; ++at) {
            Text b = a;
            b[at] = u'\u0161'; // differs from its letter in both bytes
            EXPECT_FALSE(SameShortCodes(a.data(), b.data(), n)) << n << " at " << at;
            b[at] = char16_t(a[at] ^ 0x0100); // in the high byte only
            EXPECT_FALSE(SameShortCodes(a.data(), b.data(), n)) << n << " at " << at;
        }
    }
}

// Keys of every length up to past the inline ones are found, and a key that differs from one of
// them in a single code is not.
TEST(TextHashTable, FlatTableFindsOnlyItsKeys)
{
    std::vector<Text> keys;
    for (std::size_t n = 1; n <= FlatSlot::InlineChars + 4; ++n)
        keys.push_back(Text(u"wordsandmorewords").substr(0, n));
    FlatTextTableData<> data(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        data.add(keys[i], HashText(keys[i])).value = std::uint32_t(i);
    const FlatTextTable<> table = data.table();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const FlatSlot *slot = table.find(keys[i]);
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(slot->value, i);
        for (std::size_t at = 0; at < keys[i].size(); ++at) {
            Text other = keys[i];
            other[at] = u'x';
            if (std::find(keys.begin(), keys.end(), other) == keys.end()) {
                EXPECT_EQ(table.find(other), nullptr) << i << " at " << at;
            }
        }
    }
}

} // namespace
} // namespace quillora
