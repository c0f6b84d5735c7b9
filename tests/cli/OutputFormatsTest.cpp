/*
 * Holds the bytes written for scored titles in csv, txt, jsonl and qrlx to independent ways of
 * getting the same bytes. Most tests write a power-word list into a LexiconFolder, turn the files
 * into indexes, fill a TitleValues with AnalyzeTitleValues and pass it to AppendTitleOutput. The
 * result is compared with a row composed from record text, or with the plain functions in the
 * reference namespace. Other tests tie the JSON members to the field lists, and those lists to the
 * tables of the manual page. The last test covers the input column and the guarding of spreadsheet
 * formulas.
 */
#include "cli/OutputFormats.h"

#include "analysis/LexiconTestFiles.h"
#include "analysis/PowerWordIndex.h"
#include "analysis/TrickyTitles.h"
#include "common/Codecs.h"
#include "titles/RecordValues.h"

#include "reference/JsonLineReference.h"
#include "reference/TitleOutputReference.h"
#include "support/ExtendedLiteral.h"
#include "titles/TitleResultFields.h"
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

namespace quillora::cli {
namespace {

// The analysis the values stand for, composed from the record parts they write, as the row of
// a title always was.
TitleAnalysis AnalysisOfParts(TextView title, const TitleValues &v)
{
    // Each part is appended to its own empty text, because the composing call takes the three
    // separately, each beside its score.
    Text power, length, sentiment;
    AppendPowerPart(power, v.power);
    AppendLengthPart(length, v.length);
    AppendSentimentPart(sentiment, v.sentiment);
    // v.overall is not handed over here, so the row can only agree with the values while v.overall
    // fits the three scores. A caller that changes a score has to set it again with OverallScore
    // first.
    return ComposeTitleAnalysis(title, v.power.score, power, v.length.score, length, v.sentiment.score, sentiment);
}

// Sends one title through both overloads of AppendTitleOutput, one given the values and one given
// the row, and expects equal bytes in all four formats. Only the jsonl line is also held to a
// reference, so for the other formats this shows agreement between the two paths and no more.
void ExpectSameOutput(TextView title, const TitleValues &values)
{
    const TitleAnalysis analysis = AnalysisOfParts(title, values);
    EXPECT_EQ(ComposeTitleAnalysis(title, values).cells, analysis.cells);
    // The found text is cell 2 of the row, and GetTitleInsights is given FoundCell in the tests
    // below, so the two have to be the same text.
    EXPECT_EQ(values.FoundCell(), analysis.cells[2]);
    for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::Txt, OutputFormat::Jsonl, OutputFormat::Qrlx}) {
        // Both buffers start with text, so a writer that cleared or overwrote its buffer instead
        // of appending would fail against the reference line.
        std::string fromValues = "head\r\n";
        std::string fromAnalysis = fromValues;
        AppendTitleOutput(fromValues, format, 4, title, values);
        AppendTitleOutput(fromAnalysis, format, 4, title, analysis);
        EXPECT_EQ(fromValues, fromAnalysis) << OutputFormatNames[int(format)];
        if (format == OutputFormat::Jsonl) {
            EXPECT_EQ(fromValues, "head\r\n" + reference::JsonLineReference(title, analysis));
        }
    }
}

// A scored title's values with the found text, the counts and the sentiment replaced.
TitleValues Varied(TitleValues v, TextView found, std::size_t count, bool stopped)
{
    // Works on a copy, so the caller's scored values serve again for the next case. Only the texts
    // and counts change, while the power and length scores stay as scored and need not fit the new
    // counts: a count of 300 gives 300 words and 2100 characters.
    v.power.found = Text(found);
    v.power.count = count;
    v.length.words = count;
    v.length.chars = count * 7;
    if (stopped)
        v.sentiment = StoppedSentiment();
    // Has to come after the sentiment is replaced, since StoppedSentiment brings its own score
    // into the overall one.
    v.overall = OverallScore(v.power.score, v.length.score, v.sentiment.score);
    return v;
}

