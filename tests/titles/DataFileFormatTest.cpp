/*
 * Checks the text format in which title tables are saved: a size line with columns and rows, "cw"
 * lines with column widths, then one "column,row,text" line for each cell that is not empty, row 0
 * being the headings. Tables made by SampleTable go through DataFileText or DataFileBytes and back
 * through ParseDataFile, its byte and piece forms, or ReadDataFile. Fixture files cover a
 * seven-column layout and damaged input. Where a cell cannot come back unchanged, IsStoredExactly
 * and RowsNotStoredExactly must say so.
 */
#include "titles/DataFileFormat.h"

#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace quillora {
namespace {

const std::filesystem::path FixtureDir = std::filesystem::path(QUILLORA_TEST_DATA_DIR) / "titles";

// Only title and overall vary; the other seven cells are filled so that a cell lost or moved on
// the way shows up.
TitleRow SampleRow(TextView title, TextView overall)
{
    TitleRow row;
    row[0] = u"<Z><powerwords_found>free</powerwords_found><char_count>9</char_count></Z>";
    row[1] = Text(title);
    row[2] = u"free";
    row[3] = u"9";
    row[4] = u"2";
    row[5] = u"50";
    row[6] = u"0";
    row[7] = u"60";
    row[8] = Text(overall);
    return row;
}

// Each title ends in its row index, so swapped or missing rows make a comparison fail.
TitleTable SampleTable(std::size_t n)
{
    TitleTable t;
    for (std::size_t i = 0; i < n; ++i)
        t.rows.push_back(SampleRow(u"<b>free</b> tips " + Latin1ToText(std::to_string(i)), u"34.50"));
    return t;
}

std::filesystem::path TempPath(const std::string &name)
{
    return std::filesystem::temp_directory_path() / ("quillora-datafile-" + std::to_string(::getpid()) + "-" + name);
}

TEST(DataFileFormat, OneTitleGivesTheDocumentedLines)
{
    const Text text = DataFileText(SampleTable(1));
    const std::vector<Text> lines = SplitLines(text);
    // One size line, nine widths, eight headings and at least one cell make 19, the number the
    // fixed indexes below rely on.
    ASSERT_GE(lines.size(), 19u);
    // The row count includes the heading row, so one title gives 2.
    EXPECT_EQ(lines[0], u"9,2");
    EXPECT_EQ(lines[1], u"cw 0,0");
    EXPECT_EQ(lines[2], u"cw 1,160");
    EXPECT_EQ(lines[9], u"cw 8,82");
    EXPECT_EQ(lines[10], u"1,0,Title"); // the empty heading of column 0 gives no line
    EXPECT_EQ(lines[17], u"8,0,Overall Score");
    EXPECT_EQ(lines[18].substr(0, 7), u"0,1,<Z>");
    EXPECT_EQ(lines.back(), u"8,1,34.50");
    EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");
    EXPECT_EQ(text.find(u"\n"), text.find(u"\r\n") + 1); // every break is CR LF
}

TEST(DataFileFormat, BytesAreUtf16LittleEndianWithMark)
{
    const std::string bytes = DataFileBytes(SampleTable(3));
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // The length is given because the literal holds zero bytes. "\0004" is the octal escape \000
    // followed by the digit 4, since an octal escape takes at most three digits.
    EXPECT_EQ(bytes.substr(2, 6), std::string("9\0,\0004\0", 6));            // three titles: '9,4'
    EXPECT_EQ(SplitLines(DecodeUtf16LE(bytes.substr(2)))[10], u"1,0,Title"); // nine width lines first
}

TEST(DataFileFormat, FractionalWidthIsWrittenInGeneralFormat)
{
    TitleTable t = SampleTable(1);
    // Fifteen significant digits are kept, so 123.456789012345678 is written as 123.456789012346,
    // while 82.5 gets no trailing zeros.
    t.colWidths[1] = 123.456789012345678;
    t.colWidths[2] = 82.5;
    const std::vector<Text> lines = SplitLines(DataFileText(t));
    EXPECT_EQ(lines[2], u"cw 1,123.456789012346");
    EXPECT_EQ(lines[3], u"cw 2,82.5");
    EXPECT_DOUBLE_EQ(ParseDataFile(DataFileText(t), "x").colWidths[2], 82.5);
}

TEST(DataFileFormat, SaveAndLoadGiveTheSameRows)
{
    TitleTable t = SampleTable(3);
    t.rows[1][8].clear(); // an empty cell gives no line and comes back empty
    // Only the first two commas of a line separate fields; those in the text must survive.
    t.rows[2][3] = u"commas, inside, text";
    const auto path = TempPath("roundtrip.qrlx");
    WriteDataFile(path, t);
    const TitleTable back = ReadDataFile(path);
    std::filesystem::remove(path);
    EXPECT_EQ(back.heading, TitleHeadings());
    EXPECT_EQ(back.rows, t.rows);
    EXPECT_EQ(back.colWidths, t.colWidths);
}

TEST(DataFileFormat, LineBreaksInCellsAreStoredOnOneLine)
{
    struct Case {
        const char *name;
        Text cell;
        Text stored;
    };
    // When a cell has a line feed, CR is stored as tab, LF as backspace and NUL as code 1; without
    // one a tab stays a tab. The length 6 keeps the NUL inside the literal, and the stored literal
    // is split because "\x01c" would be read as a single escape.
    const Case cases[] = {
        {"crlf", u"two\r\nlines", u"two\t\blines"},
        {"crlf with nul", Text(u"a\r\nb\0c", 6),
         u"a\t\bb\x01"
         u"c"},
        {"lf only", u"a\nb", u"a\bb"},
        {"no break", u"tab\tstays", u"tab\tstays"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeCellText(c.cell), c.stored);
        TitleTable t = SampleTable(1);
        t.rows[0][1] = c.cell;
        const Text text = DataFileText(t);
        EXPECT_NE(text.find(u"1,1," + c.stored + u"\r\n"), Text::npos);
        EXPECT_EQ(ParseDataFile(text, "x").rows.at(0)[1], c.cell);
    }
}

TEST(DataFileFormat, SevenColumnLayoutGetsEmptyCountColumns)
{
    const TitleTable t = ReadDataFile(FixtureDir / "seven-columns.qrlx");
    ASSERT_EQ(t.rows.size(), 1u);
    // Old columns 0 to 2 keep their places and 3 to 6 move to 5 to 8, which leaves the two count
    // columns, 3 and 4, empty.
    const TitleRow expected{u"<Z><powerwords_found>free</powerwords_found></Z>",
                            u"<b>free</b> tips",
                            u"free",
                            u"",
                            u"",
                            u"50",
                            u"30",
                            u"60",
                            u"40.50"};
    EXPECT_EQ(t.rows[0], expected);
    EXPECT_EQ(t.colWidths[8], 90); // the width of old column 6 moves with it
    EXPECT_EQ(t.colWidths[3], ScoreColumnWidth);
}

TEST(DataFileFormat, HostileFilesNeverCrash)
{
    const std::string corrupt = "File contains no data or corrupt file ";
    struct Case {
        const char *file;
        std::optional<std::vector<Text>> titles; // nothing: the file is refused as corrupt
    };
    // An empty list differs from nullopt: the file is accepted but holds no titles.
    const Case cases[] = {
        {"empty.qrlx", std::nullopt},
        {"empty-size-line.qrlx", std::nullopt},
        {"zero-columns.qrlx", std::nullopt},
        {"negative-counts.qrlx", std::nullopt},
        {"counts-not-numbers.qrlx", std::nullopt},
        {"counts-overflow.qrlx", std::nullopt},
        {"size-line-without-comma.qrlx", std::nullopt},
        {"binary-junk.qrlx", std::nullopt},
        {"huge-counts.qrlx", std::vector<Text>{u"far title"}},
        {"lines-without-commas.qrlx", std::vector<Text>{u"kept title"}},
        {"cells-outside-counts.qrlx", std::vector<Text>{u"inside"}},
        {"odd-utf16.qrlx", std::vector<Text>{u"odd title"}},
        {"heading-only.qrlx", std::vector<Text>{}},
        {"cr-only-lines.qrlx", std::vector<Text>{u"first", u"second"}},
        {"utf8-with-mark.qrlx", std::vector<Text>{u"caf\u00e9 title"}},
        {"ansi-without-mark.qrlx", std::vector<Text>{u"caf\u00e9 title"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = FixtureDir / c.file;
        if (!c.titles) {
            try {
                ReadDataFile(path);
                ADD_FAILURE() << "accepted";
            } catch (const QuilloraError &e) {
                EXPECT_EQ(e.what(), corrupt + PathText(path));
            }
            continue;
        }
        const TitleTable t = ReadDataFile(path);
        std::vector<Text> titles;
        for (const TitleRow &row : t.rows)
            titles.push_back(row[1]);
        EXPECT_EQ(titles, *c.titles);
    }
}

TEST(DataFileFormat, CellsOfOneRowMayStandAnywhere)
{
    // Each line is column, row, text. Row 3 gets its cells from lines scattered around those of
    // row 1, and no line mentions row 2, so the row numbers in the file do not become indexes: row
    // 3 loads as rows[0].
    const Text text = u"9,4\r\n2,3,win\r\n1,3,win big\r\n1,1,  \r\n0,1,rec\r\n1,3,win bigger\r\n";
    const TitleTable t = ParseDataFile(text, "x");
    ASSERT_EQ(t.rows.size(), 1u);           // row 1 has a blank title and is not loaded
    EXPECT_EQ(t.rows[0][1], u"win bigger"); // a later line for the same cell wins
    EXPECT_EQ(t.rows[0][2], u"win");
}

TEST(DataFileFormat, MissingAndEndlessFilesAreReported)
{
    const auto missing = TempPath("missing.qrlx");
    try {
        ReadDataFile(missing);
        ADD_FAILURE() << "read a missing file";
    } catch (const QuilloraError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + PathText(missing) + "\". No such file or directory");
    }
    // A file is read piece by piece whatever its size; a line longer than any the program writes
    // (here 600 MB of zeros after the size line) is refused once the limit is passed.
    const auto big = TempPath("big.qrlx");
    WriteFileAtomic(big, "9,2\r\n");
    // Growing the file this way fills it with zero bytes, so the test needs no 600 MB buffer of
    // its own.
    std::filesystem::resize_file(big, 600'000'000);
    EXPECT_THROW(ReadDataFile(big), QuilloraError);
    std::filesystem::remove(big);
}

TEST(DataFileFormat, TooManyRowsIsCorruptNotMemory)
{
    // The size line claims 2147483647 rows, far above the lines that follow. Each line holds a
    // title that is not blank, so every row would count and the total passes MaxDataFileRows by
    // one.
    Text text = u"9,2147483647\r\n";
    for (std::size_t r = 1; r <= MaxDataFileRows + 1; ++r)
        text += u"1," + Latin1ToText(std::to_string(r)) + u",t\r\n";
    EXPECT_THROW(ParseDataFile(text, "x"), QuilloraError);
}

TEST(DataFileFormat, TheLongestCellWritersAllowLoads)
{
    TitleTable t = SampleTable(1);
    t.rows[0][1] = Text(MaxDataFileCellChars, u'w');
    const TitleTable back = ParseDataFile(DataFileText(t), "x");
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0][1].size(), MaxDataFileCellChars);
    t.rows[0][1] += Text(32, u'w'); // beyond what any writer writes
    EXPECT_THROW(ParseDataFile(DataFileText(t), "x"), QuilloraError);
}

