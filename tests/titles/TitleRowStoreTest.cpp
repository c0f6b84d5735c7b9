/*
 * Tests the row store by doing the same random operations on it and on a std::map, then comparing
 * every live row. The map is the reference: each store call is followed by the matching change to
 * the map, and the ids returned by the store are its keys. A second test pins down how many bytes
 * rows take and that the text is held as UTF-8.
 */
#include "titles/TitleRowStore.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace quillora {
namespace {

// Each cell starts with one random piece and gets another with a chance of two in three, again and
// again. The pieces include an empty text, an unpaired surrogate and a character of two UTF-16
// units, which a conversion to UTF-8 and back must keep. row[0] ends with at least cellLength
// units.
TitleRow SampleRow(std::mt19937 &random, std::size_t cellLength)
{
    static const Text pieces[] = {u"<Z><powerwords_found>free</powerwords_found>",
                                  u"Free <b>Offer</b>",
                                  u"\u00e9t\u00e9 \u20ac",
                                  u"-",
                                  u"61.08",
                                  u"",
                                  Text(1, char16_t(0xD800)),
                                  u"\U0001F600 x",
                                  u"  "};
    TitleRow row;
    for (Text &cell : row) {
        cell = pieces[random() % std::size(pieces)];
        while (random() % 3 != 0)
            cell += pieces[random() % std::size(pieces)];
    }
    // The record cell takes the length asked for.
    while (row[0].size() < cellLength)
        row[0] += pieces[random() % std::size(pieces)];
    return row;
}

// The store against a plain map of rows, over random adds, replacements, field changes, releases
// and absorbed stores; large rows make it compact its blocks on the way.
TEST(TitleRowStore, HoldsWhatAPlainTableHolds)
{
    struct Case {
        const char *name;
        std::size_t cellLength;
        int steps;
    };
    const Case cases[] = {{"short rows", 20, 4000}, {"rows of 2 MB", 1'000'000, 150}};
    for (const Case &c : cases) {
        // The fixed seed makes each run repeat the same operations, so a failure can be
        // reproduced.
        std::mt19937 random(5);
        TitleRowStore store;
        std::map<TitleRowStore::Id, std::pair<TitleRow, Text>> plain;
        // Needs at least one row in plain, as the remainder by size() is undefined for zero. The
        // choice of action below guarantees it.
        const auto anyLive = [&] {
            auto it = plain.begin();
            std::advance(it, random() % plain.size());
            return it->first;
        };
        for (int step = 0; step < c.steps; ++step) {
            // An empty table can only be added to. Otherwise two of the six values add a row and
            // the other four each have one operation.
            const unsigned action = plain.empty() ? 0 : random() % 6;
            if (action <= 1) {
                TitleRow row = SampleRow(random, c.cellLength);
                const TitleRowStore::Id id = store.add(row, row[1]);
                // A new id must not belong to a live row. Released ids have left the map, so the
                // store is free to use them again.
                ASSERT_FALSE(plain.contains(id)) << c.name;
                plain[id] = {row, row[1]};
            } else if (action == 2) {
                const TitleRowStore::Id id = anyLive();
                TitleRow row = SampleRow(random, c.cellLength);
                store.replace(id, row, u"typed");
                plain[id] = {row, u"typed"};
            } else if (action == 3) {
                const TitleRowStore::Id id = anyLive();
                // Covers the table columns and the typed title, which the map keeps apart as the
                // second half of its pair.
                const std::size_t field = random() % TitleRowStore::FieldCount;
                const Text text = SampleRow(random, c.cellLength)[0];
                store.setField(id, field, text);
                (field < TitleColumnCount ? plain[id].first[field] : plain[id].second) = text;
            } else if (action == 4) {
                const TitleRowStore::Id id = anyLive();
                store.release(id);
                plain.erase(id);
            } else {
                TitleRowStore other;
                TitleRow row = SampleRow(random, c.cellLength);
                const TitleRowStore::Id inOther = other.add(row, u"");
                // Rows of the absorbed store move by the returned id: one with id k there is found
                // at first + k here. The absorbed store must be left without slots.
                const TitleRowStore::Id first = store.absorb(std::move(other));
                ASSERT_FALSE(plain.contains(first + inOther)) << c.name;
                plain[first + inOther] = {row, u""};
                EXPECT_EQ(other.slotCount(), 0u);
            }
        }
        EXPECT_EQ(store.liveCount(), plain.size()) << c.name;
        for (const auto &[id, row] : plain) {
            // Rows are read both whole and field by field, so the two ways of reading must give
            // the same text.
            ASSERT_EQ(store.cells(id), row.first) << c.name << " row " << id;
            ASSERT_EQ(store.field(id, TitleRowStore::TypedTitleField), row.second) << c.name << " row " << id;
            for (std::size_t f = 0; f < TitleColumnCount; ++f)
                ASSERT_EQ(store.field(id, f), row.first[f]) << c.name << " row " << id << " field " << f;
        }
        // Garbage never outgrows the live bytes by much: the blocks are rewritten when it does.
        EXPECT_LE(store.garbageBytes(), std::max<std::size_t>(store.heldBytes() - store.garbageBytes(), 64u << 20))
            << c.name;
    }
}

TEST(TitleRowStore, RowsTakeTheirUtf8Size)
{
    TitleRowStore store;
    TitleRow row;
    row[0] = Text(1000, u'a');
    row[1] = Text(1, char16_t(0xE9));
    for (int i = 0; i < 1000; ++i)
        store.add(row, u"x");
    // 1003 bytes a row in blocks of 4 MiB: one block.
    EXPECT_EQ(store.heldBytes(), std::size_t(4) << 20);
    // The first row added has id 0. U+00E9 is one UTF-16 unit but two bytes here, which gives 1000
    // + 2 + 1 bytes for the row.
    EXPECT_EQ(store.bytes(0, 1), "\xC3\xA9");
}

} // namespace
} // namespace quillora
