/*
 * Checks the tags given to the words of a title, each written as the word, a # and a letter.
 * Titles are tagged against the carried lexicon, a small fixture or files written on the spot.
 * Where the reference tagger runs too, its result must be the same, so the fixed expectations and
 * the second tagger back each other up. Further tests cover how a lexicon's encoding is chosen and
 * that a changed or removed file is noticed on the next call.
 */
#include "analysis/PosTagger.h"

#include "analysis/LexiconCache.h"
#include "analysis/LexiconTestFiles.h"
#include "common/Codecs.h"
#include "common/QuilloraError.h"
#include "reference/PosTaggerReference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillora {
namespace {

const std::filesystem::path FixtureDir = std::filesystem::path(QUILLORA_TEST_DATA_DIR) / "sentiment";

// Nothing is escaped, so an empty word shows up as a bare #n between the others.
std::string Joined(const std::vector<Text> &items)
{
    std::string s;
    for (const Text &item : items) {
        if (!s.empty())
            s += ' ';
        s += EncodeUtf8(item);
    }
    return s;
}

TEST(PosTagger, CarriedLexiconRows)
{
    struct Case {
        const char *name;
        const char16_t *title;
        const char *expected;
    };
    // Case matters to the lookup although these results are lower case: "Win" gives win#n but
    // "win" gives win#v, and only a lower-case "would" turns "love" into a verb. The last full
    // stop of a word goes while an inner one stays, so "U.S." becomes u.s.
    const Case cases[] = {
        {"rule 1 after a determiner", u"The run", "the#n run#n"},
        {"rule 5 after would", u"would love", "would#n love#v"},
        {"rule 5 needs lower-case would", u"Would love", "would#n love#n"},
        {"rule 4 and rule 6", u"The national meeting", "the#n national#a meeting#v"},
        {"full stop removed, rule 3", u"U.S. stocks rally", "u.s#n stocks#n rally#r"},
        {"rule 7 takes VBZ", u"market stocks", "market#n stocks#v"},
        {"capitalised word not in the lexicon", u"Terrible news", "terrible#n news#n"},
        {"sentence with a full stop", u"I quickly walked home.", "i#n quickly#r walked#v home#n"},
        {"empty title gives one empty word", u"", "#n"},
        {"spaces only", u"   ", "#n"},
        {"punctuation is blanked, capitalised entry", u"Win now!", "win#n now#r"},
        {"sentiment row", u"The best and happiest day ever", "the#n best#a and#n happiest#a day#n ever#r"},
        {"sentiment row", u"Terrible news about the awful disaster",
         "terrible#n news#n about#n the#n awful#a disaster#n"},
        {"sentiment row", u"win a free holiday today", "win#v a#n free#a holiday#n today#n"},
        {"sentiment row", u"I love hot dog", "i#n love#n hot#a dog#n"},
        {"sentiment row", u"Ten ways to cook rice", "ten#n ways#n to#n cook#n rice#n"},
        {"sentiment row", u"Good", "good#a"},
    };
    const auto &files = test::CarriedLexiconFiles();
    // Loaded once, so that the reference does not read the whole lexicon again for each title.
    const auto lines = reference::LoadLexiconLines(files.lexiconFile);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto tagged = PartOfSpeechTagging(c.title, files.lexiconFile);
        EXPECT_EQ(Joined(tagged), c.expected);
        EXPECT_EQ(tagged, reference::PartOfSpeechTagging(c.title, lines));
    }
}

TEST(PosTagger, FirstEntryOfExactCaseWins)
{
    // "Run NN" precedes "run VB NN" and "run JJ": the lower-case word takes VB, not JJ.
    const auto file = FixtureDir / "pos-small.txt";
    struct Case {
        const char *name;
        const char16_t *title;
        const char *expected;
    };
    // "rocks" stays a noun after "market" where "stocks" becomes a verb, because the rule applies
    // only to words that have an entry.
    const Case cases[] = {
        {"lower case takes the first lower-case entry", u"run", "run#v"},
        {"capitalised entry is separate", u"Run", "run#n"},
        {"rule 7 prefers VBN anywhere in the tag list", u"market books", "market#n books#v"},
        {"rule 7 VBZ", u"market stocks", "market#n stocks#v"},
        {"rule 7 needs a found word", u"market rocks", "market#n rocks#n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Joined(PartOfSpeechTagging(c.title, file)), c.expected);
        EXPECT_EQ(PartOfSpeechTagging(c.title, file), reference::PartOfSpeechTagging(c.title, file));
    }
}

TEST(PosTagger, ByteOrderMarkSelectsEncoding)
{
    test::LexiconFolder folder;
    // The omega is the two bytes CE A9 in UTF-8. Read as Windows-1252 they are two other
    // characters, so without a mark the title's word matches no entry and falls back to #n.
    const std::string entry = EncodeUtf8(u"\u03A9mega JJ\r\n");
    struct Case {
        const char *name;
        std::string bytes;
        const char *expected;
    };
    const Case cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + entry, "\xCE\xA9mega#a"},
        {"UTF-16 LE mark", "\xFF\xFE" + EncodeUtf16LE(u"\u03A9mega JJ\r\n"), "\xCE\xA9mega#a"},
        {"no mark reads Windows-1252", entry, "\xCE\xA9mega#n"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives each case its own path, so a lexicon read for an earlier case cannot
        // answer for this one.
        const auto file = folder.write("lexicon" + std::to_string(n++) + ".txt", c.bytes);
        EXPECT_EQ(Joined(PartOfSpeechTagging(u"\u03A9mega", file)), c.expected);
    }
}

TEST(PosTagger, ChangedFileCountsFromNextCall)
{
    test::LexiconFolder folder;
    const auto file = folder.write("lexicon.txt", "dog NN\r\n");
    EXPECT_EQ(Joined(PartOfSpeechTagging(u"dog", file)), "dog#n");
    // Same path and again 8 bytes, so neither the name nor the size gives the change away.
    folder.write("lexicon.txt", "dog JJ\r\n");
    EXPECT_EQ(Joined(PartOfSpeechTagging(u"dog", file)), "dog#a");
    std::filesystem::remove(file);
    // The lexicon read a moment ago must not stand in for the removed file.
    EXPECT_THROW(PartOfSpeechTagging(u"dog", file), QuilloraError);
}

TEST(PosTagger, MissingLexiconNamesTheFile)
{
    const auto file = FixtureDir / "no-such-lexicon.txt";
    try {
        PartOfSpeechTagging(u"dog", file);
        FAIL() << "no error";
    } catch (const QuilloraError &e) {
        // Looks for the file name alone, as the folder before it depends on the build.
        EXPECT_NE(std::string(e.what()).find("no-such-lexicon.txt"), std::string::npos) << e.what();
    }
}

TEST(PosTagger, EmptyWordsOfDoubleSpaces)
{
    // A run of 39 blanked characters leaves two spaces after the cleaner's shortening passes, so
    // the title has an empty word; with the carried lexicon it is found on the empty last line.
    const auto &files = test::CarriedLexiconFiles();
    const Text title = u"market" + Text(39, u'!') + u"stocks";
    const auto tagged = PartOfSpeechTagging(title, files.lexiconFile);
    // The empty word in between changes the tag: "stocks" is a noun here but a verb in "market
    // stocks".
    EXPECT_EQ(Joined(tagged), "market#n #n stocks#n");
    EXPECT_EQ(tagged, reference::PartOfSpeechTagging(title, files.lexiconFile));
}

} // namespace
} // namespace quillora
