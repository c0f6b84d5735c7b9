/*
 * Checks which folder the program keeps its data in and the file names built from it.
 * ResolveCurDir is expected to prefer QUILLORA_HOME, then a writable executable folder that is not
 * an installed layout, then a per-user folder under XDG_DATA_HOME or HOME. The tests steer it
 * through environment variables, which ScopedEnv restores, and through temporary folders.
 */
#include "app/DataPaths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace quillora {
namespace {

using quillora::test::TempFolder;

// Sets an environment variable for one scope and puts the old value back afterwards.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied before the change,
    // because the pointer from getenv may not survive setenv.
    ScopedEnv(const char *name, const char *value) : name_(name)
    {
        if (const char *old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    // Kept as a pointer, so the name must outlive the object; the tests pass literals.
    const char *name_;
    // Empty when the variable was unset, which differs from one set to an empty string.
    std::optional<std::string> old_;
};

TEST(DataPaths, FileNamesInTheFolder)
{
    const DataPaths p = MakeDataPaths("/opt/q");
    EXPECT_EQ(p.SoftIniFile, "/opt/q/quillora.ini");
    EXPECT_EQ(p.PowerWordsFile, "/opt/q/PowerWordsData.txt");
    EXPECT_EQ(p.ThesFile, "/opt/q/thes_us_v2.fdat");
    EXPECT_EQ(p.WordNetFile, "/opt/q/SentiWordNetCompressed.txt");
    EXPECT_EQ(p.lexiconFile, "/opt/q/lexicon.txt");
    // The text form ends in one slash whether or not the folder was given with one.
    EXPECT_EQ(p.CurDirText(), "/opt/q/");
    EXPECT_EQ(MakeDataPaths("/opt/q/").CurDirText(), "/opt/q/");
}

TEST(DataPaths, HomeOverrideWins)
{
    TempFolder dir;
    const auto home = dir.path() / "home" / "deeper";
    ScopedEnv env("QUILLORA_HOME", home.c_str());
    // Neither level of this folder exists beforehand; resolving it creates both.
    EXPECT_EQ(ResolveCurDir(dir.path()), home);
    EXPECT_TRUE(std::filesystem::is_directory(home));
}

TEST(DataPaths, WritableExecutableFolder)
{
    TempFolder dir;
    ScopedEnv env("QUILLORA_HOME", nullptr);
    EXPECT_EQ(ResolveCurDir(dir.path()), dir.path());
    // An empty value counts as unset. The two guards on one variable unwind in reverse order, so
    // the original value comes back last.
    ScopedEnv empty("QUILLORA_HOME", "");
    EXPECT_EQ(ResolveCurDir(dir.path()), dir.path());
}

TEST(DataPaths, FallbackWhenTheExecutableFolderCannotBeWritten)
{
    TempFolder dir;
    ScopedEnv env("QUILLORA_HOME", nullptr);
    // The temporary path lives until this statement ends, which is enough because setenv copies
    // the value.
    ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "data").c_str());
    // A folder that does not exist cannot be written, whoever runs the test.
    EXPECT_EQ(ResolveCurDir(dir.path() / "missing"), dir.path() / "data" / "quillora");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data" / "quillora"));

    // Hides the value set above, so that the choice falls through to HOME.
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", (dir.path() / "h").c_str());
    EXPECT_EQ(ResolveCurDir(dir.path() / "missing"), dir.path() / "h" / ".local" / "share" / "quillora");
}

TEST(DataPaths, InstalledProgramUsesThePerUserFolderEvenWhenBinCanBeWritten)
{
    TempFolder dir;
    ScopedEnv env("QUILLORA_HOME", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "data").c_str());
    const auto bin = dir.path() / "usr" / "bin";
    std::filesystem::create_directories(bin);
    // A writable bin/ folder on its own is a build or an unpacked copy: it keeps its data beside it.
    EXPECT_EQ(ResolveCurDir(bin), bin);
    // The share/quillora folder beside bin is what changes the answer for the same writable bin
    // folder.
    std::filesystem::create_directories(dir.path() / "usr" / "share" / "quillora");
    EXPECT_TRUE(IsInstalledLayout(bin));
    EXPECT_EQ(ResolveCurDir(bin), dir.path() / "data" / "quillora");
    EXPECT_FALSE(IsInstalledLayout(dir.path() / "usr"));
}

} // namespace
} // namespace quillora
