#include "common/FileIndexCache.h"
#include "common/QuilloraError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace quillora {
namespace {

// An index that only remembers the bytes it was built from; reads and builds are counted.
struct BytesIndex {
    std::string bytes;
};

std::atomic<int> gReads{0};

std::string CountedRead(const std::filesystem::path &file)
{
    ++gReads;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw QuilloraError("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::shared_ptr<const BytesIndex> CountedBuild(const std::string &bytes)
{
    return std::make_shared<const BytesIndex>(BytesIndex{bytes});
}

void Write(const std::filesystem::path &file, const std::string &bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class FileIndexCacheTest : public ::testing::Test {
protected:
    void SetUp() override { gReads = 0; }
    test::TempFolder folder;
    FileIndexCache<BytesIndex> cache{CountedRead, CountedBuild, 8};
};

// A file rewritten within the same tick of the file clock may keep its size and times: the bytes
// decide then.
TEST_F(FileIndexCacheTest, ChangesAreSeenAndEqualBytesKeepTheIndex)
{
    const auto file = folder / "list.txt";
    Write(file, "first");
    const auto first = cache.get(file);
    EXPECT_EQ(first->bytes, "first");
    EXPECT_EQ(cache.get(file), first);

    // The same size at once, most likely within one tick of the file clock.
    Write(file, "other");
    EXPECT_EQ(cache.get(file)->bytes, "other");
    Write(file, "longer than before");
    EXPECT_EQ(cache.get(file)->bytes, "longer than before");

    // The program's own write count, and forgetting, make a kept index stale.
    const auto before = cache.get(file, 1);
    EXPECT_NE(cache.get(file, 2), before);
    cache.forget(file);
    EXPECT_NE(cache.get(file, 2), before);
}

// On one thread an unchanged file is not examined again; a change made on another thread is seen
// by the next use.
TEST_F(FileIndexCacheTest, FastPathOnEachThreadSeesChangesFromOthers)
{
    const auto file = folder / "list.txt";
    Write(file, "first");
    const auto first = cache.get(file);
    const int reads = gReads;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(cache.get(file), first);
    EXPECT_EQ(gReads, reads);

    std::thread([&] {
        EXPECT_EQ(cache.get(file)->bytes, "first");
        Write(file, "second, longer");
    }).join();
    EXPECT_EQ(cache.get(file)->bytes, "second, longer");
}

// The per-thread fast path holds one file of one cache: alternating files, and two caches of the
// same kind on one thread, each get their own index.
TEST_F(FileIndexCacheTest, TwoListsOnOneThreadKeepTheirOwnIndexes)
{
    const auto a = folder / "a.txt";
    const auto b = folder / "b.txt";
    Write(a, "list a");
    Write(b, "list b");
    FileIndexCache<BytesIndex> second{CountedRead, CountedBuild, 8};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.get(a)->bytes, "list a");
        EXPECT_EQ(cache.get(b)->bytes, "list b");
        EXPECT_EQ(second.get(a)->bytes, "list a");
        EXPECT_EQ(cache.get(a)->bytes, "list a");
    }
    Write(b, "list b, changed");
    EXPECT_EQ(cache.get(a)->bytes, "list a");
    EXPECT_EQ(cache.get(b)->bytes, "list b, changed");
    EXPECT_EQ(second.get(b)->bytes, "list b, changed");
}

TEST_F(FileIndexCacheTest, MissingFileThrowsAndLeavesNoIndex)
{
    const auto file = folder / "missing.txt";
    EXPECT_THROW(cache.get(file), QuilloraError);
    Write(file, "now here");
    EXPECT_EQ(cache.get(file)->bytes, "now here");
}

} // namespace
} // namespace quillora
