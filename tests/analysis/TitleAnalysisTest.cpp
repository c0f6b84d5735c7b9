#include "analysis/TitleAnalysis.h"

#include "analysis/LexiconTestFiles.h"
#include "analysis/TitleRecord.h"
#include "common/NumberFormat.h"
#include "support/ExtendedLiteral.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

Text PowerPart(TextView found, TextView count)
{
    Text part;
    AppendElement(part, tags::powerwords_found, found);
    AppendElement(part, tags::powerwords_count, count);
    AppendElement(part, tags::power_suggest, suggest::PowerFew);
    return part;
}

Text LengthPart(TextView words, TextView chars)
{
    Text part;
    AppendElement(part, tags::word_count, words);
    AppendElement(part, tags::word_score, u"80");
    AppendElement(part, tags::wordcount_suggest, suggest::WordsFew);
    AppendElement(part, tags::char_count, chars);
    AppendElement(part, tags::char_score, u"69");
    AppendElement(part, tags::charcount_suggest, suggest::CharsFew);
    return part;
}

const Text SentimentPart = u"<senti_polarity>NEG</senti_polarity><senti_value>-2.00</senti_value>";

// The carried lexicons and a power-word list of the given lines.
class ScorerFolder {
public:
    explicit ScorerFolder(std::string_view powerWords)
    {
        files.powerWordsFile = folder_.write("PowerWordsData.txt", powerWords);
        files.sentiment = test::CarriedLexiconFiles();
    }
    ScorerFiles files;

private:
    test::LexiconFolder folder_;
};

TEST(TitleAnalysis, OverallScoreUsesExtendedWeightsInOrder)
{
    EXPECT_EQ(OverallScore(40, 74.5_x, 85), 0.45_x * 40 + 0.35_x * 74.5_x + 0.20_x * 85);
    EXPECT_EQ(OverallScore(0, 0, 60), 0.20_x * 60);
}

TEST(TitleAnalysis, ComposedRowOfTheWorkedExample)
{
    const Text power = PowerPart(u"win,free", u"2");
    const Text length = LengthPart(u"5", u"24");
    const TitleAnalysis a =
        ComposeTitleAnalysis(u"win a free holiday today", 40, power, 74.5_x, length, 85, SentimentPart);
    EXPECT_EQ(a.record(), u"<Z>" + power + length + SentimentPart + u"</Z>");
    const AnalysisCells expected{
        a.record(), u"<b>win</b> a <b>free</b> holiday today", u"win,free", u"24", u"5", u"40", u"75", u"85", u"61.08"};
    EXPECT_EQ(a.cells, expected);
    EXPECT_EQ(a.overallScore, OverallScore(40, 74.5_x, 85));
}

TEST(TitleAnalysis, BoldMarkingCases)
{
    struct Case {
        const char *name;
        Text title;
        Text found;
        Text cell;
    };
    const Case cases[] = {
        {"lower-cased when found", u" Win A Free Holiday Today ", u"win,free",
         u"<b>win</b> a <b>free</b> holiday today"},
        {"inside a longer word", u"free freedom", u"free", u"<b>free</b> <b>free</b>dom"},
        {"kept as taken when none found", u"Top Tips For You", u"", u"Top Tips For You"},
        {"phrase entry", u"Free Gift now", u"free gift", u"<b>free gift</b> now"},
        {"marks of an earlier run kept", u"<b>free</b> tips", u"free", u"<b><b>free</b></b> tips"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TitleAnalysis a =
            ComposeTitleAnalysis(c.title, 50, PowerPart(c.found, u"1"), 0, LengthPart(u"2", u"9"), 60, SentimentPart);
        EXPECT_EQ(a.cells[1], c.cell);
        EXPECT_EQ(a.cells[2], c.found);
    }
}

TEST(TitleAnalysis, EmptyTitleRowScoresTwelve)
{
    const TitleAnalysis a =
        ComposeTitleAnalysis(u"", 0, PowerPart(u"", u"0"), 0, LengthPart(u"0", u"0"), 60, SentimentPart);
    EXPECT_EQ(a.cells[1], u"");
    EXPECT_EQ(a.cells[5], u"0");
    EXPECT_EQ(a.cells[6], u"0");
    EXPECT_EQ(a.cells[7], u"60");
    EXPECT_EQ(a.cells[8], u"12.00");
}

TEST(TitleAnalysis, ScoreCellsMatchTheNumberFormatEveryTime)
{
    const Extended scores[] = {100.0_x / 3, 74.5_x, 0.5_x, 2.5_x, -0.0_x, 99.995_x, 200.0_x / 3, 50};
    for (int pass = 0; pass < 2; ++pass) { // the second pass reads remembered texts
        for (Extended p : scores) {
            const TitleAnalysis a =
                ComposeTitleAnalysis(u"t", p, PowerPart(u"", u"0"), p, LengthPart(u"1", u"1"), p, SentimentPart);
            EXPECT_EQ(a.cells[5], FormatScore0(p));
            EXPECT_EQ(a.cells[6], FormatScore0(p));
            EXPECT_EQ(a.cells[8], FormatScore00(OverallScore(p, p, p)));
        }
    }
}

TEST(TitleAnalysis, AnalyzeTitleRunsTheCarriedScorers)
{
    const ScorerFolder folder("win\r\nfree\r\n");
    const TitleAnalysis a = AnalyzeTitle(u"win a free holiday today", folder.files);
    const AnalysisCells expected{
        a.record(), u"<b>win</b> a <b>free</b> holiday today", u"win,free", u"24", u"5", u"40", u"75", u"85", u"61.08"};
    EXPECT_EQ(a.cells, expected);
    EXPECT_EQ(ParseITags(a.record(), tags::senti_value), u"-2.00");
    EXPECT_EQ(ParseITags(a.record(), tags::senti_polarity_more), u"Weak negative");
    const TitleAnalysis empty = AnalyzeTitle(u"", folder.files);
    EXPECT_EQ(empty.cells[8], u"12.00");
}

} // namespace
} // namespace quillora
