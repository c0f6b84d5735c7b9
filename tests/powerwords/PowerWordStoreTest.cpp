/*
 * Tests the power-word file on disk: how its encoding is recognised, what each of the three
 * readers returns, and how saving and appending choose the bytes to write. The readers differ on
 * purpose: the one for editing keeps lines as they are and falls back to the reset list, the one
 * for the editor panel trims and skips blanks, and the one for scoring hands over raw bytes and
 * insists on a file. The tests that write do so in a TempFolder, so the fixtures stay unchanged.
 */
#include "powerwords/PowerWordStore.h"

#include "common/FileIO.h"
#include "common/QuilloraError.h"
#include "powerwords/BuiltInPowerWords.h"
#include "powerwords/PowerWordsFirstStart.h"
#include "powerwords/PowerWordsTestFiles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillora;
using quillora::test::PowerWordsFixture;
using quillora::test::Slurp;
using quillora::test::TempFolder;
using quillora::test::WriteInPlace;

namespace {

// The curly apostrophe tells the encodings apart: it is the byte 0x92 in Windows-1252 but E2 80 99
// in UTF-8, whereas plain ASCII words have the same bytes in both.
const Text kCurly = u"it\u2019s here";

} // namespace

TEST(PowerWordStore, ReadForEditingDecodesEachStoredForm)
{
    struct Case {
        const char *fixture;
        std::vector<Text> lines;
        TextEncoding encoding;
        bool mark;
    };
    // Plain ASCII files such as NoFinalBreak.txt are valid UTF-8 too, yet are reported as
    // Windows-1252; it takes a mark or a non-ASCII sequence to make a file UTF-8. Blank lines,
    // outer spaces and duplicates survive this reader.
    const Case cases[] = {
        {"Utf8Bom.txt", {u"amazing", kCurly, u"zinger"}, TextEncoding::Utf8, true},
        {"Utf16LeBom.txt", {u"amazing", kCurly, u"zinger"}, TextEncoding::Utf16LE, true},
        {"Utf16BeBom.txt", {u"amazing", kCurly, u"zinger"}, TextEncoding::Utf16BE, true},
        // Valid UTF-8 holding non-ASCII bytes is UTF-8 without a mark too.
        {"Utf8NoBom.txt", {u"amazing", kCurly, u"zinger"}, TextEncoding::Utf8, false},
        // Bytes that are not valid UTF-8 are Windows-1252: 0x92 is U+2019.
        {"FirstStartPowerWordsData.txt", {}, TextEncoding::Windows1252, false},
        {"NoFinalBreak.txt", {u"alpha", u"beta"}, TextEncoding::Windows1252, false},
        {"MixedBreaks.txt", {u"a", u"b", u"c", u"d", u""}, TextEncoding::Windows1252, false},
        {"BlankAndSpaced.txt", {u"  free gift ", u"", u"\t", u"free", u"free"}, TextEncoding::Windows1252, false},
    };
    for (const Case &c : cases) {
        const PowerWordLines read = ReadPowerWordsForEditing(PowerWordsFixture(c.fixture));
        // An empty list in the table stands for the whole first-start list, which is too long to
        // spell out there.
        if (c.lines.empty())
            EXPECT_EQ(read.lines, std::vector<Text>(DefaultPowerWordsMemo().begin(), DefaultPowerWordsMemo().end()));
        else
            EXPECT_EQ(read.lines, c.lines) << c.fixture;
        EXPECT_EQ(read.encoding, c.encoding) << c.fixture;
        EXPECT_EQ(read.hadByteOrderMark, c.mark) << c.fixture;
        EXPECT_FALSE(read.fromResetList) << c.fixture;
    }
}

TEST(PowerWordStore, EditorPanelTrimsSkipsBlanksKeepsDuplicates)
{
    // The same file gives five lines when read for editing. Trimming and skipping the two blank
    // ones leaves three, and the repeated "free" stays.
    EXPECT_EQ(ReadPowerWordsForEditorPanel(PowerWordsFixture("BlankAndSpaced.txt")),
              (std::vector<Text>{u"free gift", u"free", u"free"}));
    EXPECT_EQ(ReadPowerWordsForEditorPanel(PowerWordsFixture("Utf16BeBom.txt")),
              (std::vector<Text>{u"amazing", kCurly, u"zinger"}));
}

