/*
 * Tests reading whole files, replacing them atomically, and telling one state of a file from
 * another. Failures must arrive as QuilloraError and leave the earlier content in place. Counting
 * the folder's entries afterwards shows that no temporary file stays behind, whether the write
 * succeeded or not.
 */
#include "common/FileIO.h"
#include "common/QuilloraError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace quillora {
namespace {

namespace fs = std::filesystem;

using test::TempFolder;

TEST(FileIO, WriteThenReadBack)
{
    TempFolder dir;
    const auto file = dir.path() / "a.txt";
    WriteFileAtomic(file, "one");
    // The length is passed because the content has a zero byte in the middle, which must survive
    // both writing and reading.
    WriteFileAtomic(file, std::string("two\0three", 9));
    EXPECT_EQ(ReadFileBytes(file), std::string("two\0three", 9));
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(FileIO, ReadErrorsCarryTheReason)
{
    TempFolder dir;
    try {
        ReadFileBytes(dir.path() / "missing.txt");
        FAIL();
    } catch (const QuilloraError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + (dir.path() / "missing.txt").string() + "\". No such file or directory");
    }
    WriteFileAtomic(dir.path() / "big.txt", "12345");
    // The limit is inclusive: five bytes fail with a limit of 4 and are read with a limit of 5.
    EXPECT_THROW(ReadFileBytes(dir.path() / "big.txt", 4), QuilloraError);
    EXPECT_EQ(ReadFileBytes(dir.path() / "big.txt", 5), "12345");
    EXPECT_THROW(ReadFileBytes(dir.path()), QuilloraError);
}

TEST(FileIO, DirectoryInTheWayLeavesItAndNoTemporary)
{
    TempFolder dir;
    const auto target = dir.path() / "target";
    fs::create_directory(target);
    WriteFileAtomic(target / "inside.txt", "kept");
    try {
        WriteFileAtomic(target, "new");
        FAIL();
    } catch (const QuilloraError &e) {
        // Finding the text at position 0 makes this a test of the beginning only; the system's
        // reason after it is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + target.string() + "\". ", 0), 0u);
    }
    EXPECT_EQ(ReadFileBytes(target / "inside.txt"), "kept");
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(FileIO, MissingFolderFails)
{
    TempFolder dir;
    EXPECT_THROW(WriteFileAtomic(dir.path() / "no" / "file.txt", "x"), QuilloraError);
    EXPECT_EQ(dir.EntryCount(), 0u);
}

TEST(FileIO, ReadOnlyFolderKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder dir;
    const auto file = dir.path() / "a.txt";
    WriteFileAtomic(file, "old");
    // Without write permission on the folder no entry can be added or replaced, although the file
    // itself stays writable.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(WriteFileAtomic(file, "new"), QuilloraError);
    // Restored so that the folder can be cleaned up; the check above is not fatal, so this line is
    // reached even when it fails.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(FileIO, LongTargetNameStillWrites)
{
    TempFolder dir;
    // Common file systems allow 255 bytes in a name, so a temporary name made by adding more than
    // five to this one would be refused.
    const auto file = dir.path() / std::string(250, 'n');
    WriteFileAtomic(file, "x");
    EXPECT_EQ(ReadFileBytes(file), "x");
}

TEST(FileIO, IdentityNoticesAChange)
{
    TempFolder dir;
    const auto file = dir.path() / "a.txt";
    EXPECT_FALSE(GetFileIdentity(file).has_value());
    WriteFileAtomic(file, "one");
    const auto first = GetFileIdentity(file);
    // The new content also differs in length, so the identities differ even if both writes fall
    // within one clock tick.
    WriteFileAtomic(file, "two!");
    const auto second = GetFileIdentity(file);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(second->size, 4u);
}

} // namespace
} // namespace quillora
