/*
 * Checks the sentiment score of a title against numbers written by hand and, in the table tests on
 * scoring, against a second implementation in the reference namespace that must agree. A
 * SentimentFiles pair names the two lexicons. Sums tags a title and adds up its positive and
 * negative weights, while GetSentimentScore turns the same inputs into a score and a text of four
 * elements that Expected rebuilds. Later tests cover the shared stop flag, lexicon files edited,
 * replaced or deleted between two calls, and missing files.
 */
#include "analysis/SentimentScore.h"

#include "analysis/LexiconCache.h"
#include "analysis/LexiconTestFiles.h"
#include "analysis/PosTagger.h"
#include "analysis/StopFlag.h"
#include "analysis/TitleRecord.h"
#include "common/Codecs.h"
#include "common/NumberFormat.h"
#include "common/QuilloraError.h"
#include "reference/PosTaggerReference.h"
#include "reference/SentimentReference.h"
#include "support/ExtendedLiteral.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quillora {
namespace {

const std::filesystem::path FixtureDir = std::filesystem::path(QUILLORA_TEST_DATA_DIR) / "sentiment";

// Both names are resolved inside FixtureDir, so a file written during a test cannot be named
// through this helper; such tests build their SentimentFiles directly.
SentimentFiles Fixture(const char *wordNet, const char *lexicon = "pos-empty.txt")
{
    return {FixtureDir / wordNet, FixtureDir / lexicon};
}

// Stops before the score is derived, so a test can check the two sums on their own. The tagger and
// the sum get the same trimmed text, as single words come from the tagged list while phrases are
// looked for in the text itself.
SentimentSums Sums(TextView title, const SentimentFiles &files)
{
    std::vector<TaggedWord> words;
    const Text t = Trim(title);
    TagTitle(t, *CachedPosLexicon(files.lexiconFile), words);
    return CachedSentimentLexicon(files.wordNetFile)->sum(t, words);
}

// The result is compared as a whole, so the order of the four appends is part of what the tests
// check.
Text Expected(TextView polarity, TextView suggestion, TextView wording, TextView value)
{
    Text r;
    AppendElement(r, tags::senti_polarity, polarity);
    AppendElement(r, tags::senti_suggest, suggestion);
    AppendElement(r, tags::senti_polarity_more, wording);
    AppendElement(r, tags::senti_value, value);
    return r;
}

// The flag is shared by the whole process. Resetting it in the destructor keeps a test that ends
// early, by a fatal assertion or an exception, from leaving later tests stopped. It goes back to 0
// and not to its earlier value, so guards do not nest.
struct StopFlagGuard {
    explicit StopFlagGuard(int v) { abortFlag.store(v); }
    ~StopFlagGuard() { abortFlag.store(0); }
};

TEST(SentimentScore, CarriedLexiconRows)
{
    struct Case {
        const char16_t *title;
        // The weights in the table are multiples of an eighth, which binary floating point holds
        // exactly. That is why the sums can be compared with EXPECT_EQ and no tolerance.
        Extended positive, negative;
        const char16_t *value;
        Extended score;
        const char16_t *polarity;
        const char16_t *wording;
    };
    // The value is positive minus negative, shown with two decimals and halves rounded away from
    // zero: 2.125 - 4.25 = -2.125 gives "-2.13", and 5.125 - 4.25 = 0.875 gives "0.88". The last
    // two rows show that a repeated word counts again: "good good" doubles 13 and 0.125 to 26 and
    // 0.25.
    const Case cases[] = {
        {u"Ten ways to cook rice", 0, 0, u"0.00", 60, u"NEU", u"Neutral"},
        {u"The best and happiest day ever", 2, 0, u"2.00", 90, u"POS", u"Weak positive"},
        {u"Terrible news about the awful disaster", 2.125_x, 4.25_x, u"-2.13", 85, u"NEG", u"Weak negative"},
        {u"win a free holiday today", 1.75_x, 3.75_x, u"-2.00", 85, u"NEG", u"Weak negative"},
        {u"I love hot dog", 5.125_x, 4.25_x, u"0.88", 60, u"NEU", u"Neutral"},
        {u"Good", 13, 0.125_x, u"12.88", 100, u"POS", u"Strong positive"},
        {u"good good", 26, 0.25_x, u"25.75", 100, u"POS", u"Strong positive"},
    };
    const auto &files = test::CarriedLexiconFiles();
    const auto wordNetLines = reference::LoadWordNetLines(files.wordNetFile);
    const auto lexiconLines = reference::LoadLexiconLines(files.lexiconFile);
    for (const Case &c : cases) {
        SCOPED_TRACE(EncodeUtf8(c.title));
        const auto sums = Sums(c.title, files);
        EXPECT_EQ(sums.positive, c.positive);
        EXPECT_EQ(sums.negative, c.negative);
        // Starting from a non-empty text shows that the call replaces what it is given and does
        // not append to it.
        Text extra = u"old";
        EXPECT_EQ(GetSentimentScore(c.title, extra, files), c.score);
        // The comparison goes through TextView because comparing two char16_t pointers would
        // compare addresses, not letters.
        const TextView suggestion = c.polarity == TextView(u"NEG")   ? suggest::SentiNeg
                                    : c.polarity == TextView(u"NEU") ? suggest::SentiNeu
                                                                     : suggest::SentiPos;
        EXPECT_EQ(EncodeUtf8(extra), EncodeUtf8(Expected(c.polarity, suggestion, c.wording, c.value)));

        // The reference works on lines loaded once before the loop, and is held to the expected
        // sums as well as to the text produced above.
        const auto ref = reference::ScoreSentiment(c.title, wordNetLines, lexiconLines);
        EXPECT_EQ(ref.positive, c.positive);
        EXPECT_EQ(ref.negative, c.negative);
        EXPECT_EQ(ref.extra, extra);
    }
}

// Only the case of the first letter differs between the two titles, yet the negative sum drops
// from above zero to exactly zero. Folding case before the words are tagged would break this.
TEST(SentimentScore, CapitalisedWordFindsNoNounLines)
{
    const auto &files = test::CarriedLexiconFiles();
    EXPECT_EQ(Sums(u"Terrible", files).negative, 0);
    EXPECT_GT(Sums(u"terrible", files).negative, 0);
}

// With d as positive minus negative, the rows fix these bands: below -3 scores 95, -3 to -2 scores
// 85, above -2 to -1 scores 75, between -1 and 1 scores 60, 1 to below 2 scores 80, 2 to 3 scores
// 90 and above 3 scores 100. The limits 3 and -3 themselves still belong to the weak wording;
// "Strong" starts beyond them.
TEST(SentimentScore, ThresholdsAreExact)
{
    struct Case {
        const char16_t *title;
        Extended score;
        const char16_t *polarity;
        const char16_t *wording;
        const char16_t *value;
    };
    // Two-word titles reach values between the limits: "minusone minusalmost" adds up to -1.875,
    // shown as -1.88, and stays at 75 because it has not reached -2. Three times "one" gives 3.00
    // and scores just as "three" does.
    const Case cases[] = {
        {u"under", 95, u"NEG", u"Strong negative", u"-3.13"},
        {u"minusthree", 85, u"NEG", u"Weak negative", u"-3.00"},
        {u"minustwo", 85, u"NEG", u"Weak negative", u"-2.00"},
        {u"minusone minusalmost", 75, u"NEG", u"Weak negative", u"-1.88"},
        {u"minusone", 75, u"NEG", u"Weak negative", u"-1.00"},
        {u"minusalmost", 60, u"NEU", u"Neutral", u"-0.88"},
        {u"nothing here", 60, u"NEU", u"Neutral", u"0.00"},
        {u"almost", 60, u"NEU", u"Neutral", u"0.88"},
        {u"one", 80, u"POS", u"Weak positive", u"1.00"},
        {u"one almost", 80, u"POS", u"Weak positive", u"1.88"},
        {u"two", 90, u"POS", u"Weak positive", u"2.00"},
        {u"three", 90, u"POS", u"Weak positive", u"3.00"},
        {u"over", 100, u"POS", u"Strong positive", u"3.13"},
        {u"one one one", 90, u"POS", u"Weak positive", u"3.00"},
    };
    const auto files = Fixture("thresholds.txt");
    for (const Case &c : cases) {
        SCOPED_TRACE(EncodeUtf8(c.title));
        Text extra;
        EXPECT_EQ(GetSentimentScore(c.title, extra, files), c.score);
        const TextView suggestion = c.polarity == TextView(u"NEG")   ? suggest::SentiNeg
                                    : c.polarity == TextView(u"NEU") ? suggest::SentiNeu
                                                                     : suggest::SentiPos;
        EXPECT_EQ(EncodeUtf8(extra), EncodeUtf8(Expected(c.polarity, suggestion, c.wording, c.value)));
        Text refExtra;
        // A separate text is passed here, so the reference cannot pass by leaving the first call's
        // result in place.
        EXPECT_EQ(reference::GetSentimentScore(c.title, refExtra, files), c.score);
        EXPECT_EQ(refExtra, extra);
    }
}

// Each title picks out one odd line of the fixture. A malformed line is no error: it adds nothing,
// and the title is still scored, which is why the skipped cases expect 0 and not an exception.
TEST(SentimentScore, OddLinesAndWholeLemmas)
{
    struct Case {
        const char *name;
        const char16_t *title;
        Extended positive;
    };
    // The 1e308 case lies close below the largest double, about 1.8e308, so a sum kept in a
    // narrower type than double would not pass.
    const Case cases[] = {
        {"a score that is not a number skips the line", u"bad", 0},
        {"a missing third score skips the line", u"short", 0},
        {"blanks around a number are allowed", u"blank", 0.5_x},
        {"an exponent is a number", u"expo", 1},
        {"a letter other than n v a r never matches", u"other", 0},
        {"the letter field is trimmed", u"pad", 0.25_x},
        {"a lemma listed twice counts once per line", u"twice", 0.5_x},
        {"a word counts once per occurrence in the title", u"twice twice", 1},
        {"the empty word of an empty title is the lemma between ##", u"", 1},
        {"a lemma is matched whole", u"twic", 0},
        {"scores that are not finite numbers skip the line", u"huge", 0},
        {"the double format's range holds scores", u"big", 1e308_x},
    };
    const auto files = Fixture("odd-lines.txt");
    const auto wordNetLines = reference::LoadWordNetLines(files.wordNetFile);
    const auto lexiconLines = reference::LoadLexiconLines(files.lexiconFile);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sums(c.title, files).positive, c.positive);
        EXPECT_EQ(reference::ScoreSentiment(c.title, wordNetLines, lexiconLines).positive, c.positive);
    }
}

