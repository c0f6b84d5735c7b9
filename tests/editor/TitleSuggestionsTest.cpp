/*
 * Runs the title suggester on small and full-size word data and checks its results against
 * AnalyzeTitle, the routine that scores a title by itself. Sources writes a power-word file,
 * builds the scorer indexes from it and prepares the words, so a test chooses its vocabulary
 * through the constructor. ExpectSound holds the rules a list of suggestions must meet, whatever
 * the title; the tests add the titles that must or must not appear. Expected titles have to beat
 * the original's score to be offered at all, so the sample sentences are part of the test data and
 * not free to reword.
 */
#include "editor/TitleSuggestions.h"

#include "analysis/LexiconTestFiles.h"
#include "analysis/TitleAnalysis.h"
#include "common/Codecs.h"
#include "editor/Thesaurus.h"
#include "editor/ThesaurusTestData.h"
#include "powerwords/PowerWordStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace quillora {
namespace {

// A thesaurus where "free" is an adjective and a verb, "phone" a noun, with words of every
// annotation.
constexpr std::string_view SmallThesaurus = "UTF-8\n"
                                            "free|2\n"
                                            "(adj)|complimentary|gratis|loose (similar term)|bound (antonym)\n"
                                            "(verb)|release|liberate (generic term)\n"
                                            "phone|1\n"
                                            "(noun)|telephone|blower\n";

// The scorers' files with a power-word list of the given lines, and the list prepared for
// suggestions.
class Sources {
public:
    explicit Sources(std::string_view powerWords, std::string_view thesaurus = SmallThesaurus)
        : thesaurus_(ThesaurusIndex::FromBytes(thesaurus))
    {
        // The order matters: the indexes are built from the paths in files_, and preparing the
        // words dereferences the part-of-speech index, which is set only after TakeScorerIndexes
        // has run.
        files_.powerWordsFile = folder_.write("PowerWordsData.txt", powerWords);
        files_.sentiment = test::CarriedLexiconFiles();
        indexes_ = TakeScorerIndexes(files_);
        words_ = SuggestionWords::Prepare(ReadPowerWordsForEditorPanel(files_.powerWordsFile), *indexes_.partOfSpeech);
    }

