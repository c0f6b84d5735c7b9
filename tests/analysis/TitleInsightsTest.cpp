#include "analysis/TitleInsights.h"
#include "analysis/LexiconTestFiles.h"
#include "analysis/TitleAnalysis.h"
#include "powerwords/BuiltInPowerWords.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include "common/Codecs.h"
#include "common/FileIO.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace quillora {
namespace {

using test::CarriedLexiconFiles;

TEST(TitleInsights, HeadlineTypeFirstRuleThatMatches)
{
    struct Case {
        const char16_t *title;
        HeadlineType type;
    };
    const Case cases[] = {
        {u"10 Secret Tips To Double Your Traffic", HeadlineType::List},
        {u"The 7 habits of happy writers", HeadlineType::List},
        {u"Seven secrets of great headlines", HeadlineType::List},
        {u"Why these five tricks work", HeadlineType::List}, // a number word among the first three
        {u"How to write the perfect headline in ten easy steps", HeadlineType::HowTo}, // "ten" comes too late
        {u"How to write the perfect headline", HeadlineType::HowTo},
        {u"Learn how to cook rice", HeadlineType::HowTo},
        {u"Is your headline too long?", HeadlineType::Question},
        {u"Headlines that sell?", HeadlineType::Question},
        {u"What nobody tells you about editing", HeadlineType::Question},
        {u"Stop wasting your mornings", HeadlineType::Command},
        {u"The best and happiest day ever", HeadlineType::Statement},
        {u"", HeadlineType::Statement},
    };
    for (const auto &c : cases) {
        const auto type = GetTitleInsights(c.title, u"", CarriedLexiconFiles()).type;
        EXPECT_EQ(HeadlineTypeName(type), HeadlineTypeName(c.type)) << std::string(TextToAscii(c.title));
    }
}

TEST(TitleInsights, ReadingLevelFromWordsSentencesAndSyllables)
{
    const auto r = GetTitleInsights(u"The cat sat. It was happy!", u"", CarriedLexiconFiles()).reading;
    EXPECT_EQ(r.words, 6);
    EXPECT_EQ(r.sentences, 2);
    EXPECT_EQ(r.syllables, 7); // the cat sat it was hap-py
    EXPECT_NEAR(r.readingEase, 206.835 - 1.015 * 3 - 84.6 * 7 / 6, 1e-9);
    EXPECT_NEAR(r.grade, 0.39 * 3 + 11.8 * 7 / 6 - 15.59, 1e-9);

    const auto empty = GetTitleInsights(u"  ", u"", CarriedLexiconFiles()).reading;
    EXPECT_EQ(empty.words, 0);
    EXPECT_EQ(empty.readingEase, 0);
    // Numbers count as spoken (ten, one hundred); punctuation alone is no word.
    const auto numbers = GetTitleInsights(u"10 tips - 100% free", u"", CarriedLexiconFiles()).reading;
    EXPECT_EQ(numbers.words, 4);
    EXPECT_EQ(numbers.syllables, 6);
}

TEST(TitleInsights, OrdinaryHeadlinesHaveTheirSyllables)
{
    // Each line: the syllables counted by hand from the pronouncing dictionary and speech, a TAB,
    // the title.
    const std::string fixture =
        ReadFileBytes(std::filesystem::path(QUILLORA_TEST_DATA_DIR) / "insights" / "headline-syllables.tsv");
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < fixture.size()) {
        std::size_t end = fixture.find('\n', start);
        if (end == std::string::npos)
            end = fixture.size();
        const std::string line = fixture.substr(start, end - start);
        start = end + 1;
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const Text title = DecodeUtf8(line.substr(tab + 1));
        const auto r = GetTitleInsights(title, u"", CarriedLexiconFiles()).reading;
        EXPECT_EQ(r.syllables, std::stoi(line.substr(0, tab))) << line;
        EXPECT_NEAR(r.readingEase, 206.835 - 1.015 * r.words / r.sentences - 84.6 * double(r.syllables) / r.words,
                    1e-9);
        ++lines;
    }
    EXPECT_EQ(lines, 30u);
}

TEST(TitleInsights, WordBalanceGivesEachWordOneGroup)
{
    // "free" and "win" are the power words found; "good" carries sentiment as the scorer tags it;
    // "the" and "and" are common; "ways" and "rice" are uncommon.
    const auto b = GetTitleInsights(u"Win the good free ways and rice!", u"free,win", CarriedLexiconFiles()).balance;
    EXPECT_EQ(b.words, 7);
    EXPECT_EQ(b.power, 2);
    EXPECT_EQ(b.emotional, 1);
    EXPECT_EQ(b.common, 2);
    EXPECT_EQ(b.uncommon, 2);
    EXPECT_NEAR(b.percent(b.common), 200.0 / 7, 1e-9);
    // A phrase found counts each of its words as a power word.
    const auto phrase = GetTitleInsights(u"At the top", u"at the", CarriedLexiconFiles()).balance;
    EXPECT_EQ(phrase.power, 2);
    EXPECT_EQ(GetTitleInsights(u"", u"", CarriedLexiconFiles()).balance.percent(0), 0);
}

TEST(TitleInsights, FirstAndLastWordsAsTyped)
{
    const auto r = GetTitleInsights(u"  Ten Ways   To Cook Rice!  ", u"", CarriedLexiconFiles());
    EXPECT_EQ(r.firstWords, u"Ten Ways To");
    EXPECT_EQ(r.lastWords, u"To Cook Rice!");
    const auto shortTitle = GetTitleInsights(u"Hello world", u"", CarriedLexiconFiles());
    EXPECT_EQ(shortTitle.firstWords, u"Hello world");
    EXPECT_EQ(shortTitle.lastWords, u"Hello world");
}

TEST(TitleInsights, ScoresAndRecordAreUntouched)
{
    test::TempFolder folder;
    const auto list = folder.path() / "PowerWordsData.txt";
    WriteFileAtomic(list, "free\r\nwin\r\n");
    const ScorerFiles files{list, CarriedLexiconFiles()};
    const TextView title = u"win a free holiday today";
    const auto before = AnalyzeTitle(title, files);
    const auto insights = GetTitleInsights(title, before.cells[2], files.sentiment);
    const auto after = AnalyzeTitle(title, files);
    EXPECT_EQ(before.cells, after.cells);
    EXPECT_EQ(insights.balance.power, 2);
}

} // namespace
} // namespace quillora
