#include "analysis/TitleWords.h"

#include "analysis/LexiconTestFiles.h"
#include "analysis/PosTagger.h"
#include "analysis/TitleAnalysis.h"
#include "analysis/TrickyTitles.h"
#include "analysis/WordFacts.h"
#include "common/Codecs.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

namespace quillora {
namespace {

// The tricky titles, titles whose first word changes its tag or its lines with its capital, and
// random ones of capitals, mark-up, references, full stops and blanks at every place.
std::vector<Text> Titles()
{
    std::vector<Text> titles = test::TrickyTitles();
    for (const Text &t : {Text(u"Would love it"), Text(u"Love would win"), Text(u"The best day"), Text(u"Best day"),
                          Text(u"A"), Text(u"I"), Text(u"U.S. stocks rally"), Text(u"&#65;nd then"),
                          Text(u"Z&#65;p <b>now</b>"), Text(u"Ed."), Text(u"Good... news"), Text(u"\u00c9t\u00e9 fun")})
        titles.push_back(t);
    static const std::u16string pieces[] = {u"Would ", u"would ", u"The ",      u"Happy ", u"good ",  u"ly ", u"ed ",
                                            u"ing ",   u"&#65;",  u"<b>",       u"</b>",   u".",      u" ",   u"  ",
                                            u"!",      u"A",      u"Terrible ", u"Ally ",  u"\u00c9", u"\r\n"};
    std::mt19937 rng(11);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 3000; ++round) {
        Text t;
        for (int k = round % 9; k >= 0; --k)
            t += pieces[pick(rng)];
        titles.push_back(t);
    }
    return titles;
}

// The tagger's words of t in ASCII lower case and their letters, as TagTitle gives them.
void ExpectTags(TextView t, const std::vector<TextView> &lowered, std::span<const char16_t> letters,
                const PosLexiconIndex &lexicon)
{
    std::vector<TaggedWord> expected;
    TagTitle(t, lexicon, expected);
    ASSERT_EQ(lowered.size(), expected.size());
    ASSERT_EQ(letters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lowered[i], expected[i].word) << i;
        EXPECT_EQ(letters[i], expected[i].letter) << i;
    }
}

// One table reused from title to title holds what tagging each title alone gives: the tagger's
// words and letters, the lines of each lower-cased word, and with the first letter lowered the
// tags the insights take.
TEST(TitleWords, TableHoldsTheTaggingOfEachTitle)
{
    const test::LexiconFolder folder;
    ScorerFiles files;
    files.powerWordsFile = folder.write("PowerWordsData.txt", test::TrickyPowerWords());
    files.sentiment = test::CarriedLexiconFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    TitleWords words, measured;
    measured.measuredFacts = &CarriedWordFactTable();
    FirstLetterLoweredTags lowered, measuredLowered;
    TitleValues values, alone;
    for (const Text &title : Titles()) {
        SCOPED_TRACE(EncodeUtf8(title));
        AnalyzeTitleValues(title, indexes, values, words);
        AnalyzeTitleValues(title, indexes, alone);
        EXPECT_EQ(values.sentiment.value, alone.sentiment.value);
        const TextView t = TrimView(title);
        std::vector<TextView> lowerWords;
        for (std::size_t i = 0; i < words.size(); ++i) {
            lowerWords.push_back(words.lowered(i));
            const SentimentWordLines expected =
                indexes.sentiment->findWord(words.lowered(i), HashText(words.lowered(i)));
            ASSERT_EQ(bool(words.found[i]), bool(expected));
            if (expected) {
                EXPECT_EQ(words.found[i].of(0).data(), expected.of(0).data());
            }
        }
        ExpectTags(t, lowerWords, words.letters, *indexes.partOfSpeech);

        const FirstLetterLowered tags = TagWithFirstLetterLowered(t, words, *indexes.partOfSpeech, lowered);
        // A table that measures its titles finds the first word's lowered entry by the hash it cut.
        AnalyzeTitleValues(title, indexes, values, measured);
        const FirstLetterLowered measuredTags =
            TagWithFirstLetterLowered(t, measured, *indexes.partOfSpeech, measuredLowered);
        EXPECT_EQ(measuredTags.firstWord, tags.firstWord);
        EXPECT_EQ(measuredTags.firstEntry, tags.firstEntry);
        EXPECT_EQ(Text(measuredTags.letters, measured.size()), Text(tags.letters, words.size()));
        Text first(t);
        if (!first.empty())
            first[0] = AsciiLowerChar(first[0]);
        ASSERT_GT(words.size(), 0u);
        EXPECT_EQ(AsciiLower(tags.firstWord), words.lowered(0));
        EXPECT_EQ(tags.firstEntry, indexes.partOfSpeech->find(tags.firstWord));
        ExpectTags(first, lowerWords, std::span<const char16_t>(tags.letters, words.size()), *indexes.partOfSpeech);
    }
}

} // namespace
} // namespace quillora