// A phrase counts when a space follows it, when a space precedes it, or when it is the whole
// title. "that first step" therefore matches "at first" through the space after it, while "that
// firstly" has a space on neither side. In "at first, then" the phrase opens the title and a comma
// follows, so the start of a title does not stand in for a space.
TEST(SentimentScore, PhrasesArePlainSubStringsOfTheTitle)
{
    struct Case {
        const char *name;
        const char16_t *title;
        Extended positive, negative;
    };
    const Case cases[] = {
        {"phrase followed by a space", u"at first sight", 1, 0},
        {"inside a longer word", u"that first step", 1, 0},
        {"preceded by a space", u"love at firstly", 1, 0},
        {"the whole title", u"at first", 1, 0},
        {"the title is trimmed first", u"  at first \t", 1, 0},
        {"neither side has a space", u"that firstly", 0, 0},
        {"case counts", u"At first sight", 0, 0},
        {"the title is not cleaned", u"at first, then", 0, 0},
        {"listed twice in a line counts twice, any part of speech", u"a hot dog", 0, 1},
        {"capitals in a phrase lemma", u"the Big Apple", 0.25_x, 0},
        {"one line per phrase, several phrases", u"hot dog at first", 1, 1},
    };
    const auto files = Fixture("phrases.txt");
    const auto wordNetLines = reference::LoadWordNetLines(files.wordNetFile);
    const auto lexiconLines = reference::LoadLexiconLines(files.lexiconFile);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto sums = Sums(c.title, files);
        EXPECT_EQ(sums.positive, c.positive);
        EXPECT_EQ(sums.negative, c.negative);
        const auto ref = reference::ScoreSentiment(c.title, wordNetLines, lexiconLines);
        EXPECT_EQ(ref.positive, c.positive);
        EXPECT_EQ(ref.negative, c.negative);
    }
}

