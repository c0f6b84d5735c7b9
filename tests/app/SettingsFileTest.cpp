/*
 * Checks reading and writing of single keys in an ini file, each test working on one file in a
 * TempFolder of its own. Reading falls back to the caller's value when the file, the section or
 * the key is absent, while a key with nothing after its equals sign gives an empty string. Writing
 * is compared byte by byte, because it may change nothing but the line of its key.
 */
#include "app/SettingsFile.h"
#include "common/FileIO.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

using quillora::test::TempFolder;

TEST(SettingsFile, StartupWorkingDir)
{
    TempFolder dir;
    const auto ini = dir.path() / "quillora.ini";
    const std::string cur = "/opt/quillora/";
    struct Case {
        const char *name;
        const char *content; // nullptr: no file
        std::string expected;
    };
    const Case cases[] = {
        {"no file", nullptr, cur},
        {"no key", "[SETTINGS]\r\nOther=1\r\n", cur},
        {"key in another section", "[OTHER]\r\nWorkingDir=/x/\r\n", cur},
        {"empty value", "[SETTINGS]\r\nWorkingDir=\r\n", ""},
        {"value", "[SETTINGS]\r\nWorkingDir=/home/u/titles/\r\n", "/home/u/titles/"},
        {"names ignore case, LF lines", "[settings]\nworkingdir = /a b/\n", "/a b/"},
        {"utf-8 mark", "\xEF\xBB\xBF[SETTINGS]\r\nWorkingDir=/m/\r\n", "/m/"},
    };
    for (const auto &c : cases) {
        // Removing first keeps the content of the previous case out of this one; removing a file
        // that is not there is no error.
        std::filesystem::remove(ini);
        if (c.content)
            WriteFileAtomic(ini, c.content);
        EXPECT_EQ(ReadStartupWorkingDir(ini, cur), c.expected) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "quillora.ini.new"));
}

TEST(SettingsFile, OpenWorkingDirDefault)
{
    TempFolder dir;
    const auto ini = dir.path() / "quillora.ini";
    EXPECT_EQ(ReadSetting(ini, SettingsSection, WorkingDirKey, "NONE"), "NONE");
    WriteFileAtomic(ini, "[SETTINGS]\r\n");
    EXPECT_EQ(ReadSetting(ini, SettingsSection, WorkingDirKey, "NONE"), "NONE");
}

TEST(SettingsFile, WriteKeepsEverythingElse)
{
    TempFolder dir;
    const auto ini = dir.path() / "quillora.ini";
    WriteSetting(ini, SettingsSection, WorkingDirKey, "/first/");
    EXPECT_EQ(ReadFileBytes(ini), "[SETTINGS]\r\nWorkingDir=/first/\r\n");

    WriteFileAtomic(
        ini, "; note\r\n[OTHER]\r\nKey=v\r\n[SETTINGS]\r\nA=1\r\nWorkingDir=/old/\r\nB=2\r\n\r\n[LAST]\r\nC=3\r\n");
    WriteSetting(ini, SettingsSection, WorkingDirKey, "/new/");
    EXPECT_EQ(ReadFileBytes(ini),
              "; note\r\n[OTHER]\r\nKey=v\r\n[SETTINGS]\r\nA=1\r\nWorkingDir=/new/\r\nB=2\r\n\r\n[LAST]\r\nC=3\r\n");

    // A missing section is added at the end, after an empty line that sets it apart.
    WriteFileAtomic(ini, "[OTHER]\r\nKey=v\r\n");
    WriteSetting(ini, SettingsSection, WorkingDirKey, "/w/");
    EXPECT_EQ(ReadFileBytes(ini), "[OTHER]\r\nKey=v\r\n\r\n[SETTINGS]\r\nWorkingDir=/w/\r\n");
    EXPECT_EQ(ReadStartupWorkingDir(ini, "/cur/"), "/w/");

    // The new key goes after the last key and ahead of the empty line, so the gap before [NEXT]
    // stays.
    WriteFileAtomic(ini, "[SETTINGS]\r\nA=1\r\n\r\n[NEXT]\r\n");
    WriteSetting(ini, SettingsSection, WorkingDirKey, "/z/");
    EXPECT_EQ(ReadFileBytes(ini), "[SETTINGS]\r\nA=1\r\nWorkingDir=/z/\r\n\r\n[NEXT]\r\n");
    // A single entry means that the writes left no temporary file beside the ini file.
    EXPECT_EQ(dir.EntryCount(), 1u);
}

} // namespace
} // namespace quillora
