/*
 * Holds the indexed sentiment sums to a plain line-by-line scan of the same lexicon files. The
 * cached indexes feed SumTitleSentiment, while the reference loads the lines itself and feeds
 * ScoreSentiment, and the two results must be equal exactly, without a tolerance. The first test
 * instead compares two ways into the fast code: one cleans the title itself, the other is handed
 * text that is already cleaned. The small lexicons written in the other tests provoke rounding,
 * large scores and overlapping phrases.
 */
#include "analysis/TitleSentiment.h"

#include "analysis/LexiconCache.h"
#include "analysis/LexiconTestFiles.h"
#include "analysis/TextCleaning.h"
#include "common/Codecs.h"
#include "reference/PosTaggerReference.h"
#include "reference/SentimentReference.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillora {
namespace {

// Titles that reach every tagging rule, the phrase search and the cleaner's corner cases.
const std::vector<Text> &Titles()
{
    static const std::vector<Text> titles = {
        u"The best and happiest day ever with a hot dog stand",
        u"Terrible news about the awful disaster that shook the town",
        u"I love hot dog",
        u"that first step",
        u"The national meeting would love market stocks",
        u"U.S. stocks rally... quickly!",
        u"  Win <b>now</b> &#65;nd   later  ",
        u"",
        u"   ",
        u"...",
        u"Good",
        u"a cappella singers sang a cappella",
    };
    return titles;
}

TEST(TitleSentiment, CleanedTextGivesTheSameSumsAndTags)
{
    const auto &files = test::CarriedLexiconFiles();
    const auto wordNet = CachedSentimentLexicon(files.wordNetFile);
    const auto lexicon = CachedPosLexicon(files.lexiconFile);
    for (const Text &title : Titles()) {
        // The title is trimmed before it is cleaned, and both calls get that same trimmed view.
        // Cleaning the untrimmed title here would compare the two overloads on different input.
        const TextView t = TrimView(title);
        const Text cleaned = MySpecialClean(t, false);
        const SentimentSums plain = SumTitleSentiment(t, *wordNet, *lexicon);
        // This overload takes the trimmed title as well as its cleaned form; the cleaned text does
        // not replace the title.
        const SentimentSums fromCleaned = SumTitleSentiment(t, cleaned, *wordNet, *lexicon);
        EXPECT_EQ(plain.positive, fromCleaned.positive) << EncodeUtf8(title);
        EXPECT_EQ(plain.negative, fromCleaned.negative) << EncodeUtf8(title);

        std::vector<TaggedWord> a, b;
        TagTitle(t, *lexicon, a);
        TagCleanedTitle(cleaned, *lexicon, b);
        // The sizes are asserted, not just expected, because the loop below indexes both lists by
        // the length of the first.
        ASSERT_EQ(a.size(), b.size()) << EncodeUtf8(title);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].word, b[i].word) << EncodeUtf8(title);
            EXPECT_EQ(a[i].letter, b[i].letter) << EncodeUtf8(title);
        }
    }
}

// Scores whose sums depend on the order of the additions (tenths), whole units of 2^-16 mixed
// with them, lists too large to be summed as whole units, and phrases among words: the sums
// equal the line-by-line scan's bit for bit.
TEST(TitleSentiment, SumsEqualTheScanForEveryKindOfScore)
{
    const test::LexiconFolder folder;
    // Each line holds a letter, a positive and a negative score, and entries between # signs.
    // Tenths are inexact in binary: (0.1 + 0.2) + 0.3 gives 0.6000000000000001 but 0.1 + (0.2 +
    // 0.3) gives 0.6, so the order of additions shows. In units of 2^-16, the two "big" lines add
    // up to 4294901760, just under 2^32, while "huge" alone is exactly 2^32. The "tiny" score is
    // no whole number of such units.
    const SentimentFiles files{folder.write("senti.txt", "n|0.1|0.3|#alpha#beta#\r\n"
                                                         "n|0.2|0.25|#alpha#\r\n"
                                                         "v|0.5|0|#alpha#\r\n"
                                                         "n|0.3|0.7|#beta#alpha beta#\r\n"
                                                         "n|0.125|0.5|#gamma#\r\n"
                                                         "n|0.375|0.0625|#gamma#delta epsilon#\r\n"
                                                         "n|32767.5|0|#big#\r\n"
                                                         "n|32767.5|0|#big#\r\n"
                                                         "n|0.5|0|#large#\r\n"
                                                         "n|65536|0|#huge#\r\n"
                                                         "n|1e-10|0|#tiny#\r\n"
                                                         "n|-0|-0.25|#minus#\r\n"
                                                         "a|0.75|0|#good#\r\n"
                                                         "x|0.5|0.5|#gamma#\r\n"),
                               folder.write("pos.txt", "good JJ\r\nalpha VB\r\n")};
    const auto wordNetLines = reference::LoadWordNetLines(files.wordNetFile);
    const auto lexiconLines = reference::LoadLexiconLines(files.lexiconFile);
    const auto wordNet = CachedSentimentLexicon(files.wordNetFile);
    const auto lexicon = CachedPosLexicon(files.lexiconFile);
    // The titles mix the kinds: "big large" adds another half to the two large scores, and "huge
    // gamma" and "tiny gamma" put a score that is awkward as whole units beside ones that are
    // exact.
    for (const TextView title : {u"alpha beta", u"alpha beta alpha beta", u"gamma gamma", u"big", u"big large",
                                 u"huge gamma", u"tiny gamma", u"delta epsilon gamma", u"alpha beta gamma good",
                                 u"minus", u"minus gamma", u"Gamma Alpha", u"good alpha", u"the alpha"}) {
        const auto expected = reference::ScoreSentiment(title, wordNetLines, lexiconLines);
        const SentimentSums sums = SumTitleSentiment(title, *wordNet, *lexicon);
        // Compared with == inside EXPECT_TRUE, so the last bit counts; EXPECT_DOUBLE_EQ would let
        // a different order of additions pass.
        EXPECT_TRUE(sums.positive == expected.positive) << EncodeUtf8(title);
        EXPECT_TRUE(sums.negative == expected.negative) << EncodeUtf8(title);
        // Positive and negative zero compare equal, so == cannot tell them apart. The "minus" line
        // has a positive score of -0, and its sign has to agree with the reference too.
        EXPECT_EQ(SignBit(sums.positive), SignBit(expected.positive)) << EncodeUtf8(title);
    }
}