TEST(SentimentScore, StopFlagGivesZeroAndEmptyPart)
{
    const auto files = Fixture("thresholds.txt");
    // Set before the first call, so every call in this test runs stopped; the guard clears the
    // flag when the test ends.
    StopFlagGuard stop(1);
    Text extra = u"old";
    EXPECT_EQ(GetSentimentScore(u"over", extra, files), 0);
    EXPECT_TRUE(extra.empty());
    // The tagger's lexicon is not read once stopped; the sentiment lexicon is read before.
    EXPECT_EQ(GetSentimentScore(u"over", extra, Fixture("thresholds.txt", "no-such-lexicon.txt")), 0);
    EXPECT_THROW(GetSentimentScore(u"over", extra, Fixture("no-such-wordnet.txt")), QuilloraError);
    EXPECT_EQ(reference::GetSentimentScore(u"over", extra, files), 0);
    EXPECT_TRUE(extra.empty());
}

// Each content gives "dog" its own score, so an answer from an outdated cache shows at once: 1
// gives 80, -3.5 gives 95 and -3.0 gives 85. The first edit changes the file's size, the second
// does not.
TEST(SentimentScore, EditedAndDeletedLexiconCountFromNextTitle)
{
    test::LexiconFolder folder;
    const SentimentFiles files{folder.write("senti.txt", "n|1|0|#dog#\r\n"), FixtureDir / "pos-empty.txt"};
    Text extra;
    EXPECT_EQ(GetSentimentScore(u"dog", extra, files), 80);
    folder.write("senti.txt", "n|0|3.5|#dog#\r\n");
    EXPECT_EQ(GetSentimentScore(u"dog", extra, files), 95);
    // Same size, same folder entry: a writer that replaces the file calls the invalidation.
    folder.write("senti.txt", "n|0|3.0|#dog#\r\n");
    InvalidateLexiconCache(files.wordNetFile);
    EXPECT_EQ(GetSentimentScore(u"dog", extra, files), 85);
    std::filesystem::remove(files.wordNetFile);
    // Filled again so that the last check proves the text is emptied even when the call ends in an
    // exception.
    extra = u"old";
    EXPECT_THROW(GetSentimentScore(u"dog", extra, files), QuilloraError);
    EXPECT_TRUE(extra.empty());
}