TEST(PowerWordStore, MissingFileGivesResetListForEditingAndNothingForThePanel)
{
    TempFolder dir;
    const auto file = dir / "PowerWordsData.txt";
    const PowerWordLines read = ReadPowerWordsForEditing(file);
    EXPECT_TRUE(read.fromResetList);
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(read.lines.size(), 1828u);
    EXPECT_EQ(read.lines[0], u"0");
    EXPECT_EQ(read.lines[2], u"2");
    EXPECT_TRUE(ReadPowerWordsForEditorPanel(file).empty());
    EXPECT_FALSE(std::filesystem::exists(file)); // the reads create nothing
}

TEST(PowerWordStore, ScoringReadRefusesMissingFile)
{
    TempFolder dir;
    const auto file = dir / "PowerWordsData.txt";
    try {
        ReadPowerWordsBytesForScoring(file);
        // Reaching this line means that the missing file was accepted. Without it the test would
        // pass when nothing is thrown.
        FAIL() << "no error";
    } catch (const QuilloraError &e) {
        // The message has to name the file as well as the system's reason.
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

TEST(PowerWordStore, SaveWritesWindows1252WhenEveryEntryFitsElseUtf8WithItsMark)
{
    struct Case {
        const char *name;
        std::vector<Text> entries;
        std::string bytes;
    };
    // Literals are split after \xBF where the next letter is a hex digit, as in "amazing" or
    // "caf"; otherwise the escape would run on into the word.
    const Case cases[] = {
        {"fits",
         {u"amazing", kCurly, u"caf\u00E9",
          u"o\x1F"
          u"er"},
         "amazing\r\nit\x92s here\r\ncaf\xE9\r\no\x1F"
         "er\r\n"},
        {"empty list", {}, ""},
        {"Cyrillic",
         {u"amazing", u"\u0434\u0430 yes", kCurly},
         "\xEF\xBB\xBF"
         "amazing\r\n\xD0\xB4\xD0\xB0 yes\r\nit\xE2\x80\x99s here\r\n"},
        {"emoji", {u"win \U0001F600"}, "\xEF\xBB\xBFwin \xF0\x9F\x98\x80\r\n"},
        // In Windows-1252 these two characters are the bytes of UTF-8 "é" and would read back so.
        {"Windows-1252 bytes that form UTF-8",
         {u"caf\u00C3\u00A9"},
         "\xEF\xBB\xBF"
         "caf\xC3\x83\xC2\xA9\r\n"},
    };
    for (const Case &c : cases) {
        TempFolder dir;
        const auto file = dir / "PowerWordsData.txt";
        SavePowerWords(file, c.entries);
        // Compares the raw bytes, since a reader alone could not show which encoding was chosen or
        // whether a mark was written. An empty list gives an empty file with no mark.
        EXPECT_EQ(Slurp(file), c.bytes) << c.name;
        // Every reader gets back what was saved.
        EXPECT_EQ(ReadPowerWordsForEditing(file).lines, c.entries) << c.name;
        // The panel reader trims and skips blanks, so this equality holds only as long as the
        // cases have no blank or space-padded entries.
        EXPECT_EQ(ReadPowerWordsForEditorPanel(file), c.entries) << c.name;
        // The scoring reader does no decoding, so its bytes go through the decoder and the line
        // splitter here. The closing line break must not produce an extra empty entry.
        EXPECT_EQ(SplitLines(DecodePowerWordsFile(ReadPowerWordsBytesForScoring(file)).text), c.entries) << c.name;
    }
}

TEST(PowerWordStore, FilesWrittenInWindows1252ReadAsBefore)
{
    // Every character Windows-1252 holds, the five undefined bytes included, one entry each.
    std::string bytes;
    // The counter is an int because a char could never reach 0x100. The "x" after each byte keeps
    // the high bytes from forming UTF-8: a lead byte such as 0xC3 would need a continuation byte
    // next, and "x" is none. The whole text is therefore taken as Windows-1252.
    for (int b = 0x20; b < 0x100; ++b)
        bytes += std::string(1, char(b)) + "x\r\n";
    const DecodedText read = DecodePowerWordsFile(bytes);
    EXPECT_EQ(read.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(read.text, DecodeWindows1252(bytes));
    EXPECT_EQ(DecodePowerWordsFile(FirstStartPowerWordsBytes()).text, DecodeWindows1252(FirstStartPowerWordsBytes()));
}

TEST(PowerWordStore, AppendKeepsTheEncodingItFound)
{
    struct Case {
        const char *fixture;
        std::string expected;
    };
    // U+2019 exists in Windows-1252 but the Cyrillic letter does not, so this word cannot be
    // appended to such a file without changing its encoding.
    const Text added = u"last \u2019 \u0434";
    const Text all = u"amazing\r\nit\u2019s here\r\nzinger\r\nlast \u2019 \u0434\r\n";
    const Case cases[] = {
        {"Utf8Bom.txt", "\xEF\xBB\xBF"
                        "amazing\r\nit\xE2\x80\x99s here\r\nzinger\r\nlast \xE2\x80\x99 \xD0\xB4\r\n"},
        {"Utf16LeBom.txt", "\xFF\xFE" + EncodeUtf16LE(all)},
        {"Utf16BeBom.txt", "\xFE\xFF" + EncodeUtf16BE(all)},
        // UTF-8 without a mark stays so.
        {"Utf8NoBom.txt", "amazing\r\nit\xE2\x80\x99s here\r\nzinger\r\nlast \xE2\x80\x99 \xD0\xB4\r\n"},
        // A Windows-1252 file that cannot hold the Cyrillic letter becomes UTF-8 with its mark.
        {"NoFinalBreak.txt", "\xEF\xBB\xBF"
                             "alpha\r\nbeta\r\nlast \xE2\x80\x99 \xD0\xB4\r\n"},
    };
    // NoFinalBreak.txt also shows that a missing last line break is supplied before the new word;
    // otherwise "beta" and "last" would run together on one line.
    for (const Case &c : cases) {
        TempFolder dir;
        const auto file = dir / "PowerWordsData.txt";
        // Appending changes the file, so it works on a copy of the fixture.
        std::filesystem::copy_file(PowerWordsFixture(c.fixture), file);
        EXPECT_TRUE(AppendPowerWord(file, added)) << c.fixture;
        EXPECT_EQ(Slurp(file), c.expected) << c.fixture;
    }
}

TEST(PowerWordStore, AppendOfAWordPresentInAnotherCaseWritesNothing)
{
    TempFolder dir;
    const auto file = dir / "PowerWordsData.txt";
    WriteInPlace(file, "amazing\r\nfree\n");
    // Equal contents would not reveal a rewrite with the same bytes, so the file's identity is
    // compared as well.
    const auto before = GetFileIdentity(file);
    EXPECT_FALSE(AppendPowerWord(file, u"Amazing"));
    EXPECT_FALSE(AppendPowerWord(file, u"FREE"));
    EXPECT_EQ(Slurp(file), "amazing\r\nfree\n");
    EXPECT_EQ(GetFileIdentity(file), before);
    // Only the letter case is ignored: surrounding spaces make a different word.
    EXPECT_TRUE(AppendPowerWord(file, u"free "));
    // An append that does write also brings the other line ends to CR LF: the lone LF after "free"
    // has become CR LF.
    EXPECT_EQ(Slurp(file), "amazing\r\nfree\r\nfree \r\n");
}

TEST(PowerWordStore, AppendToMissingFileWritesResetListAndTheWord)
{
    TempFolder dir;
    const auto file = dir / "PowerWordsData.txt";
    EXPECT_TRUE(AppendPowerWord(file, u"quillora"));
    std::vector<Text> expected(PowerWordsMemo().begin(), PowerWordsMemo().end());
    expected.push_back(u"quillora");
    // The word goes after the complete reset list, including the digits and number words that the
    // first-start list lacks.
    EXPECT_EQ(Slurp(file), PowerWordsFileBytes(expected));
    const PowerWordLines read = ReadPowerWordsForEditing(file);
    // The 1828 entries of the reset list and the new word.
    EXPECT_EQ(read.lines.size(), 1829u);
    EXPECT_EQ(read.encoding, TextEncoding::Windows1252);
    EXPECT_FALSE(read.hadByteOrderMark);
    // U+2019 of the reset list is the byte 0x92, the unit separators stay single bytes.
    EXPECT_NE(Slurp(file).find("\r\nit\x92s here\r\n"), std::string::npos);
    // The line breaks around the word make the search match a whole entry and not part of a longer
    // one.
    EXPECT_NE(Slurp(file).find("\r\na\x1F"
                               "ordable\r\n"),
              std::string::npos);
}

TEST(PowerWordStore, UnreadableOrUnwritableFileReportsTheSystemsReason)
{
    TempFolder dir;
    // A folder where the file should be: it cannot be read, and the append writes nothing.
    const auto folder = dir / "PowerWordsData.txt";
    std::filesystem::create_directory(folder);
    // The unary plus turns each lambda into a plain function pointer. Lambdas all have types of
    // their own, and the list in braces needs one common type.
    for (auto op : {+[](const std::filesystem::path &p) { ReadPowerWordsForEditing(p); },
                    +[](const std::filesystem::path &p) { ReadPowerWordsForEditorPanel(p); },
                    +[](const std::filesystem::path &p) { ReadPowerWordsBytesForScoring(p); },
                    +[](const std::filesystem::path &p) { AppendPowerWord(p, u"word"); }}) {
        try {
            op(folder);
            // ADD_FAILURE lets the loop go on to the remaining operations, where FAIL would leave
            // the test at the first one.
            ADD_FAILURE() << "no error";
        } catch (const QuilloraError &e) {
            EXPECT_NE(std::string(e.what()).find("Is a directory"), std::string::npos) << e.what();
        }
    }
    // The append must not have replaced the folder with a file.
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // A file in a folder that does not exist cannot be created.
    const auto nowhere = dir / "missing" / "PowerWordsData.txt";
    try {
        // Saving does not create missing parent folders; the error carries both the step that
        // failed and the system's reason.
        SavePowerWords(nowhere, {u"free"});
        ADD_FAILURE() << "no error";
    } catch (const QuilloraError &e) {
        EXPECT_NE(std::string(e.what()).find("Cannot create file"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

TEST(PowerWordStore, OversizedFileIsRefused)
{
    TempFolder dir;
    const auto file = dir / "PowerWordsData.txt";
    WriteInPlace(file, "");
    // resize_file needs an existing file, hence the empty one written first. One byte over the
    // limit is the smallest size that must be refused.
    std::filesystem::resize_file(file, kMaxPowerWordsFileBytes + 1);
    EXPECT_THROW(ReadPowerWordsForEditing(file), QuilloraError);
    EXPECT_THROW(ReadPowerWordsBytesForScoring(file), QuilloraError);
}

TEST(PowerWordStore, WritesAdvanceTheWriteGeneration)
{
    TempFolder dir;
    const auto file = dir / "PowerWordsData.txt";
    // The counter takes no file argument and may already have been advanced by other tests in the
    // process, so the values are compared with each other and not with fixed numbers.
    const auto g0 = PowerWordsWriteGeneration();
    SavePowerWords(file, {u"free"});
    const auto g1 = PowerWordsWriteGeneration();
    EXPECT_GT(g1, g0);
    EXPECT_FALSE(AppendPowerWord(file, u"Free"));
    // An append refused as a duplicate writes nothing and leaves the counter as it was, so a
    // changed value points to an actual write.
    EXPECT_EQ(PowerWordsWriteGeneration(), g1);
    EXPECT_TRUE(AppendPowerWord(file, u"gift"));
    EXPECT_GT(PowerWordsWriteGeneration(), g1);
}