// Runs the tricky titles as they are scored, then 2 titles with 10 found texts, stopped or not,
// and two counts each, which makes 80 further comparisons.
TEST(OutputFormats, ValuesGiveTheBytesOfTheRow)
{
    test::LexiconFolder folder;
    ScorerFiles files;
    files.powerWordsFile = folder.write("PowerWordsData.txt", test::TrickyPowerWords());
    files.sentiment = test::CarriedLexiconFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    TitleValues values;
    for (const Text &title : test::TrickyTitles()) {
        SCOPED_TRACE(EncodeUtf8(title));
        AnalyzeTitleValues(title, indexes, values);
        ExpectSameOutput(title, values);
    }
    // Found texts no list can give, where the record's tags read back what the values do not hold.
    const Text founds[] = {u"a<b",
                           u"x>y",
                           u"win</powerwords_found>",
                           u"<powerwords_count>7",
                           u" spaced ,out ",
                           u"\tfree\t",
                           u"win,<b>free</b>",
                           u"</Z>",
                           u"<senti_value>9</senti_value>",
                           u"\"quoted\",caf\u00e9"};
    // Scored once for both titles below. The second title is therefore written with the values of
    // the first, which does no harm because both paths get the same title and the same values.
    AnalyzeTitleValues(u"Win a free gift today", indexes, values);
    for (const TextView title : {TextView(u"Win a free gift today"), TextView(u"<b>x</b> free")})
        for (const Text &found : founds)
            for (const bool stopped : {false, true}) {
                SCOPED_TRACE(EncodeUtf8(found));
                // A count of 300 gives numbers of three and four digits (300 and 2100), the count
                // of 3 below gives one and two (3 and 21).
                ExpectSameOutput(title, Varied(values, found, 300, stopped));
                ExpectSameOutput(title, Varied(values, found, 3, stopped));
            }
}

