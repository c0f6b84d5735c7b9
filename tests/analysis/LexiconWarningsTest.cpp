/*
 * Checks when a pair of lexicon files draws a warning and how that warning begins. Each case
 * writes both files into its own folder and asks for the warnings twice: the second answer must be
 * empty, because a file is named only once. Where both files are named, the sentiment lexicon
 * comes first. A file that cannot be read draws no warning, and the line counts expected of the
 * carried lexicons are checked against their bytes.
 */
#include "analysis/LexiconWarnings.h"
#include "carried/CarriedData.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

using test::TempFolder;

const std::string GoodSentiment = "a|0.125|0|#able#\r\nn|0|0.5|#dread#\r\nv|0.25|0|#win#\r\n";
const std::string GoodPos = "able JJ\r\ndread NN VB\r\nwin VB NN\r\n";

TEST(LexiconWarnings, LexiconsThatCannotScoreAreNamedOnce)
{
    struct Case {
        const char *name;
        std::string sentiment;
        std::string pos;
        LexiconExpectation expected;
        std::vector<std::string> warnings; // the start of each warning, then the counts
    };
    // 37 is odd, so i * 37 modulo 256 passes through all 256 byte values before repeating, NUL, CR
    // and LF among them.
    std::string binary;
    for (int i = 0; i < 3000; ++i)
        binary.push_back(char((i * 37) % 256));
    // Half is enough: 3 valid lines of 6 give no warning, 3 of 7 do. In UTF-16 a zero byte parts
    // CR from LF, so 3 lines hold 6 breaks, and the zero byte after the last one makes a seventh
    // piece. The first 9 bytes of GoodPos are "able JJ" and its CRLF, so 1 line of the 100
    // expected.
    const Case cases[] = {
        {"both good", GoodSentiment, GoodPos, {3, 3}, {}},
        {"empty sentiment lexicon",
         "",
         GoodPos,
         {},
         {"The sentiment lexicon \"@/senti.txt\" holds no valid lines (0 of 0)"}},
        {"sentiment scores that are not finite numbers",
         "a|nan|0|#able#\r\nn|0|inf|#dread#\r\nv|9e999|0|#win#\r\n",
         GoodPos,
         {},
         {"The sentiment lexicon \"@/senti.txt\" holds no valid lines (0 of 3)"}},
        {"binary part-of-speech lexicon",
         GoodSentiment,
         binary,
         {},
         {"The part-of-speech lexicon \"@/pos.txt\" holds no valid lines"}},
        {"UTF-16 without a mark",
         EncodeUtf16LE(DecodeWindows1252(GoodSentiment)),
         EncodeUtf16LE(DecodeWindows1252(GoodPos)),
         {},
         {"The sentiment lexicon \"@/senti.txt\" holds no valid lines (0 of 7)",
          "The part-of-speech lexicon \"@/pos.txt\" holds no valid lines (0 of 7)"}},
        {"cut short",
         GoodSentiment,
         GoodPos.substr(0, 9),
         {3, 100},
         {"The part-of-speech lexicon \"@/pos.txt\" holds only 1 lines of the 100 expected; it may be cut short."}},
        {"half valid", GoodSentiment + "x\r\ny\r\nz\r\n", GoodPos, {}, {}},
        {"fewer than half valid",
         GoodSentiment + "x\r\ny\r\nz\r\nw\r\n",
         GoodPos,
         {},
         {"The sentiment lexicon \"@/senti.txt\" holds only 3 valid lines of 7;"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New paths for each case, so that a file named in an earlier case cannot silence this
        // one.
        TempFolder dir;
        const SentimentFiles files{dir / "senti.txt", dir / "pos.txt"};
        WriteFileAtomic(files.wordNetFile, c.sentiment);
        WriteFileAtomic(files.lexiconFile, c.pos);
        const std::vector<std::string> got = TakeLexiconWarnings(files, c.expected);
        ASSERT_EQ(got.size(), c.warnings.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            std::string start = c.warnings[i];
            // The folder is known only now and takes the place of the @. Each expected warning
            // must hold one, as replace throws when find returns npos.
            start.replace(start.find('@'), 1, dir.path().string());
            EXPECT_EQ(got[i].rfind(start, 0), 0u) << got[i];
        }
        EXPECT_TRUE(TakeLexiconWarnings(files, c.expected).empty()) << "each file is named once";
    }
}

TEST(LexiconWarnings, AnUnreadableFileIsLeftToTheScoring)
{
    TempFolder dir;
    const SentimentFiles files{dir / "missing.txt", dir / "pos.txt"};
    WriteFileAtomic(files.lexiconFile, GoodPos);
    EXPECT_TRUE(TakeLexiconWarnings(files).empty());
    // The earlier call must not have marked the path as named, or this warning would be lost.
    WriteFileAtomic(files.wordNetFile, "");
    ASSERT_EQ(TakeLexiconWarnings(files).size(), 1u) << "named once it can be read";
}

TEST(LexiconWarnings, TheCarriedCopiesExpectTheirOwnLineCounts)
{
    const LexiconExpectation expected = CarriedLexiconLines();
    EXPECT_EQ(expected.sentimentLines, SplitByteLineViews(CarriedSentimentLexicon()).size());
    EXPECT_EQ(expected.posLines, SplitByteLineViews(CarriedPosLexicon()).size());
}

} // namespace
} // namespace quillora
