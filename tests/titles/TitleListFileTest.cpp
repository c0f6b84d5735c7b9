/*
 * Tests reading a file of titles, whose lines are handed one by one to a callback. Each case puts
 * a file in a temporary folder, then either compares the decoded lines or expects a QuilloraError
 * with an exact message. A refused file must fail before its first line is handed over, so the
 * caller never holds part of it.
 */
#include "titles/TitleListFile.h"

#include "common/FileIO.h"
#include "common/QuilloraError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace quillora {
namespace {

std::vector<Text> ReadLines(const std::filesystem::path &path)
{
    std::vector<Text> lines;
    // The view is copied into a Text because the collected lines outlive the callback.
    ReadTitleListFile(path, [&lines](TextView line) { lines.emplace_back(line); });
    return lines;
}

TEST(TitleListFile, ReadsByTheTextFileRule)
{
    test::TempFolder folder;
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<Text> lines;
    };
    // Without a mark, bytes that are not valid UTF-8, such as E9 before a line break, are read as
    // Windows-1252. The length 10 keeps the zero bytes of the UTF-16 case, and literals are split
    // where a hex escape would swallow a following a, b or d.
    const Case cases[] = {
        {"utf-8 without mark", "caf\xC3\xA9\r\nna\xC3\xAFve", {u"caf\u00e9", u"na\u00efve"}},
        {"windows-1252", "caf\xE9\n\x93quoted\x94", {u"caf\u00e9", u"\u201cquoted\u201d"}},
        {"utf-16 with mark",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0b\0",
                     10),
         {u"a", u"b"}},
        {"utf-8 mark",
         "\xEF\xBB\xBF"
         "x\ry",
         {u"x", u"y"}},
        {"control codes kept",
         "a\x01"
         "b\tc\x08"
         "d",
         {u"a\x01"
          u"b\tc\x08"
          u"d"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / "titles.txt";
        WriteFileAtomic(path, c.bytes);
        EXPECT_EQ(ReadLines(path), c.lines);
    }
}

TEST(TitleListFile, BadInputIsRefusedWithItsReason)
{
    test::TempFolder folder;
    const auto sparse = folder / "huge.txt";
    WriteFileAtomic(sparse, "a\n");
    // Extends the two-byte file to one byte past the limit without writing the content out.
    std::filesystem::resize_file(sparse, MaxTitleListBytes + 1);
    const auto binary = folder / "binary.txt";
    WriteFileAtomic(binary, std::string("PK\x03\x04\0\0\x14\0", 8));
    const auto longLine = folder / "long.txt";
    WriteFileAtomic(longLine, "short\n" + std::string(10'000'000, 'x') + "\n");
    struct Case {
        const char *name;
        std::filesystem::path path;
        std::string reason;
    };
    const Case cases[] = {
        {"folder", folder.path(), "Is a directory"},
        {"missing", folder / "gone.txt", "No such file or directory"},
        {"over the limit", sparse, "File too large"},
        {"binary", binary, "Not a text file"},
        {"10 MB line", longLine, "Line 2 is longer than 1,048,576 characters"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool called = false;
        try {
            ReadTitleListFile(c.path, [&called](TextView) { called = true; });
            ADD_FAILURE() << "accepted";
        } catch (const QuilloraError &e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + PathText(c.path) + "\". " + c.reason);
        }
        EXPECT_FALSE(called); // nothing reaches the dialog from a refused file
    }
}

} // namespace
} // namespace quillora