// Values at the corners of each format, written from the values and held to the plain lines of
// the row composed from the record's parts.
TEST(OutputFormats, EveryFormatOfAwkwardValuesEqualsThePlainReference)
{
    test::LexiconFolder folder;
    ScorerFiles files;
    files.powerWordsFile = folder.write("PowerWordsData.txt", test::TrickyPowerWords());
    files.sentiment = test::CarriedLexiconFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    TitleValues scored;
    AnalyzeTitleValues(u"Win a free gift today", indexes, scored);
    // Marks a score or value that a case leaves as scored. A case cannot ask for -12345 itself,
    // since it would then be taken as not set, whereas zero and minus zero both differ from it and
    // do get written.
    static constexpr Extended asScored = -12345;
    // Unset members keep what the scorer finds. The title with code 0 is built with its length of
    // 15 units, because a text made from the bare literal would end at that code. 9007199254740993
    // is 2^53 + 1, which a double cannot hold: a writer going through double would give
    // 9007199254740992.
    const struct Case {
        const char *name;
        Text title;
        std::optional<Text> found; // the scored entries when not set
        Extended sentimentValue = asScored;
        Extended powerScore = asScored;
    } cases[] = {
        {"plain title", u"Win a free gift today", {}},
        {"no entry found", u"Nothing to see here", u""},
        {"quotes and commas", u"\"Best\", worst, \"ever\"", {}},
        {"non-ASCII letters and a pair", u"Caf\u00e9 na\u00efve \U0001D518 \u2019s free", {}},
        {"a surrogate alone", u"bad \xD800 pair and \xDC00 free", {}},
        {"control codes", u"tab\there \x01 \x1F \x7F bell\a free", {}},
        {"backslashes", u"a\\b\\\\c free", {}},
        {"line break in the title", u"two\r\nlines free", {}},
        {"code 8 in the title", u"back\bspace free", {}},
        {"code 0 in the title", Text(u"nul\0 free and\r\n", 15), {}},
        {"entries with a line break", u"free gift", u"free\r\ngift"},
        {"entries with code 8", u"free gift", u"fr\bee"},
        {"entries with a quote and non-ASCII", u"free gift", u"\"quoted\",caf\u00e9"},
        {"entries with mark-up", u"free gift", u"win,<b>free</b>"},
        {"entries with blanks around", u"free gift", u"  free,gift\t"},
        {"very long title", Text(70000, u'x') + u" free", {}},
        {"sentiment value 0.1", u"free", {}, Extended(1) / 10},
        {"sentiment value 1e-5", u"free", {}, Extended(1) / 100000},
        {"sentiment value -0", u"free", {}, -Extended(0)},
        {"sentiment value -0.004", u"free", {}, Extended(-4) / 1000},
        {"sentiment value beyond 2^53", u"free", {}, Extended(9007199254740993LL)},
        {"sentiment value 1e30", u"free", {}, Extended(1e30)},
        {"power score 0.5", u"free", {}, asScored, Extended(1) / 2},
        {"power score -0", u"free", {}, asScored, -Extended(0)},
        {"power score 2.5 and beyond 2^53", u"free", {}, Extended(5) / 2, Extended(9007199254740993LL)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TitleValues v = scored;
        AnalyzeTitleValues(c.title, indexes, v);
        // The test is whether found is set, not whether it has text, so the case with an empty
        // found text does replace the scored entries. The count becomes 2 however many entries the
        // text holds.
        if (c.found) {
            v.power.found = *c.found;
            v.power.count = 2;
        }
        // The replacements follow AnalyzeTitleValues, which would otherwise write over them. Only
        // the sentiment value changes here and its score stays, so the overall score below moves
        // only when a case sets the power score.
        if (c.sentimentValue != asScored)
            v.sentiment.value = c.sentimentValue;
        if (c.powerScore != asScored)
            v.power.score = c.powerScore;
        v.overall = OverallScore(v.power.score, v.length.score, v.sentiment.score);
        const TitleAnalysis row = AnalysisOfParts(c.title, v);
        const std::size_t index = 41;
        // Indexed by int(format) below, so the entries must stand in the order of the enumerators:
        // csv, txt, jsonl, qrlx. Txt expects the same line as csv. The data file row is numbered
        // from 1, so index 41 is row 42.
        const std::string expected[] = {reference::CsvLineReference(row.cells), reference::CsvLineReference(row.cells),
                                        reference::JsonLineReference(c.title, row),
                                        reference::DataFileRowReference(row.cells, index + 1)};
        for (const OutputFormat format :
             {OutputFormat::Csv, OutputFormat::Txt, OutputFormat::Jsonl, OutputFormat::Qrlx}) {
            std::string out = "before";
            AppendTitleOutput(out, format, index, c.title, v);
            EXPECT_EQ(out, "before" + expected[int(format)]) << OutputFormatNames[int(format)];
        }
    }
}

// Titles drawn at random from pieces that meet the writer's corners: words and power words,
// letter case, quotes, backslashes, control codes, mark-up, non-ASCII letters and numbers.
std::vector<Text> VariedTitles(std::size_t count)
{
    // The pieces include some that need escaping in JSON, some that need quoting in csv, and some
    // that begin like a spreadsheet formula.
    const TextView pieces[] = {u"free",   u"Win",   u"secret",  u"gift",     u"the",        u"Best",   u"ways",
                               u"today",  u"happy", u"sad",     u"terrible", u"\"",         u"\\",     u"\t",
                               u"\u0001", u"<b>",   u"</b>",    u"&amp;",    u"caf\u00e9",  u"\u2019", u"10",
                               u"-5",     u"=SUM(", u"@x",      u"+1",       u"\U0001D518", u"it's",   u"a",
                               u"love",   u"kill",  u"amazing", u"\u00a0",   u"x<y",        u"1.5"};
    // The seed is fixed and the engine's numbers are reduced with % instead of a standard
    // distribution, whose results differ between libraries. A title that fails therefore comes up
    // again on the next run. Changing the order of the draws changes the titles that follow.
    std::mt19937 random(2024);
    std::vector<Text> titles;
    for (std::size_t i = 0; i < count; ++i) {
        Text t;
        // Gives 1 to 14 pieces.
        const std::size_t words = 1 + random() % 14;
        for (std::size_t w = 0; w < words; ++w) {
            // About one piece in five is joined to the one before without a blank, which yields
            // texts such as free" or Win<b> where a word runs straight into a mark.
            if (w != 0 && random() % 5 != 0)
                t += u' ';
            t += pieces[random() % std::size(pieces)];
        }
        titles.push_back(std::move(t));
    }
    return titles;
}

// The varied titles and the tricky ones, scored with the carried lexicons and the tricky
// power-word list.
class OutputFormatsOnVariedTitles : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test may add to titles without the
    // others seeing it.
    OutputFormatsOnVariedTitles()
    {
        files.powerWordsFile = folder.write("PowerWordsData.txt", test::TrickyPowerWords());
        files.sentiment = test::CarriedLexiconFiles();
        indexes = TakeScorerIndexes(files);
        titles = VariedTitles(1500);
        // begin and end come from two separate calls, so TrickyTitles has to return a reference to
        // one and the same list.
        titles.insert(titles.end(), test::TrickyTitles().begin(), test::TrickyTitles().end());
    }

    test::LexiconFolder folder;
    // Kept beside the indexes because GetTitleInsights reads the sentiment files again.
    ScorerFiles files;
    ScorerIndexes indexes;
    std::vector<Text> titles;
};