TEST(DataFileFormat, ReadInPiecesGivesTheSameTable)
{
    // Pieces cut inside a UTF-16 unit, inside a UTF-8 sequence and between CR and LF.
    TitleTable t = SampleTable(40);
    // Characters of two, three and four UTF-8 bytes, the last also a surrogate pair in UTF-16,
    // give the cuts something to split.
    t.rows[7][1] = u"caf\u00e9 \u4e2d\u6587 \U0001F600 title";
    const std::string utf16 = DataFileBytes(t);
    // The three leading bytes are the UTF-8 byte order mark, so one table is tested in both
    // encodings.
    const std::string utf8 = "\xEF\xBB\xBF" + EncodeUtf8(DataFileText(t));
    for (const std::string *bytes : {&utf16, &utf8}) {
        const auto path = TempPath("pieces.qrlx");
        WriteFileAtomic(path, *bytes);
        std::uint64_t calls = 0;
        const auto whole = ReadDataFile(path, [&](std::uint64_t done, std::uint64_t total) {
            ++calls;
            EXPECT_LE(done, total);
            return true;
        });
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->rows, t.rows);
        EXPECT_GE(calls, 1u);
        // A cut of 1 splits every UTF-16 unit, 2 parts the surrogate pair, and odd sizes such as 3
        // and 7 shift the split from piece to piece.
        for (std::size_t cut : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(1001)}) {
            SCOPED_TRACE(cut);
            std::vector<std::string_view> pieces;
            for (std::size_t at = 0; at < bytes->size(); at += cut)
                pieces.push_back(std::string_view(*bytes).substr(at, cut));
            EXPECT_EQ(ParseDataFilePieces(pieces, "x").rows, t.rows);
        }
        std::filesystem::remove(path);
    }
}