    // The default of 50 leaves room for the titles the tests look up; a small count could cut off
    // a valid suggestion that ranks low.
    TitleSuggestions Suggest(TextView title, std::size_t count = 50) const
    {
        return SuggestTitles(title, count, indexes_, *thesaurus_, words_);
    }
    const ScorerIndexes &indexes() const { return indexes_; }

private:
    // Declared first and so destroyed last: files_ holds the path of the power-word file written
    // into this folder.
    test::LexiconFolder folder_;
    ScorerFiles files_;
    ScorerIndexes indexes_;
    std::shared_ptr<const ThesaurusIndex> thesaurus_;
    SuggestionWords words_;
};

// Drops rank and scores, for tests that ask only whether a title was offered.
std::set<Text> TitlesOf(const TitleSuggestions &s)
{
    std::set<Text> titles;
    for (const TitleSuggestion &t : s.suggestions)
        titles.insert(t.title);
    return titles;
}

std::int64_t Hundredths(TextView cell)
{
    // Rounding is needed because decimal fractions are inexact in a double: 0.29 * 100 gives
    // 28.999999999999996, which a plain cast would cut to 28. Whole hundredths can then be
    // subtracted and compared exactly.
    return std::llround(std::stod(EncodeUtf8(cell)) * 100);
}

// What every list of suggestions must be, checked against the one analysis routine.
void ExpectSound(const TitleSuggestions &s, TextView original, const ScorerIndexes &indexes)
{
    const TitleAnalysis before = AnalyzeTitle(original, indexes);
    // cells[8] is the score as displayed text, while overallScore is the number behind it. Both
    // are checked, since the text is what gains are worked out from and the number is what the
    // order rests on.
    EXPECT_EQ(s.originalScoreText, before.cells[8]);
    std::set<Text> seen;
    for (std::size_t k = 0; k < s.suggestions.size(); ++k) {
        const TitleSuggestion &t = s.suggestions[k];
        SCOPED_TRACE(EncodeUtf8(t.title));
        const TitleAnalysis after = AnalyzeTitle(t.title, indexes);
        EXPECT_EQ(t.scoreText, after.cells[8]);
        EXPECT_EQ(t.score, after.overallScore);
        // The gain must be visible in the displayed figures. A title that is better only beyond
        // the second decimal does not count as a suggestion.
        EXPECT_GT(Hundredths(t.scoreText), Hundredths(before.cells[8]));
        // The gain is the difference of the two displayed scores, not of the unrounded ones. If
        // 50.004 and 60.006 are shown as 50.00 and 60.01, the gain reads 10.01, although the exact
        // difference is 10.002.
        EXPECT_EQ(Hundredths(t.gainText), Hundredths(t.scoreText) - Hundredths(before.cells[8]));
        // insert reports false for a title already seen, so two different edits that lead to the
        // same text may appear only once.
        EXPECT_TRUE(seen.insert(t.title).second);
        EXPECT_FALSE(t.edits.empty());
        EXPECT_LE(t.edits.size(), 2u);
        if (k > 0) {
            const TitleSuggestion &p = s.suggestions[k - 1];
            // Higher score first, then fewer edits, then the title in ascending order. As titles
            // are distinct, this leaves no ties, and checking neighbours is enough to prove the
            // whole list sorted.
            EXPECT_TRUE(p.score > t.score || (p.score == t.score && p.edits.size() < t.edits.size()) ||
                        (p.score == t.score && p.edits.size() == t.edits.size() && p.title < t.title));
        }
    }
}

TEST(TitleSuggestions, EveryScoreIsTheAnalysisOfItsTextAndBeatsTheOriginal)
{
    const Sources sources(PowerWordsFileBytes(test::FirstStartPowerWords()), test::FirstStartThesaurus());
    for (const TextView title :
         {TextView(u"How to Write a Headline That Gets Clicks"), TextView(u"win a free holiday today"),
          TextView(u"The Best Way to Save Money on Your Next Car"),
          TextView(u"Why Your Morning Routine Is Actually Making You Tired and Unproductive Every Day"),
          TextView(u"A  double  spaced title  that is far too long for anybody to read today")}) {
        SCOPED_TRACE(EncodeUtf8(title));
        const TitleSuggestions s = sources.Suggest(title);
        // ExpectSound loops over the suggestions, so an empty list would pass nearly all of its
        // checks unseen.
        EXPECT_FALSE(s.suggestions.empty());
        ExpectSound(s, title, sources.indexes());
    }
}

TEST(TitleSuggestions, SynonymsStayInTheWordClassAndKeepCapitals)
{
    // The words that must not turn up are in the power list too, so a missing title cannot be put
    // down to a missing list entry. What tells them apart is the thesaurus: "release" stands under
    // the verb, "bound" is marked as an antonym and "liberate" as a generic term.
    const Sources sources("complimentary\r\nrelease\r\nliberate\r\nloose\r\nbound\r\ntelephone\r\n");
    struct Case {
        const char *name;
        TextView title;
        std::vector<Text> present; // suggestions that must be there
        std::vector<Text> absent;  // and that must not
    } cases[] = {
        {"adjective",
         u"win a free phone now",
         {u"win a complimentary phone now"},
         {u"win a release phone now", u"win a bound phone now", u"win a liberate phone now"}},
        {"verb after to",
         u"how to free your mind today",
         {u"how to release your mind today"},
         {u"how to complimentary your mind today", u"how to liberate your mind today"}},
        {"verb after a pronoun",
         u"they free the hostages tonight",
         {u"they release the hostages tonight"},
         {u"they complimentary the hostages tonight"}},
        {"noun", u"buy the phone today", {u"buy the telephone today"}, {}},
        {"initial capitals",
         u"Win a Free Phone Now",
         {u"Win a Complimentary Phone Now"},
         {u"Win a complimentary Phone Now"}},
        {"capitals", u"WIN A FREE PHONE NOW", {u"WIN A COMPLIMENTARY PHONE NOW"}, {}},
        {"punctuation kept", u"win a (free) phone!", {u"win a (complimentary) phone!"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TitleSuggestions s = sources.Suggest(c.title);
        ExpectSound(s, c.title, sources.indexes());
        const std::set<Text> titles = TitlesOf(s);
        // These titles have also passed ExpectSound above, so each is known to score higher than
        // the title it came from.
        for (const Text &t : c.present)
            EXPECT_TRUE(titles.count(t)) << EncodeUtf8(t);
        for (const Text &t : c.absent)
            EXPECT_FALSE(titles.count(t)) << EncodeUtf8(t);
    }
}

TEST(TitleSuggestions, EditsAreNamed)
{
    const Sources sources("complimentary\r\namazing\r\n");
    const TitleSuggestions s = sources.Suggest(u"buy a free phone today");
    // A suggestion may carry two edits, so the names are pooled from the whole list; the wanted
    // one need not stand alone.
    std::set<Text> edits;
    for (const TitleSuggestion &t : s.suggestions)
        edits.insert(t.edits.begin(), t.edits.end());
    EXPECT_TRUE(edits.count(u"free \u2192 complimentary (power word)"));
    // An adjective goes where a noun phrase begins, and the article agrees with it.
    EXPECT_FALSE(TitlesOf(s).count(u"buy a free amazing phone today"));
    const TitleSuggestions bare = sources.Suggest(u"buy a phone today");
    EXPECT_TRUE(TitlesOf(bare).count(u"buy an amazing phone today"));
    // The lowest-ranked suggestion has this one name and no second: turning "a" into "an" belongs
    // to the insertion and is not named as an edit of its own.
    EXPECT_EQ(bare.suggestions.back().edits, std::vector<Text>{u"added 'amazing' before 'phone'"});
}

TEST(TitleSuggestions, FillersGoOnlyTowardTheIdealLength)
{
    // With no power words to add, and no word of the small thesaurus in these titles, dropping
    // fillers is what remains to be suggested.
    const Sources sources("");
    // Fourteen words and 70 characters: dropping a filler brings both toward 6-7 and 53-55.
    const Text wordy = u"This is really the one very simple trick that actually makes your old car run";
    EXPECT_TRUE(TitlesOf(sources.Suggest(wordy))
                    .count(u"This is really the one simple trick that actually makes your old car run"));
    // Five words: dropping one moves away from six.
    EXPECT_TRUE(sources.Suggest(u"a really nice warm day").suggestions.empty());
    // "that" joining a clause after a verb may go; as a determiner it stays.
    const Text clause = u"Scientists say that this one simple habit will change everything you know about sleep";
    EXPECT_TRUE(TitlesOf(sources.Suggest(clause))
                    .count(u"Scientists say this one simple habit will change everything you know about sleep"));
}

TEST(TitleSuggestions, TitlesWithNothingToSuggest)
{
    const Sources sources("complimentary\r\namazing\r\nfree\r\n");
    EXPECT_TRUE(sources.Suggest(u"").suggestions.empty());
    EXPECT_TRUE(sources.Suggest(u"   ").suggestions.empty());
    // "free" has the listed synonym "complimentary", but a count of zero must still give an empty
    // list.
    EXPECT_TRUE(sources.Suggest(u"free", 0).suggestions.empty());
    for (const TextView title : {TextView(u"free"), TextView(u"phone"), TextView(u"free free free")}) {
        SCOPED_TRACE(EncodeUtf8(title));
        // Whether these short titles get suggestions is left open; any that come must be sound.
        // The repeated word is the case where edits at different places could produce equal
        // titles.
        ExpectSound(sources.Suggest(title), title, sources.indexes());
    }
}

TEST(TitleSuggestions, AnEditedListIsSeenAtTheNextRun)
{
    const TextView title = u"win a free phone now";
    const Text withSynonym = u"win a complimentary phone now";
    // Title and thesaurus are the same on both lines and only the power-word file differs, so the
    // synonym depends on being in that file. Each Sources reads its own file afresh.
    EXPECT_FALSE(TitlesOf(Sources("amazing\r\n").Suggest(title)).count(withSynonym));
    EXPECT_TRUE(TitlesOf(Sources("amazing\r\ncomplimentary\r\n").Suggest(title)).count(withSynonym));
}

TEST(TitleSuggestions, CountAndBoundsHold)
{
    const Sources sources(PowerWordsFileBytes(test::FirstStartPowerWords()), test::FirstStartThesaurus());
    const TitleSuggestions three = sources.Suggest(u"How to Write a Headline That Gets Clicks", 3);
    EXPECT_EQ(three.suggestions.size(), 3u);
    // A long title stays within the candidate bound and is still sound.
    Text longTitle;
    // The phrase is 52 characters long, so the loop stops after 39 copies at 2028 characters, with
    // a space at the end.
    while (longTitle.size() < 2000)
        longTitle += u"the phone of the day is a good car for the free man ";
    // The suggester gets the title with its closing space, while the expected original score is
    // taken from the trimmed title: outer spaces must not change the score.
    ExpectSound(sources.Suggest(longTitle, 5), TrimView(longTitle), sources.indexes());
}

} // namespace
} // namespace quillora