// Phrases whose first word is a single character or ends another phrase's first word, phrases
// with two spaces, capitals, a tab or a code above U+00FF, met inside longer words, at either end
// of the title and more than once: the phrase search finds what the line-by-line scan finds.
TEST(TitleSentiment, PhraseSearchEqualsTheScanOnAwkwardPhrases)
{
    const test::LexiconFolder folder;
    // These scores are all multiples of 1/8, so adding them is exact in any order and a difference
    // points to the lines found, not to rounding. Several phrases overlap on purpose: "at first"
    // contains "t first", and "ab cd" contains "b cd". The byte 0x80 is the euro sign in
    // Windows-1252, which the title with U+20AC is meant to meet.
    const SentimentFiles files{folder.write("senti.txt", "n|1|0|#at first#\r\n"
                                                         "n|0.5|0|#t first#\r\n"
                                                         "n|0.25|0|#ab cd#b cd#\r\n"
                                                         "n|0|0.125|#b cd#\r\n"
                                                         "a|2|0|#a  b#\r\n"
                                                         "a|0|1|#Big Apple#\r\n"
                                                         "v|0.75|0|#x\ty z#\r\n"
                                                         "r|0|0.5|#\x80t\x80 au lait#\r\n"
                                                         "n|0.375|0|#first at first#\r\n"
                                                         "n|3|0|#q r s t#\r\n"),
                               folder.write("pos.txt", "first JJ\r\n")};
    const auto wordNetLines = reference::LoadWordNetLines(files.wordNetFile);
    const auto lexiconLines = reference::LoadLexiconLines(files.lexiconFile);
    const auto wordNet = CachedSentimentLexicon(files.wordNetFile);
    const auto lexicon = CachedPosLexicon(files.lexiconFile);
    // No sums are written here, because the reference supplies them. In "first at first at first"
    // the phrase "first at first" occurs at offsets 0 and 9, sharing the middle "first", so a
    // search that resumes after the end of a match would miss the second. "q r s" stops before the
    // last word of "q r s t", so a comparison must respect the end of the title.
    const struct {
        const char *name;
        TextView title;
    } cases[] = {
        {"phrase inside a longer word", u"that first step"},
        {"one-letter first word", u"t first"},
        {"first word ends another", u"zab cd"},
        {"both overlapping phrases", u"ab cd"},
        {"whole title", u"at first"},
        {"no space on either side", u"xat firsty"},
        {"twice in the title", u"at first and at first"},
        {"chained phrases", u"first at first at first"},
        {"two spaces", u"a  b"},
        {"one space for two", u"a b"},
        {"capitals", u"Big Apple trip"},
        {"lower case of capitals", u"big apple"},
        {"tab inside the first word", u"x\ty z"},
        {"code above U+00FF", u"\u20act\u20ac au lait"},
        {"long phrase", u"p q r s t u"},
        {"phrase cut at the end", u"q r s"},
        {"spaces only between", u"at  first"},
    };
    // The reference and the fast code get the same view of the title, and the case name identifies
    // a mismatch.
    for (const auto &c : cases) {
        const auto expected = reference::ScoreSentiment(c.title, wordNetLines, lexiconLines);
        const SentimentSums sums = SumTitleSentiment(c.title, *wordNet, *lexicon);
        EXPECT_TRUE(sums.positive == expected.positive) << c.name;
        EXPECT_TRUE(sums.negative == expected.negative) << c.name;
    }
}

} // namespace
} // namespace quillora