TEST(DataFileFormat, ProgressCanStopTheRead)
{
    const auto path = TempPath("stop.qrlx");
    WriteDataFile(path, SampleTable(5));
    // A callback that returns false gives an empty result and not an exception.
    EXPECT_FALSE(ReadDataFile(path, [](std::uint64_t, std::uint64_t) { return false; }));
    std::filesystem::remove(path);
}

TEST(DataFileFormat, EveryControlCodeInATitleComesBackOrIsNamed)
{
    // A title holding code c inside it: all come back unchanged but code 8, which the reader
    // takes for a stored line feed; that row is named before saving.
    for (char16_t c = 0; c < 32; ++c) {
        if (c == u'\r' || c == u'\n')
            continue; // a title never holds a line break
        SCOPED_TRACE(int(c));
        TitleTable t = SampleTable(3);
        t.rows[1][1] = Text(u"before ") + c + u" after";
        const TitleTable back = ParseDataFileBytes(DataFileBytes(t), "x");
        if (c == 8) {
            // Row numbers are counted from 1 here, so the changed rows[1] is reported as 2.
            EXPECT_EQ(RowsNotStoredExactly(t), std::vector<std::size_t>{2});
            EXPECT_NE(back.rows.at(1)[1], t.rows[1][1]);
        } else {
            EXPECT_TRUE(RowsNotStoredExactly(t).empty());
            EXPECT_EQ(back.rows, t.rows);
        }
    }
}

TEST(DataFileFormat, CellsWithLineBreaksAreExactOnlyWithoutTheStoredCodes)
{
    struct Case {
        const char *name;
        Text cell;
        bool exact;
    };
    // Cells with a line feed come back exactly only if they hold no tab or code 1 of their own,
    // since reading turns those into CR and NUL. A backspace is read as a line feed, and a CR
    // without a line feed is not kept either.
    const Case cases[] = {
        {"crlf", u"two\r\nlines", true},
        {"lf only", u"a\nb", true},
        {"crlf and nul", Text(u"a\r\nb\0c", 6), true},
        {"cr only", u"a\rb", false},
        {"crlf and tab", u"a\r\nb\tc", false},
        {"crlf and code 1",
         u"a\r\nb\x01"
         u"c",
         false},
        {"backspace", u"a\bb", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsStoredExactly(c.cell), c.exact);
        TitleTable t = SampleTable(1);
        t.rows[0][2] = c.cell;
        // The answer of IsStoredExactly must match a real round trip in both directions, so it may
        // neither miss a changed cell nor report an unchanged one.
        EXPECT_EQ(ParseDataFile(DataFileText(t), "x").rows.at(0)[2] == c.cell, c.exact);
    }
}

} // namespace
} // namespace quillora