TEST_F(OutputFormatsOnVariedTitles, JsonLinesEqualThePlainObject)
{
    // One object is refilled for every title, while AnalyzeTitle builds its row anew. A value left
    // over from the title before would thus show as a difference.
    TitleValues values;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const Text &title = titles[i];
        SCOPED_TRACE(EncodeUtf8(title));
        AnalyzeTitleValues(title, indexes, values);
        const TitleAnalysis analysis = AnalyzeTitle(title, indexes);
        // Every tenth with insights.
        std::optional<TitleInsights> insights;
        if (i % 10 == 0)
            insights = GetTitleInsights(title, values.FoundCell(), files.sentiment);
        // A null pointer asks for a line without insights. Otherwise it points into the optional,
        // which lives until the end of the round and so outlasts both calls that use it.
        const TitleInsights *in = insights ? &*insights : nullptr;
        std::string fast;
        AppendTitleOutput(fast, OutputFormat::Jsonl, i, title, values, in);
        // Stops at the first title that differs, and the trace names that title.
        ASSERT_EQ(fast, reference::JsonLineReference(title, analysis, in));
    }
}

// The same titles in csv, where the plain ASCII lines of every length are written in one pass,
// held to the plain line of the composed row.
TEST_F(OutputFormatsOnVariedTitles, CsvLinesEqualThePlainLine)
{
    // Adds plain ASCII titles of 5 to 25 characters, as the ending " free" is 5 long, so that
    // lengths next to each other are all tried.
    for (std::size_t n = 0; n <= 20; ++n)
        titles.push_back(Text(n, u'W') + u" free");
    TitleValues values;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const Text &title = titles[i];
        SCOPED_TRACE(EncodeUtf8(title));
        AnalyzeTitleValues(title, indexes, values);
        const TitleAnalysis analysis = AnalyzeTitle(title, indexes);
        std::string fast;
        AppendTitleOutput(fast, OutputFormat::Csv, i, title, values);
        ASSERT_EQ(fast, reference::CsvLineReference(analysis.cells));
    }
}

