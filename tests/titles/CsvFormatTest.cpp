/*
 * Checks the CSV export byte by byte: a heading line, then one line per title with its fields
 * quoted, encoded as UTF-8 and ended by CR LF. A table row has nine cells, the first being a
 * tagged record; the sixteen CSV fields are drawn from the record and the other cells.
 * CsvFileBytes builds the bytes, and the last test checks that WriteCsvFile puts the same ones on
 * disk.
 */
#include "titles/CsvFormat.h"

#include "analysis/TitleRecord.h"
#include "common/FileIO.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace quillora {
namespace {

// Sixteen headings that begin each expected output; the size of this line is also the offset at
// which the first data line starts.
const std::string HeadingLine =
    "\"Title\",\"Power Words Found\",\"Power Words Count\",\"Power Score\",\"Power Words Notes\",\"Word Count\","
    "\"Word Count Score\",\"Word Count Notes\",\"Character Count\",\"Character Count Score\","
    "\"Character Count Notes\",\"Length Score\",\"Sentiment Polarity\",\"Sentimental Value\","
    "\"Sentimental Score\",\"Overall Score\"\r\n";

Text SampleRecord()
{
    Text power, length, senti;
    AppendElement(power, tags::powerwords_found, u"best");
    AppendElement(power, tags::powerwords_count, u"1");
    AppendElement(power, tags::power_suggest, suggest::PowerSome);
    AppendElement(length, tags::word_count, u"2");
    AppendElement(length, tags::word_score, u"30");
    AppendElement(length, tags::wordcount_suggest, suggest::WordsFew);
    AppendElement(length, tags::char_count, u"8");
    AppendElement(length, tags::char_score, u"10");
    AppendElement(length, tags::charcount_suggest, suggest::CharsFew);
    AppendElement(senti, tags::senti_polarity, u"POS");
    AppendElement(senti, tags::senti_suggest, suggest::SentiPos);
    AppendElement(senti, tags::senti_polarity_more, u"Weak positive");
    AppendElement(senti, tags::senti_value, u"0.63");
    return JoinTitleRecord(power, length, senti);
}

TEST(CsvFormat, TitleLineHoldsSixteenFieldsWithoutMarkup)
{
    TitleTable t;
    // Cells 5 to 8 give the scores 50, 20, 90 and 47.50, while the notes, the word and character
    // count scores and the sentiment come from the record. The polarity written is "Weak
    // positive", from senti_polarity_more, not the short "POS".
    t.rows.push_back({SampleRecord(), u"<b>best</b> way", u"best", u"8", u"2", u"50", u"20", u"90", u"47.50"});
    const std::string expected =
        HeadingLine + "\"best way\",\"best\",\"1\",\"50\",\"Your title might perform better with more power words. "
                      "Try inserting more powerful emotional words into your title.\",\"2\",\"30\",\"Your title is "
                      "light on words. Try re-writing your title to use about 6-7 words to improve it's score.\","
                      "\"8\",\"10\",\"Your title is a little short. A longer title will improve it's seo value.\","
                      "\"20\",\"Weak positive\",\"0.63\",\"90\",\"47.50\"\r\n";
    EXPECT_EQ(CsvFileBytes(t), expected);
}

TEST(CsvFormat, ValuesAreQuotedUtf8AndCellsFoundByHeading)
{
    struct Case {
        const char *name;
        Text title;
        std::string field;
    };
    // A quote inside a field is doubled, and the field gets its own pair around it. The lone
    // surrogate has no UTF-8 form and comes out as U+FFFD, bytes EF BF BD.
    const Case cases[] = {
        {"double quote doubled", u"say \"hi\" now", "\"say \"\"hi\"\" now\""},
        {"not trimmed", u" spaced ", "\" spaced \""},
        {"utf-8 without mark", u"caf\u00e9 \u20ac", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        {"quote beside non-ascii", u"\"caf\u00e9\"", "\"\"\"caf\xC3\xA9\"\"\""},
        {"pair and lone surrogate", u"\U0001F600 \xD800", "\"\xF0\x9F\x98\x80 \xEF\xBF\xBD\""},
        {"closing bracket alone kept", u"a > b", "\"a > b\""},
        {"empty", u"", "\"\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TitleTable t;
        t.rows.push_back({u"", c.title, u"", u"", u"", u"-", u"-", u"-", u"-"});
        const std::string bytes = CsvFileBytes(t);
        // Taking one character beyond the field brings in the comma, so a longer value cannot pass
        // as a match.
        EXPECT_EQ(bytes.substr(HeadingLine.size(), c.field.size() + 1), c.field + ",");
    }
    // Columns are found by heading: moving "Overall Score" moves the value that is written.
    TitleTable moved;
    // After the swap cell 7 stands under the heading "Overall Score", so its 33.00 must be written
    // last and the 3 of cell 8 before it.
    std::swap(moved.heading[7], moved.heading[8]);
    moved.rows.push_back({u"", u"t", u"", u"", u"", u"1", u"2", u"33.00", u"3"});
    const std::string bytes = CsvFileBytes(moved);
    EXPECT_EQ(bytes.substr(bytes.size() - 13), "\"3\",\"33.00\"\r\n");
}

TEST(CsvFormat, EmptyTableGivesTheHeadingLineOnly)
{
    EXPECT_EQ(CsvFileBytes(TitleTable{}), HeadingLine);
}

TEST(CsvFormat, WrittenFileHoldsTheSameBytes)
{
    TitleTable t;
    t.rows.push_back({SampleRecord(), u"one", u"", u"3", u"1", u"0", u"0", u"60", u"12.00"});
    // The process id keeps test runs at the same time from writing to one file.
    const auto path = std::filesystem::temp_directory_path() / ("quillora-csv-" + std::to_string(::getpid()) + ".txt");
    WriteCsvFile(path, t);
    EXPECT_EQ(ReadFileBytes(path), CsvFileBytes(t));
    std::filesystem::remove(path);
}

} // namespace
} // namespace quillora