// Unlike the test before it, this one never calls InvalidateLexiconCache: the cache has to notice
// by itself a change that neither size nor folder entry gives away.
TEST(SentimentScore, TwoSameSizeEditsWithinASecondBothCount)
{
    test::LexiconFolder folder;
    const SentimentFiles files{folder.write("senti.txt", "n|1|0|#dog#\r\n"), FixtureDir / "pos-empty.txt"};
    Text extra;
    EXPECT_EQ(GetSentimentScore(u"dog", extra, files), 80);
    // Rewritten in place: same folder entry, same size, and most likely the same file times.
    const auto rewrite = [&](const char *bytes) {
        std::ofstream out(files.wordNetFile, std::ios::binary | std::ios::trunc);
        out << bytes;
    };
    rewrite("n|0|3.5|#dog#\r\n");
    EXPECT_EQ(GetSentimentScore(u"dog", extra, files), 95);
    rewrite("n|0|3.0|#dog#\r\n");
    EXPECT_EQ(GetSentimentScore(u"dog", extra, files), 85);
    // Nothing was written since the last call, so a repeated call must keep the newest answer and
    // not fall back to an earlier one.
    EXPECT_EQ(GetSentimentScore(u"dog", extra, files), 85);
}

// The second case pairs an existing sentiment lexicon with a missing tagger lexicon, so the error
// has to come from the second file and name that one.
TEST(SentimentScore, MissingFileErrorNamesTheFile)
{
    struct Case {
        const char *name;
        SentimentFiles files;
        const char *fileName;
    };
    const Case cases[] = {
        {"sentiment lexicon", Fixture("no-such-wordnet.txt"), "no-such-wordnet.txt"},
        {"part-of-speech lexicon", Fixture("thresholds.txt", "no-such-lexicon.txt"), "no-such-lexicon.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Text extra;
        try {
            GetSentimentScore(u"dog", extra, c.files);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "no error";
        } catch (const QuilloraError &e) {
            EXPECT_NE(std::string(e.what()).find(c.fileName), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Cannot open file"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace quillora