// Compares AppendJsonNumber with the reference on every two-decimal text from -999.99 to 999.99,
// then holds both to written-out results for texts of other shapes.
TEST(OutputFormats, JsonNumbersAreTheNumbersOfTheirTexts)
{
    const auto fast = [](std::string_view text, ResultType type) {
        std::string out;
        AppendJsonNumber(out, DecodeUtf8(text), type);
        return out;
    };
    const auto plain = [](std::string_view text, ResultType type) {
        return reference::JsonNumberReference(text, type == ResultType::Integer).dump();
    };
    // Every text of two decimals the writer takes on its own, as the cells and the record write them.
    char text[16];
    // The sign is taken from n and not from the whole part, which is 0 for small numbers: n = -5
    // gives whole 0 and cents 5, written -0.05. The longest text, -999.99, has 7 characters and
    // fits the buffer.
    for (int n = -99999; n <= 99999; ++n) {
        const int whole = (n < 0 ? -n : n) / 100;
        const int cents = (n < 0 ? -n : n) % 100;
        std::snprintf(text, sizeof text, "%s%d.%02d", n < 0 ? "-" : "", whole, cents);
        ASSERT_EQ(fast(text, ResultType::Number), plain(text, ResultType::Number)) << text;
    }
    // The loop gives 0.00 for n = 0 and so never reaches a minus zero, which has to keep its sign.
    EXPECT_EQ(fast("-0.00", ResultType::Number), "-0.0");
    // A text that is not a number from end to end gives null, as do the empty text and an integer
    // too large for 64 bits. Number results keep a point or an exponent (7 becomes 7.0), and minus
    // zero keeps its sign as a Number but becomes 0 as an Integer.
    const struct {
        const char *text;
        ResultType type;
        const char *json;
    } cases[] = {
        {"35.18", ResultType::Number, "35.18"}, // never the double it stands for, 35.17999…
        {"61.10", ResultType::Number, "61.1"},
        {"12.00", ResultType::Number, "12.0"},
        {"7", ResultType::Number, "7.0"},
        {"-0", ResultType::Number, "-0.0"},
        {"0.5", ResultType::Number, "0.5"},
        {"1234.25", ResultType::Number, "1234.25"},
        {"-12345.20", ResultType::Number, "-12345.2"},
        {"123456789.125", ResultType::Number, "123456789.125"},
        {"0.00001", ResultType::Number, "1e-05"},
        {"1e3", ResultType::Number, "1000.0"},
        {"007.5", ResultType::Number, "7.5"},
        {"", ResultType::Number, "null"},
        {"-", ResultType::Number, "null"},
        {"1.2.3", ResultType::Number, "null"},
        {" 5", ResultType::Number, "null"},
        {"5\u00e9", ResultType::Number, "null"},
        {"24", ResultType::Integer, "24"},
        {"0", ResultType::Integer, "0"},
        {"-0", ResultType::Integer, "0"},
        {"-12", ResultType::Integer, "-12"},
        {"0012", ResultType::Integer, "12"},
        {"123456789012345678", ResultType::Integer, "123456789012345678"},
        {"99999999999999999999", ResultType::Integer, "null"},
        {"5.0", ResultType::Integer, "null"},
        {"7</powerwords_found>", ResultType::Integer, "null"},
        {"", ResultType::Integer, "null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Both are held to the written result, so a mistake that the writer and the reference had
        // in common would still show.
        EXPECT_EQ(fast(c.text, c.type), c.json);
        EXPECT_EQ(plain(c.text, c.type), c.json);
    }
}

// The JSON type of a value as the field list names it.
ResultType TypeOf(const nlohmann::json &value)
{
    if (value.is_string())
        return ResultType::String;
    // Says nothing about the elements: an array of numbers would be called StringArray too, which
    // is why the test below looks at each cell.
    if (value.is_array())
        return ResultType::StringArray;
    // The parser reads 12 as an integer and 12.0 as a float, so the .0 the writer adds is what
    // keeps a whole-valued Number field from being taken for an Integer here.
    if (value.is_number_integer())
        return ResultType::Integer;
    if (value.is_number_float())
        return ResultType::Number;
    if (value.is_boolean())
        return ResultType::Boolean;
    // Null ends up here as well, so a number written as null is reported as Object and fails
    // against a listed number type.
    return ResultType::Object;
}

// The members of an object with their paths inside it, in order, a dot between levels.
void Flatten(const nlohmann::ordered_json &object, const std::string &prefix,
             std::vector<std::pair<std::string, ResultType>> &members)
{
    // An object is listed before its own members: {"a":{"b":1}} gives a as Object, then a.b as
    // Integer. Arrays are listed but not entered.
    for (const auto &[key, value] : object.items()) {
        members.emplace_back(prefix + key, TypeOf(value));
        if (value.is_object())
            Flatten(value, prefix + key + ".", members);
    }
}

TEST(OutputFormats, JsonLinesHoldTheListedFieldsWithTheirTypes)
{
    // Only fields taken from the record have a tag to agree with, and f.index is the place of that
    // tag in RecordTags.
    for (std::size_t i = 0; i < TitleResultFields.size(); ++i) {
        const ResultField &f = TitleResultFields[i];
        if (f.source == ResultSource::Record) {
            EXPECT_EQ(f.name, TextToAscii(RecordTags[f.index])) << i;
        }
    }
    test::LexiconFolder folder;
    ScorerFiles files;
    files.powerWordsFile = folder.write("PowerWordsData.txt", test::TrickyPowerWords());
    files.sentiment = test::CarriedLexiconFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    TitleValues values;
    // The empty title is among them because a line must hold every listed field even when there is
    // nothing to score.
    for (const Text &title : {Text(u"win a free holiday today"), Text(u"How to cook rice? Ten ways"), Text(u"")}) {
        SCOPED_TRACE(EncodeUtf8(title));
        AnalyzeTitleValues(title, indexes, values);
        const TitleInsights insights = GetTitleInsights(title, values.FoundCell(), files.sentiment);
        std::string line;
        AppendTitleOutput(line, OutputFormat::Jsonl, 0, title, values, &insights);
        // Parsed as ordered_json, since the default json type sorts its keys and the order written
        // could no longer be checked.
        const nlohmann::ordered_json j = nlohmann::ordered_json::parse(line);
        // Has to stop the test on a difference, because the loop below uses its counter as an
        // index into the field list.
        ASSERT_EQ(j.size(), TitleResultFields.size());
        std::size_t i = 0;
        for (const auto &[key, value] : j.items()) {
            EXPECT_EQ(key, TitleResultFields[i].name);
            EXPECT_EQ(TypeOf(value), TitleResultFields[i].type) << key;
            ++i;
        }
        for (const auto &cell : j["cells"])
            EXPECT_TRUE(cell.is_string());
        std::vector<std::pair<std::string, ResultType>> members;
        Flatten(j["insights"], "", members);
        ASSERT_EQ(members.size(), InsightsResultFields.size());
        for (std::size_t m = 0; m < members.size(); ++m) {
            EXPECT_EQ(members[m].first, InsightsResultFields[m].path);
            EXPECT_EQ(members[m].second, InsightsResultFields[m].type) << members[m].first;
        }
    }
}

// The rows of the manual page's tables: the fields between the tab stops of each row.
std::vector<std::vector<std::string>> ManualTableRows()
{
    // If the page cannot be opened, no line is read and the result is empty, so the comparison
    // with the field lists fails instead of passing unnoticed.
    std::ifstream in(std::string(QUILLORA_SOURCE_DATA_DIR) + "/../packaging/quillora-cli.1");
    std::vector<std::vector<std::string>> rows;
    bool inTable = false;
    bool format = false;
    for (std::string line; std::getline(in, line);) {
        // Every table starts with its own options and format lines, so format is set again for
        // each one.
        if (line == ".TS") {
            inTable = format = true;
            continue;
        }
        if (line == ".TE") {
            inTable = false;
            continue;
        }
        // Requests and ruled lines inside a table are no rows. A row whose first field began with
        // a dot or an underscore would be dropped too.
        if (!inTable || line.starts_with(".") || line.starts_with("_"))
            continue;
        if (format) {
            format = !line.ends_with("."); // the options and format lines end with a full stop
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        // A text block runs from "T{" to a line "T}".
        if (!fields.empty() && fields.back() == "T{") {
            // The lines of the block are joined with one blank, the marker itself being cleared
            // first. They are read from the same stream, so the outer loop goes on after the
            // closing line. Only a block in the last field is handled.
            fields.back().clear();
            for (std::string more; std::getline(in, more) && more != "T}";)
                fields.back() += (fields.back().empty() ? "" : " ") + more;
        }
        rows.push_back(fields);
    }
    return rows;
}

// Roff text as it reads: "\-" a hyphen, "\(aq" an apostrophe, font changes taken off.
std::string Unescaped(std::string s)
{
    for (const auto &[from, to] :
         {std::pair<std::string, std::string>{"\\-", "-"}, {"\\(aq", "'"}, {"\\fB", ""}, {"\\fR", ""}, {"\\fI", ""}}) {
        // The search goes on from the place just replaced, which ends because no replacement
        // contains the text it stands for. As an example, \fBa\-b\fR becomes a-b.
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at))
            s.replace(at, from.size(), to);
    }
    return s;
}

