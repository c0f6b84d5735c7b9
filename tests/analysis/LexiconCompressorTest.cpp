/*
 * Checks the compressor that turns SentiWordNet lines into short lines of the form
 * class|score|score|#lemma#lemma#. The tests go from single lines to whole files, then to inputs
 * that must be refused and to very long lines. The last two tie the result to the lexicon carried
 * in the program: its size and digest are fixed here, and the command-line tool must produce the
 * same bytes from the source file.
 */
#include "analysis/LexiconCompressor.h"
#include "analysis/SentimentLexicon.h"
#include "carried/CarriedData.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"
#include "support/Sha256.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace quillora {
namespace {

using quillora::test::Sha256Hex;
using quillora::test::TempFolder;

// Size, line count and digest describe the same carried text, which has no line end after its last
// line. A change to the lexicon needs all three renewed together.
constexpr std::size_t kCarriedBytes = 3504638;
constexpr std::size_t kCarriedLines = 117659;
constexpr const char *kCarriedSha256 = "5371fac1cd77dc27c84a9c9045122a4da69321e1aab52156f2cc3dd99093446f";

TEST(LexiconCompressor, LineExamples)
{
    struct Case {
        const char *name;
        Text line;
        Text expected;
    };
    // The first, third, fourth and fifth fields are kept; the second and the gloss are dropped. A
    // field counts only if a TAB follows it, so a line without TABs gives "|||#" and lemmas
    // without a gloss field are lost. A term without a "#" gives no lemma.
    const Case cases[] = {
        {"one lemma", u"a\t00001740\t0.125\t0\table#1\t(gloss)", u"a|0.125|0|#able#"},
        {"negative score", u"a\t00002098\t0\t0.75\tunable#1\t(gloss)", u"a|0|0.75|#unable#"},
        {"two lemmas", u"a\t1\t0\t0\tdorsal#2 abaxial#1\tgloss", u"a|0|0|#dorsal#abaxial#"},
        {"underscores become spaces", u"a\t1\t0.125\t0.125\tready_to_hand#1 handy#2\tg",
         u"a|0.125|0.125|#ready to hand#handy#"},
        {"no TAB at all", u"# a comment", u"|||#"},
        {"empty line", u"", u"|||#"},
        {"no gloss field", u"n\t1\t0\t0\table#1", u"n|0|0|#"},
        {"fields trimmed", u" v \t1\t 0.5 \t0 \t  run#3  \tg", u"v|0.5|0|#run#"},
        {"other content between TABs", u"x\ty\tz\tw\tq\tr", u"x|z|w|#"},
        {"two-digit sense numbers", u"n\t1\t0\t0\ta#12 b_c#103\tg", u"n|0|0|#a#b c#"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompressSentiWordNetLine(c.line), c.expected) << c.name;
}

TEST(LexiconCompressor, DataLinesSkipCommentsAndEmptyLines)
{
    // Besides the comment and the empty line, a line of blanks and one whose fields hold nothing
    // but a "#" are left out.
    const std::vector<TextView> lines = {u"# header", u"a\t1\t0\t0\tx#1\tg", u"", u"\t\t\t\t#\t", u"  "};
    const auto data = SentiWordNetDataLines(lines);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0], u"a\t1\t0\t0\tx#1\tg");
}

TEST(LexiconCompressor, FileKeepsEveryLineAndEndsEachWithCrLf)
{
    TempFolder dir;
    const auto in = dir.path() / "SentiWordNet.txt";
    const auto out = dir.path() / "SentiWordNetCompressed.txt";
    // Mixes LF and CRLF ends and closes with an empty line. The byte E9 alone is not valid UTF-8,
    // so its return below shows that such bytes pass through unchanged.
    WriteFileAtomic(in, "# c\na\t1\t0\t0\tcaf\xe9#1\tg\r\n\n");
    // The count covers the comment and the empty line too, and the last line end does not start a
    // fourth line.
    EXPECT_EQ(CompressSentiWordNetFile(in, out), 3u);
    EXPECT_EQ(ReadFileBytes(out), "|||#\r\na|0|0|#caf\xe9#\r\n|||#\r\n");
    // With data lines only, one line is left; the output is written anew, not added to.
    EXPECT_EQ(CompressSentiWordNetFile(in, out, true), 1u);
    EXPECT_EQ(ReadFileBytes(out), "a|0|0|#caf\xe9#\r\n");
}

