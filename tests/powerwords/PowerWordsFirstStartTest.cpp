/*
 * These tests cover the first-start write of the power-words file, each in its own temporary
 * folder. They check that a missing file is created with exact bytes, that a file already there
 * keeps its content, and that a failed write throws an error naming the file and the cause.
 */
#include "powerwords/PowerWordsFirstStart.h"

#include "common/QuilloraError.h"
#include "powerwords/PowerWordStore.h"
#include "powerwords/PowerWordsTestFiles.h"

#include <gtest/gtest.h>

using namespace quillora;
using quillora::test::PowerWordsFixture;
using quillora::test::Slurp;
using quillora::test::TempFolder;
using quillora::test::WriteInPlace;

TEST(PowerWordsFirstStart, MissingFileIsWrittenByteForByte)
{
    TempFolder dir;
    const DataPaths paths = MakeDataPaths(dir.path());
    // ASSERT stops the test here, since every check below reads the file this call creates.
    ASSERT_TRUE(WriteMissingPowerWordsFile(paths));
    const std::string bytes = Slurp(paths.PowerWordsFile);
    EXPECT_EQ(bytes, Slurp(PowerWordsFixture("FirstStartPowerWordsData.txt")));
    EXPECT_EQ(bytes.size(), 18012u);
    EXPECT_TRUE(bytes.ends_with("\r\nworth\r\nzinger\r\nzinger\r\n"));
    // Equal counts of line feeds and carriage returns fit a file whose lines all end in CR LF.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1897);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 1897);
    // Byte 0x92 is the Windows-1252 curly apostrophe, so this text is not UTF-8, and the repeated
    // line must survive.
    EXPECT_NE(bytes.find("\r\nit\x92s here\r\nitchy\r\nit's here\r\nit's here\r\n"), std::string::npos);
    // The literal is split because a hex escape would otherwise take the following "e" as another
    // digit.
    EXPECT_NE(bytes.find("\r\nspecial o\x1F"
                         "er\r\n"),
              std::string::npos);
    EXPECT_EQ(bytes.substr(0, 9), "abandon\r\n");

    // Read back for editing the file gives its 1,897 lines; the panel drops nothing.
    EXPECT_EQ(ReadPowerWordsForEditing(paths.PowerWordsFile).lines.size(), 1897u);
    EXPECT_EQ(ReadPowerWordsForEditorPanel(paths.PowerWordsFile).size(), 1897u);
}

TEST(PowerWordsFirstStart, ExistingFileIsLeftUntouched)
{
    TempFolder dir;
    const DataPaths paths = MakeDataPaths(dir.path());
    for (const std::string content : {"", "my own\n"}) {
        WriteInPlace(paths.PowerWordsFile, content);
        EXPECT_FALSE(WriteMissingPowerWordsFile(paths));
        EXPECT_EQ(Slurp(paths.PowerWordsFile), content);
    }
}

TEST(PowerWordsFirstStart, UnwritableFolderReportsTheReason)
{
    TempFolder dir;
    // The subfolder is never created, so opening the file for writing must fail.
    const DataPaths paths = MakeDataPaths(dir / "gone");
    try {
        WriteMissingPowerWordsFile(paths);
        FAIL() << "no error";
    } catch (const QuilloraError &e) {
        EXPECT_NE(std::string(e.what()).find("PowerWordsData.txt"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}