TEST(OutputFormats, TheManualPageListsEveryFieldWithItsType)
{
    std::vector<std::string> expected;
    // The two heading rows are part of the expected list, and the whole list is compared at once,
    // so a missing, extra, reworded or moved row in the page fails.
    expected.push_back("Field|Type|Meaning");
    for (const ResultField &f : TitleResultFields)
        expected.push_back(std::string(f.name) + "|" + std::string(ResultTypeName(f.type)) + "|" +
                           std::string(f.meaning));
    expected.push_back("Field of insights|Type|Meaning");
    for (const InsightsResultField &f : InsightsResultFields)
        expected.push_back(std::string(f.path) + "|" + std::string(ResultTypeName(f.type)) + "|" +
                           std::string(f.meaning));
    std::vector<std::string> rows;
    for (const std::vector<std::string> &row : ManualTableRows()) {
        std::string joined;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i != 0)
                joined += '|';
            joined += Unescaped(row[i]);
        }
        rows.push_back(joined);
    }
    EXPECT_EQ(rows, expected);
}

TEST(OutputFormats, CsvExtrasLeadWithTheInputAndGuardFormulas)
{
    const std::string plainHead = OutputHead(OutputFormat::Csv, 0);
    // Txt is held to the csv heading because the two formats share it.
    EXPECT_EQ(OutputHead(OutputFormat::Csv, 0, false, {.inputColumn = true}), "\"Input\"," + plainHead);
    EXPECT_EQ(OutputHead(OutputFormat::Txt, 0, false, {.inputColumn = true}), "\"Input\"," + plainHead);

    test::LexiconFolder folder;
    ScorerFiles files;
    files.powerWordsFile = folder.write("PowerWordsData.txt", test::TrickyPowerWords());
    files.sentiment = test::CarriedLexiconFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    TitleValues values;
    const Text title = u"Win A \"Free\" Caf\u00e9 Gift";
    AnalyzeTitleValues(title, indexes, values);
    std::string plain, withInput;
    AppendTitleOutput(plain, OutputFormat::Csv, 0, title, values);
    AppendTitleOutput(withInput, OutputFormat::Csv, 0, title, values, nullptr, {.inputColumn = true});
    // The input column gives the title with its letter case kept and its quotes doubled, whereas
    // the first cell of the row itself is in lower case, as the next check shows.
    EXPECT_EQ(withInput, "\"Win A \"\"Free\"\" Caf\xC3\xA9 Gift\"," + plain);
    // Searching backwards from position 0 can match only there, so this asks whether the line
    // starts with the text.
    EXPECT_EQ(plain.rfind("\"win a \"\"free\"\" caf\xC3\xA9 gift\",", 0), 0u) << plain;

    // The guard is an apostrophe after the opening quote when a value starts with =, +, -, @, a
    // tab or a carriage return, so -2.00 gets one too. A value starting with a doubled quote or a
    // blank gets none. In "a"",=b" the quote before the comma is half of a pair, so the field goes
    // on and =b is not a start.
    const struct {
        const char *name;
        std::string line;
        std::string guarded;
    } cases[] = {
        {"plain fields", "\"a\",\"b c\",\"12\"\r\n", "\"a\",\"b c\",\"12\"\r\n"},
        {"each starting character", "\"=1+1\",\"+1\",\"-2.00\",\"@SUM(A1)\",\"\tx\",\"\rx\"\r\n",
         "\"'=1+1\",\"'+1\",\"'-2.00\",\"'@SUM(A1)\",\"'\tx\",\"'\rx\"\r\n"},
        {"only at the start of a value", "\"a=b\",\"x-1\",\" =1\"\r\n", "\"a=b\",\"x-1\",\" =1\"\r\n"},
        {"doubled quotes", "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",\"\"\"=q\"\"\"\r\n",
         "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",\"\"\"=q\"\"\"\r\n"},
        {"a quote and a comma inside", "\"a\"\",=b\",\"=c\"\r\n", "\"a\"\",=b\",\"'=c\"\r\n"},
        {"empty fields", "\"\",\"\",\"=\"\r\n", "\"\",\"\",\"'=\"\r\n"},
        {"two lines", "\"=a\"\r\n\"-b\",\"c\"\r\n", "\"'=a\"\r\n\"'-b\",\"c\"\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Lines before the offset stay as they are.
        const std::string before = "\"=kept\"\r\n";
        std::string out = before + c.line;
        GuardSpreadsheetFormulas(out, before.size());
        EXPECT_EQ(out, before + c.guarded);
    }

    // The whole output of a title, the input and the insights included.
    const Text formula = u"=HYPERLINK(\"http://x\",\"free\")";
    AnalyzeTitleValues(formula, indexes, values);
    const TitleInsights insights = GetTitleInsights(formula, values.FoundCell(), files.sentiment);
    std::string unguarded, guarded;
    AppendTitleOutput(unguarded, OutputFormat::Txt, 0, formula, values, &insights, {.inputColumn = true});
    AppendTitleOutput(guarded, OutputFormat::Txt, 0, formula, values, &insights,
                      {.inputColumn = true, .spreadsheetSafe = true});
    std::string expected = unguarded;
    // Guarding from offset 0 covers the whole text, as it holds this one line only. The expected
    // line is thus the unguarded one with the guard applied afterwards.
    GuardSpreadsheetFormulas(expected, 0);
    EXPECT_EQ(guarded, expected);
    // Holds the first 20 characters to a written text, since the comparison above would also pass
    // if neither side had been guarded.
    EXPECT_EQ(guarded.substr(0, 20), "\"'=HYPERLINK(\"\"http:");
}

} // namespace
} // namespace quillora::cli