// Scores are copied as text, whatever they hold; the lexicon reader then takes a line whose score
// is not a finite number for an invalid one.
TEST(LexiconCompressor, ScoresThatAreNotFiniteGiveInvalidLines)
{
    TempFolder dir;
    const auto in = dir.path() / "SentiWordNet.txt";
    const auto out = dir.path() / "SentiWordNetCompressed.txt";
    // 9e999 is too large for a double, while 1e308 still fits. That makes the fourth line the one
    // valid line of the four counted below.
    WriteFileAtomic(in, "a\t1\tnan\t0\tx#1\tg\n"
                        "a\t2\t0\tinf\ty#1\tg\n"
                        "a\t3\t9e999\t0\tz#1\tg\n"
                        "a\t4\t0.5\t1e308\tw#1\tg\n");
    EXPECT_EQ(CompressSentiWordNetFile(in, out), 4u);
    const std::string compressed = ReadFileBytes(out);
    EXPECT_EQ(compressed, "a|nan|0|#x#\r\na|0|inf|#y#\r\na|9e999|0|#z#\r\na|0.5|1e308|#w#\r\n");
    const auto index = SentimentLexiconIndex::FromBytes(compressed);
    EXPECT_EQ(index.lineCount(), 4u);
    EXPECT_EQ(index.validLineCount(), 1u);
}

TEST(LexiconCompressor, MissingInputLeavesTheOutputAlone)
{
    TempFolder dir;
    const auto out = dir.path() / "SentiWordNetCompressed.txt";
    // Stands for the result of an earlier run, which a failed run must not empty or replace.
    WriteFileAtomic(out, "old");
    EXPECT_THROW(CompressSentiWordNetFile(dir.path() / "missing.txt", out), QuilloraError);
    EXPECT_EQ(ReadFileBytes(out), "old");
    // An input past the lexicon size limit, or one that never ends, is refused before any output.
    const auto huge = dir.path() / "huge.txt";
    WriteFileAtomic(huge, "");
    // Extends the empty file to 65 MiB, or 68157440 bytes, without the test having to write them.
    std::filesystem::resize_file(huge, 65ULL << 20);
    // /dev/zero has no useful size to ask for beforehand, so the limit must also hold while
    // reading.
    for (const std::filesystem::path &input : {huge, std::filesystem::path("/dev/zero")}) {
        try {
            CompressSentiWordNetFile(input, out);
            ADD_FAILURE() << input;
        } catch (const QuilloraError &e) {
            // The full message is compared, so a refusal for another reason does not pass.
            EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + input.string() + "\". File too large");
        }
    }
    EXPECT_EQ(ReadFileBytes(out), "old");
}

TEST(LexiconCompressor, ManyLemmaSeparatorsTakeLinearTime)
{
    // Large enough to make repeated scanning show: looking from each of 200000 separators to the
    // end of the line would take about 20 billion steps. No time is measured; a slow method shows
    // as a test that hardly ends.
    constexpr std::size_t Many = 200000;
    struct Case {
        const char *name;
        Text terms;
        Text lemmas;
    };
    Text pairs;
    for (std::size_t i = 0; i < Many; ++i)
        pairs += u"w_x#1 ";
    Text pairLemmas = u"#";
    for (std::size_t i = 0; i < Many; ++i)
        pairLemmas += u"w x#";
    // Without a space, each "#" closes an empty lemma after the opening one, hence Many + 1. With
    // a space near the end, the whole run belongs to one empty lemma, and "x" adds none because it
    // has no "#".
    const Case cases[] = {
        {"separators without spaces", Text(Many, u'#'), Text(Many + 1, u'#')},
        {"lemmas and sense numbers", pairs, pairLemmas},
        {"one space at the end", Text(Many, u'#') + u" x", u"##"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompressSentiWordNetLine(u"n\t1\t0.5\t0\t" + c.terms + u"\tgloss"), u"n|0.5|0|" + c.lemmas);
    }
}

TEST(LexiconCompressor, CarriedLexiconIsTheCompressedPublishedFile)
{
    const std::string_view carried = CarriedSentimentLexicon();
    EXPECT_EQ(carried.size(), kCarriedBytes);
    // Adds one because the last line has no line end to count, which the next check confirms.
    EXPECT_EQ(std::size_t(std::count(carried.begin(), carried.end(), '\n')) + 1, kCarriedLines);
    EXPECT_NE(carried.substr(carried.size() - 2), "\r\n");
    EXPECT_EQ(Sha256Hex(carried), kCarriedSha256);
}

TEST(LexiconCompressor, CommandLineGivesTheCarriedLines)
{
    TempFolder dir;
    const auto out = dir.path() / "out.txt";
    // The paths are put in single quotes so that the shell keeps one with spaces together.
    const std::string command = std::string("'") + QUILLORA_CLI_PATH + "' compress-sentiwordnet --data-lines-only '" +
                                QUILLORA_SOURCE_DATA_DIR + "/SentiWordNet_3.0.0.txt' '" + out.string() + "'";
    // Stops here on failure, since the output file read next may then not exist.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string written = ReadFileBytes(out);
    // The tool ends its last line with CR LF, which the carried text leaves out; these are the two
    // extra bytes.
    EXPECT_EQ(written.size(), kCarriedBytes + 2);
    EXPECT_EQ(written, std::string(CarriedSentimentLexicon()) + "\r\n");
}

} // namespace
} // namespace quillora
