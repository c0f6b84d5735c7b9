/*
 * Tests that changes to files on disk are noticed, with real files in a temporary folder. A caller
 * places a watch, keeps the count it read, and takes a different count later as the sign of a
 * change; while a scope object lives, the count stands still. The per-thread check is used in the
 * same spirit: begin on a file, then ask whether that is still valid.
 */
#include "common/FileChangeWatch.h"
#include "common/FileIO.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using quillora::FileChangeWatch;

TEST(FileChangeWatch, EveryKindOfChangeAdvancesTheCount)
{
    quillora::test::TempFolder folder;
    const auto file = folder.path() / "list.txt";
    quillora::WriteFileAtomic(file, "a");
    ASSERT_TRUE(FileChangeWatch::Watch(file));
    // Read after the file was made and the watch placed, so the setup is not mistaken for the
    // first change below.
    auto seen = FileChangeWatch::Generation();
    EXPECT_EQ(FileChangeWatch::Generation(), seen) << "nothing changed";

    // The order matters, because the changes act on one file in turn: "created again" needs the
    // removal before it.
    const struct {
        const char *name;
        void (*change)(const std::filesystem::path &);
    } changes[] = {
        {"replaced by rename", [](const std::filesystem::path &f) { quillora::WriteFileAtomic(f, "b"); }},
        {"times touched",
         [](const std::filesystem::path &f) {
             std::filesystem::last_write_time(f, std::filesystem::file_time_type::clock::now());
         }},
        {"removed", [](const std::filesystem::path &f) { std::filesystem::remove(f); }},
        {"created again", [](const std::filesystem::path &f) { quillora::WriteFileAtomic(f, "c"); }},
    };
    for (const auto &c : changes) {
        c.change(file);
        const auto now = FileChangeWatch::Generation();
        // Only a difference is asked for, not a step of one, as a single change may raise several
        // events.
        EXPECT_NE(now, seen) << c.name;
        seen = now;
    }
}

TEST(FileChangeWatch, ScopeReadsPendingEventsOnce)
{
    quillora::test::TempFolder folder;
    const auto file = folder.path() / "lexicon.txt";
    quillora::WriteFileAtomic(file, "x");
    ASSERT_TRUE(FileChangeWatch::Watch(file));
    // The result is dropped; the call takes in what is pending before the scope opens.
    FileChangeWatch::Generation();
    std::uint64_t first = 0;
    {
        // The inner block ends this scope before the next one is made. The first read inside it
        // fixes the count, so the write that follows stays unseen until then.
        quillora::FileCheckScope scope;
        first = FileChangeWatch::Generation();
        quillora::WriteFileAtomic(file, "y");
        EXPECT_EQ(FileChangeWatch::Generation(), first) << "one title's files are checked together";
    }
    quillora::FileCheckScope next;
    EXPECT_NE(FileChangeWatch::Generation(), first) << "the next title sees the change";
}

TEST(FileChangeWatch, LinkedPathsAreNotTrustedToTheWatch)
{
    quillora::test::TempFolder folder;
    const auto target = folder.path() / "real.txt";
    const auto link = folder.path() / "link.txt";
    quillora::WriteFileAtomic(target, "x");
    std::filesystem::create_symlink(target, link);
    // The link's own folder entry does not change when the target is edited, so the watch is
    // refused instead of missing such edits.
    EXPECT_FALSE(FileChangeWatch::Watch(link));
}

TEST(FileChangeWatch, EditThroughAHardLinkInAnotherFolderIsSeen)
{
    quillora::test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "data");
    // The second name needs a folder of its own: a watch on "data" alone would not report a write
    // made through it.
    std::filesystem::create_directories(folder.path() / "elsewhere");
    const auto file = folder.path() / "data/list.txt";
    const auto other = folder.path() / "elsewhere/same-file.txt";
    quillora::WriteFileAtomic(file, "win\r\n");
    std::filesystem::create_hard_link(file, other);

    quillora::ThreadFileCheck check;
    check.Begin(1, file);
    ASSERT_TRUE(check.StillValid(1, file));
    // The same size, written in place through the other name: only the file's own watch sees it.
    FILE *f = std::fopen(other.c_str(), "r+");
    ASSERT_NE(f, nullptr);
    std::fputs("won", f);
    // Closing flushes the buffered bytes to the file; before that there might be no change to see.
    std::fclose(f);
    EXPECT_FALSE(check.StillValid(1, file));

    // After the file is replaced by a rename, the new file is the one watched.
    quillora::WriteFileAtomic(file, "new\r\n");
    check.Begin(1, file);
    ASSERT_TRUE(check.StillValid(1, file));
    // The rename gave "file" a new file, while the other name still leads to the old one, so the
    // link has to be made again.
    std::filesystem::remove(other);
    std::filesystem::create_hard_link(file, other);
    // Adding a link alters the file's own metadata, so the check begins afresh and only the write
    // below can make it invalid.
    check.Begin(1, file);
    f = std::fopen(other.c_str(), "r+");
    std::fputs("old", f);
    std::fclose(f);
    EXPECT_FALSE(check.StillValid(1, file));
}
