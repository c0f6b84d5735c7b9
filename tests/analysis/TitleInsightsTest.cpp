#include "analysis/TitleInsights.h"
#include "analysis/AwkwardTitles.h"
#include "analysis/LexiconTestFiles.h"
#include "analysis/TitleAnalysis.h"
#include "analysis/TitleWords.h"
#include "powerwords/BuiltInPowerWords.h"
#include "reference/TitleInsightsReference.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include "common/Codecs.h"
#include "common/FileIO.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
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
    using enum HeadlineType;
    const Case cases[] = {
        // A list opens with a count, or with "top" / "the" / "the top" before one.
        {u"10 Secret Tips To Double Your Traffic", List},
        {u"7 Simple Ways to Save Money on Groceries", List},
        {u"Seven secrets of great headlines", List},
        {u"Five Habits of Highly Productive People", List},
        {u"Top 10 Beaches in Europe", List},
        {u"The 7 habits of happy writers", List},
        {u"The Top 5 Phones of the Year", List},
        {u"1,000 Free Fonts for Designers", List},
        {u"50+ Gift Ideas Under $20", List},
        {u"10 Ways to Learn How to Code", List},  // the list comes first
        {u"A Dozen Reasons to Smile", Statement}, // not at the opening
        {u"Why these five tricks work", Statement},
        {u"2024 Was the Year of the Electric Car", Statement}, // a year, not a count
        {u"50% Off Everything This Weekend", Statement},       // a share, not a count
        {u"Save 50% on Shoes This Weekend", Command},
        // How-to: "how to" anywhere.
        {u"How to write the perfect headline", HowTo},
        {u"How to write the perfect headline in ten easy steps", HowTo},
        {u"Learn how to cook rice", HowTo},
        {u"How To Save Money?", HowTo},
        {u"Here Is How to Fix a Leaky Tap", HowTo},
        // A question ends with "?" or opens with an inversion.
        {u"Is your headline too long?", Question},
        {u"Headlines that sell?", Question},
        {u"Is Coffee Good for Your Heart?", Question},
        {u"Can You Really Learn a Language in a Month", Question},
        {u"Should You Rent or Buy", Question},
        {u"Are Electric Cars Worth It", Question},
        {u"Does Coffee Make You Live Longer", Question},
        {u"Will AI Replace Writers", Question},
        {u"Do You Make These Mistakes in English", Question},
        {u"Have You Tried This Recipe Yet", Question},
        {u"Don't You Love a Long Weekend", Question},
        {u"Isn't It Time You Took a Break", Question},
        {u"What Is the Best Time to Post", Question},
        {u"Why Do Cats Purr", Question},
        {u"How Does a Mortgage Work", Question},
        {u"How Much Does a Wedding Cost", Question},
        {u"Where Can I Watch the Final", Question},
        {u"Which Is Better for You", Question},
        {u"What's Next for Remote Work", Question},
        {u"Who’s Afraid of Taxes", Question},
        // Not a question: no mark and no inversion.
        {u"What Nobody Tells You About Buying a House", Statement},
        {u"What nobody tells you about editing", Statement},
        {u"How I Paid Off My Student Loans", Statement},
        {u"Why Radio Still Matters in 2024", Statement},
        {u"Why Your Garden Needs More Bees", Statement},
        {u"What Happened When I Quit Social Media", Statement},
        {u"When Life Gives You Lemons", Statement},
        // A command opens with "don't", "do not", "never" or a verb's base form.
        {u"Don't Buy a New Phone Until You Read This", Command},
        {u"Don’t Miss These Deals", Command},
        {u"Do Not Disturb: the Art of Focus", Command},
        {u"Never Miss a Deadline Again", Command},
        {u"Stop wasting your mornings", Command},
        {u"Stop Wasting Time on Meetings", Command},
        {u"Learn to Code in a Weekend", Command},
        {u"Make Better Coffee at Home", Command},
        {u"Try This Simple Trick Tonight", Command},
        {u"Grow Your Own Vegetables", Command},
        {u"Do It Yourself and Save", Command},
        {u"Have a Great Summer Holiday", Command},
        // Statements: a gerund, a pronoun, a noun or an adjective opening.
        {u"Everything You Need to Know About Taxes", Statement},
        {u"Understanding the Economy in Plain Words", Statement},
        {u"Buying a House in Your Twenties", Statement},
        {u"You Won't Believe This Kitchen", Statement},
        {u"The best and happiest day ever", Statement},
        {u"Cheap Flights to Europe This Summer", Statement},
        {u"A Beginner's Guide to Running", Statement},
        {u"The Science of Happiness, Explained", Statement},
        {u"Our Favorite Family Dinner Recipes", Statement},
        {u"", Statement},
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

TEST(TitleInsights, AbbreviationsAndInitialsDoNotEndASentence)
{
    struct Case {
        const char16_t *title;
        int sentences;
    };
    const Case cases[] = {
        {u"Dr. Smith Explains the New Study", 1},
        {u"Mr. and Mrs. Jones Go to St. Louis", 1},
        {u"Cats vs. Dogs: e.g. Which Sheds More", 1},
        {u"Made in the U.S. and Sold Abroad", 1},
        {u"J. K. Rowling Writes Again", 1},
        {u"(Dr.) Who Knows", 1},
        {u"I Walked Every Day. Here Is What Happened", 2},
        {u"Stop. Think. Then Write!", 3},
        {u"Really? Yes! Truly.", 3},
        {u"He Said \"Go.\" She Went", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetTitleInsights(c.title, u"", CarriedLexiconFiles()).reading.sentences, c.sentences)
            << std::string(TextToAscii(c.title));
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

TEST(TitleInsights, ShownReadingEaseStaysWithinTheScale)
{
    EXPECT_EQ(ShownReadingEase(119.2), 100);
    EXPECT_EQ(ShownReadingEase(-12.5), 0);
    EXPECT_EQ(ShownReadingEase(64.25), 64.25);
    // The formula's own value is kept in the insights.
    EXPECT_GT(GetTitleInsights(u"Go now", u"", CarriedLexiconFiles()).reading.readingEase, 100);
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

TEST(TitleInsights, RoundedSharesAddUpToAHundred)
{
    struct Case {
        WordBalance balance;
        int decimals;
        std::array<double, 4> shares;
    };
    const Case cases[] = {
        {{3, 1, 1, 1, 0}, 0, {34, 33, 33, 0}}, // thirds: the first of the equal remainders
        {{3, 1, 1, 1, 0}, 2, {33.34, 33.33, 33.33, 0}},
        {{7, 2, 2, 2, 1}, 0, {29, 29, 28, 14}}, // 28.57 28.57 28.57 14.29
        {{6, 1, 1, 1, 3}, 0, {17, 17, 16, 50}},
        {{8, 5, 1, 1, 1}, 0, {63, 13, 12, 12}}, // 62.5 12.5 12.5 12.5: equal remainders, earlier first
        {{4, 4, 0, 0, 0}, 2, {100, 0, 0, 0}},
        {{0, 0, 0, 0, 0}, 0, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const auto shares = RoundedShares(c.balance, c.decimals);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(shares[i], c.shares[i], 1e-9) << c.balance.words << " words, group " << i;
    }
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

void ExpectSameInsights(const TitleInsights &a, const TitleInsights &b, const std::string &title)
{
    EXPECT_EQ(a.type, b.type) << title;
    EXPECT_EQ(a.reading.words, b.reading.words) << title;
    EXPECT_EQ(a.reading.sentences, b.reading.sentences) << title;
    EXPECT_EQ(a.reading.syllables, b.reading.syllables) << title;
    // Bit for bit: the same operations in the same order.
    EXPECT_EQ(std::memcmp(&a.reading.readingEase, &b.reading.readingEase, sizeof(double)), 0) << title;
    EXPECT_EQ(std::memcmp(&a.reading.grade, &b.reading.grade, sizeof(double)), 0) << title;
    EXPECT_EQ(std::memcmp(&a.searchWidthPx, &b.searchWidthPx, sizeof(double)), 0) << title;
    for (const auto &[x, y] : {std::pair(&a.search, &b.search), std::pair(&a.phoneSubject, &b.phoneSubject),
                               std::pair(&a.desktopSubject, &b.desktopSubject)}) {
        EXPECT_EQ(x->shown, y->shown) << title;
        EXPECT_EQ(x->cut, y->cut) << title;
    }
    EXPECT_EQ(a.balance.words, b.balance.words) << title;
    EXPECT_EQ(a.balance.common, b.balance.common) << title;
    EXPECT_EQ(a.balance.uncommon, b.balance.uncommon) << title;
    EXPECT_EQ(a.balance.emotional, b.balance.emotional) << title;
    EXPECT_EQ(a.balance.power, b.balance.power) << title;
    EXPECT_EQ(a.firstWords, b.firstWords) << title;
    EXPECT_EQ(a.lastWords, b.lastWords) << title;
}

TEST(TitleInsights, SameAsThePlainWayWithOneScratchForAll)
{
    // One scratch and one result for every title, in both orders: nothing of a title may stay
    // behind for the next (a long title before a short one, a cut preview before a whole one).
    const ScorerFiles &files = test::AwkwardScorerFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    std::vector<Text> titles = test::AwkwardTitles();
    const std::size_t forward = titles.size();
    for (std::size_t i = forward; i-- > 0;)
        titles.push_back(titles[i]);
    InsightsScratch scratch;
    TitleInsights fast;
    TitleValues values;
    TitleWords words;
    for (const Text &title : titles) {
        AnalyzeTitleValues(title, indexes, values, words);
        const Text found = values.FoundCell();
        const TitleInsights plain = reference::TitleInsightsOf(title, found, files.sentiment);
        GetTitleInsights(title, FoundCellView(values, scratch.found), indexes, scratch, fast);
        ExpectSameInsights(fast, plain, EncodeUtf8(title));
        // The same from the analysis's word table.
        GetTitleInsights(title, FoundCellView(values, scratch.found), indexes, words, scratch, fast);
        ExpectSameInsights(fast, plain, EncodeUtf8(title) + " (word table)");
        // Power words given as typed by a caller: capitals, blanks and commas of their own.
        const Text typed = u" FREE , the  Perfect,,Win! ";
        GetTitleInsights(title, typed, indexes, scratch, fast);
        ExpectSameInsights(fast, reference::TitleInsightsOf(title, typed, files.sentiment), EncodeUtf8(title));
    }
}

TEST(TitleInsights, WordTableTakenOnlyWhereItsWordsAreTheTitles)
{
    // Titles of the codes where the tagger's words and the insights' words part: punctuation
    // inside, before and after words, apostrophes and full stops at either end, markup, character
    // references, line breaks, codes above U+007F, and capitals that change the first word's tag.
    // Measured from the analysis's word table, each title must give what it gives without one.
    static const std::u16string pieces[] = {u"a",          u"Would",       u"The",       u"Happy",     u"hate",
                                            u"5",          u"1,000+",      u"how",       u"to",        u"U.S",
                                            u"it's",       u" ",           u"  ",        u"\t",        u"\r\n",
                                            u".",          u"..",          u"'",         u"\u2019",    u"-",
                                            u":",          u"!",           u"?",         u"(",         u")",
                                            u"\"",         u"&",           u"&#65;",     u"<b>",       u"</b>",
                                            u"\u00e9",     u"\u00a0",      u"\u201c",    u"\u201d",    u"\u2013",
                                            u"\u4e2d",     u"Dr.",         u"e.g.",      u"ly",        u"ed",
                                            u"ing",        u"Run",         u".how to",   u"how. to",   u"'how to",
                                            u"how' to",    u"(how to",     u"how) to",   u"h.ow to",   u"how.) to",
                                            u"how).to",    u"how&#46; to", u"how<i> to", u"how\r\nto", u"how\u2019 to",
                                            u"how\u00a0to"};
    const ScorerFiles &files = test::AwkwardScorerFiles();
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    std::mt19937_64 random(7);
    TitleValues values;
    TitleWords words;
    InsightsScratch scratch, tableScratch;
    TitleInsights plain, fromTable;
    for (int n = 0; n < 20000; ++n) {
        Text title;
        const std::size_t count = 1 + random() % 9;
        for (std::size_t i = 0; i < count; ++i)
            title += pieces[random() % std::size(pieces)];
        AnalyzeTitleValues(title, indexes, values, words);
        const TextView found = FoundCellView(values, scratch.found);
        GetTitleInsights(title, found, indexes, scratch, plain);
        GetTitleInsights(title, found, indexes, words, tableScratch, fromTable);
        ExpectSameInsights(fromTable, plain, EncodeUtf8(title));
        const TitleMeasures m = GetTitleMeasures(title, found, indexes, &words, tableScratch, MeasureNeeds());
        EXPECT_EQ(m.type, plain.type) << EncodeUtf8(title);
        EXPECT_EQ(m.reading.sentences, plain.reading.sentences) << EncodeUtf8(title);
        EXPECT_EQ(m.reading.syllables, plain.reading.syllables) << EncodeUtf8(title);
        EXPECT_EQ(m.balance.emotional, plain.balance.emotional) << EncodeUtf8(title);
        if (HasFailure())
            break;
    }
}

TEST(TitleInsights, EmotionalWordsOfAnEditedLexiconAsThePlainWay)
{
    // Scores that are no whole number of 2^-16 (0.1, 1e-5), that cancel, -0, a value past 2^53,
    // and one word with lines under several letters: each word's sums are taken line by line.
    const test::LexiconFolder folder;
    // Every word has lines under each letter, so that its tag does not decide which are read.
    std::string lines;
    for (const char *letter : {"n", "v", "a", "r"})
        for (const char *line :
             {"|0.1|0|#tenth#", "|0.1|0.1|#even#", "|1e-5|0|#tiny#", "|0|-0|#zero#", "|9007199254740993|0|#huge#",
              "|0.5|0.5|#balanced#", "|0.25|0|#quarter#", "|0.2|0.1|#sad#", "|0.1|0.2|#sad#", "|1|0|#hot dog#"})
            lines += std::string(letter) + line + "\r\n";
    // A verb's sentiment alone: "Hate" first in a title is a verb only once its capital is lowered.
    lines += "v|0.5|0|#hate#\r\n";
    const SentimentFiles files{folder.write("SentiWordNetCompressed.txt", lines),
                               test::CarriedLexiconFiles().lexiconFile};
    std::vector<Text> titles = test::AwkwardTitles();
    for (const char16_t *t :
         {u"Tenth even tiny zero huge balanced quarter sad", u"tenth tenth", u"Even the sad tiny ones",
          u"Huge! Sad? Zero.", u"Quarter-tenth sad-even", u"A hot dog is huge", u"Hate Mondays", u"hate Mondays"})
        titles.push_back(t);
    const ScorerIndexes indexes = TakeScorerIndexes(ScorerFiles{test::AwkwardScorerFiles().powerWordsFile, files});
    TitleValues values;
    TitleWords words;
    InsightsScratch scratch;
    TitleInsights fromTable;
    for (const Text &title : titles) {
        const TitleInsights fast = GetTitleInsights(title, u"", files);
        const TitleInsights plain = reference::TitleInsightsOf(title, u"", files);
        AnalyzeTitleValues(title, indexes, values, words);
        GetTitleInsights(title, u"", indexes, words, scratch, fromTable);
        for (const TitleInsights *r : {&fast, static_cast<const TitleInsights *>(&fromTable)}) {
            EXPECT_EQ(r->balance.emotional, plain.balance.emotional) << EncodeUtf8(title);
            EXPECT_EQ(r->balance.common, plain.balance.common) << EncodeUtf8(title);
            EXPECT_EQ(r->type, plain.type) << EncodeUtf8(title);
        }
    }
}

} // namespace
} // namespace quillora
