/*
 * Checks that a title's scores are joined into one record, nine display cells and a weighted
 * overall score, and that the faster routes to that row agree with plainer ones. Small builders
 * supply ready-made tagged parts, so the first tests exercise the composing step without running a
 * scorer. Later tests score real titles through files, indexes and word tables prepared ahead, and
 * compare the results with the reference scorers or with each title scored alone. The last ones
 * test the bold-marked title cell against its stripped form and a plain replacement loop.
 */
#include "analysis/TitleAnalysis.h"

#include "analysis/AwkwardTitles.h"
#include "analysis/LengthScore.h"
#include "analysis/LexiconTestFiles.h"
#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "analysis/TitleWords.h"
#include "analysis/TrickyTitles.h"
#include "common/Codecs.h"
#include "common/NumberFormat.h"
#include "common/TextRoutines.h"
#include "reference/PowerScoreReference.h"
#include "reference/SentimentReference.h"
#include "reference/TextCleaningReference.h"
#include "support/ExtendedLiteral.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

// Appends three elements in a fixed order. The suggestion is the same whatever the count says, so
// tests using this part should check only the found words and the scores.
Text PowerPart(TextView found, TextView count)
{
    Text part;
    AppendElement(part, tags::powerwords_found, found);
    AppendElement(part, tags::powerwords_count, count);
    AppendElement(part, tags::power_suggest, suggest::PowerFew);
    return part;
}

// The two sub-scores are fixed at 80 and 69, whatever counts are given. Their mean is 74.5, the
// length score the worked example passes separately, so change these numbers together.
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

// Holds no score for the sentiment cell: callers pass that number to ComposeTitleAnalysis
// themselves, 85 or 60 beside this same text.
const Text SentimentPart = u"<senti_polarity>NEG</senti_polarity><senti_value>-2.00</senti_value>";

// The carried lexicons and a power-word list of the given lines.
class ScorerFolder {
public:
    explicit ScorerFolder(std::string_view powerWords)
    {
        // The paths are filled in here and not in an initialiser of files, because members are
        // built in the order they are declared and folder_ comes after files.
        files.powerWordsFile = folder_.write("PowerWordsData.txt", powerWords);
        files.sentiment = test::CarriedLexiconFiles();
    }
    ScorerFiles files;

private:
    test::LexiconFolder folder_;
};

// EXPECT_EQ allows no tolerance, so the expected sum must use the same weights, precision and
// order of addition. Summing in another order could round differently in the last bit.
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
    // The parts stand between the Z tags with no separator, in the order power, length, sentiment.
    // Swapping two of them changes the record even though the scores stay the same.
    EXPECT_EQ(a.record(), u"<Z>" + power + length + SentimentPart + u"</Z>");
    // The character count comes before the word count here, the reverse of LengthPart's arguments.
    // The overall cell follows from 0.45 * 40 + 0.35 * 74.5 + 0.20 * 85 = 18 + 26.075 + 17 =
    // 61.075, shown as 61.08, while the length score 74.5 shows as 75.
    const AnalysisCells expected{
        a.record(), u"<b>win</b> a <b>free</b> holiday today", u"win,free", u"24", u"5", u"40", u"75", u"85", u"61.08"};
    EXPECT_EQ(a.cells, expected);
    // The number itself stays unrounded; only its cell is cut to two decimals.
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
    // Once there is a found word the title is trimmed and lower-cased before marking, but with an
    // empty list its capitals stay. Matching takes no notice of word ends, so "free" is also
    // marked at the start of "freedom".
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

// With power and length at 0, only sentiment counts: 0.20 * 60 = 12.00. An empty title therefore
// does not score zero.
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
    // Picked for rounding: repeating fractions, halves that tie when shown without decimals, a
    // negative zero, and 99.995, which lies at a tie for two decimals.
    const Extended scores[] = {100.0_x / 3, 74.5_x, 0.5_x, 2.5_x, -0.0_x, 99.995_x, 200.0_x / 3, 50};
    for (int pass = 0; pass < 2; ++pass) { // the second pass reads remembered texts
        for (Extended p : scores) {
            const TitleAnalysis a =
                ComposeTitleAnalysis(u"t", p, PowerPart(u"", u"0"), p, LengthPart(u"1", u"1"), p, SentimentPart);
            EXPECT_EQ(a.cells[5], FormatScore0(p));
            EXPECT_EQ(a.cells[6], FormatScore0(p));
            // The three weights add up to 1, so giving p three times makes an overall score of
            // about p and takes the same awkward values to the two-decimal format.
            EXPECT_EQ(a.cells[8], FormatScore00(OverallScore(p, p, p)));
        }
    }
}

// The scorers must reach by themselves the numbers fed in by hand in the composed example: 40,
// 74.5 and 85 for the same title, hence the same cells.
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

// The row through the indexes, through the files with the hook, and through the reference
// scorers joined as the parts they write.
TEST(TitleAnalysis, EveryPathGivesTheRowOfTheReferenceScorers)
{
    const ScorerFolder folder(test::TrickyPowerWords());
    // Taken once and used for all titles, so a scoring run that altered the indexes would show up
    // in a later title.
    const ScorerIndexes indexes = TakeScorerIndexes(folder.files);
    for (const Text &title : test::TrickyTitles()) {
        SCOPED_TRACE(EncodeUtf8(title));
        Text power, length, sentiment;
        // Each scorer returns its number and writes its tagged part into the Text it is given.
        // Power and sentiment come from the reference code, but length comes from GetLengthScore,
        // so this comparison is no independent check of the length score.
        const Extended p = reference::PowerScoreReferenceFromFile(title, power, folder.files.powerWordsFile);
        const Extended l = GetLengthScore(title, length);
        const Extended s = reference::GetSentimentScore(title, sentiment, folder.files.sentiment);
        const TitleAnalysis expected = ComposeTitleAnalysis(title, p, power, l, length, s, sentiment);
        const TitleAnalysis indexed = AnalyzeTitle(title, indexes);
        EXPECT_EQ(indexed.cells, expected.cells);
        EXPECT_EQ(indexed.overallScore, expected.overallScore);
        int steps = 0;
        // The hook answers true each time, and the run must then give a row after exactly three
        // calls.
        const std::optional<TitleAnalysis> hooked = AnalyzeTitle(title, folder.files, [&](ScorerStep) {
            ++steps;
            return true;
        });
        // An assertion that ends the test, since the lines below dereference the optional.
        ASSERT_TRUE(hooked);
        EXPECT_EQ(hooked->cells, expected.cells);
        EXPECT_EQ(steps, 3);
    }
}

// A run that prepares each title while the one before it is scored, as the command-line worker
// does, gives every title the values and tags of scoring it alone: on the carried lexicons and on
// a small one of phrases, and when a table prepared for one title is prepared again for another.
TEST(TitleAnalysis, TitlesPreparedAheadScoreAsScoredAlone)
{
    // The two literals are joined at compile time, so the macro must expand to a string literal.
    const std::filesystem::path fixtures = QUILLORA_TEST_DATA_DIR "/sentiment";
    const ScorerFolder folder(test::TrickyPowerWords());
    const struct Setup {
        const char *name;
        SentimentFiles sentiment;
    } setups[] = {
        {"carried lexicons", folder.files.sentiment},
        {"phrase lexicon", {fixtures / "phrases.txt", fixtures / "pos-small.txt"}},
    };
    std::vector<Text> titles = test::TrickyTitles();
    for (const Text &t : test::AwkwardTitles())
        titles.push_back(t);
    for (const TextView t : {u"hot dog at first", u"the Big Apple", u"at first", u" a hot dog  at first sight "})
        titles.emplace_back(t);
    // A copy of what one scoring leaves behind. The values and word tables are reused for later
    // titles, so references to them would not keep the earlier result.
    struct Scored {
        Text record;
        Extended overall;
        std::vector<char16_t> letters;
        std::vector<std::optional<PosEntry>> entries;
    };
    const auto scoredOf = [](const TitleValues &v, const TitleWords &w) {
        return Scored{v.Record(), v.overall, w.letters, w.entries};
    };
    const auto expectSame = [](const Scored &got, const Scored &expected) {
        EXPECT_EQ(got.record, expected.record);
        EXPECT_EQ(got.overall, expected.overall);
        EXPECT_EQ(got.letters, expected.letters);
        EXPECT_EQ(got.entries, expected.entries);
    };
    for (const Setup &setup : setups) {
        SCOPED_TRACE(setup.name);
        const ScorerIndexes indexes = TakeScorerIndexes({folder.files.powerWordsFile, setup.sentiment});
        // The baseline: new values and a new word table for each title, so nothing can carry over
        // from the one before.
        std::vector<Scored> alone;
        for (const Text &title : titles) {
            TitleValues values;
            TitleWords words;
            AnalyzeTitleValues(title, indexes, values, words);
            alone.push_back(scoredOf(values, words));
        }
        // Title i uses table i % 2 and the next title uses the other. In round 1, title 2 goes
        // into table 0, which title 0 finished with in round 0, while title 1 is scored from table
        // 1. With a single table, preparing ahead would overwrite the title about to be scored.
        TitleWords tables[2];
        TitleValues values;
        // The first title has no earlier round to prepare it, so it is made ready before the loop.
        PrepareTitleWords(titles[0], indexes, tables[0]);
        PrefetchTitleEntries(indexes, tables[0]);
        for (std::size_t i = 0; i < titles.size(); ++i) {
            SCOPED_TRACE(EncodeUtf8(titles[i]));
            const bool more = i + 1 < titles.size();
            if (more)
                PrepareTitleWords(titles[i + 1], indexes, tables[(i + 1) % 2]);
            // Runs between preparing the next title and prefetching its entries, so the scoring
            // must leave the other table usable.
            AnalyzePreparedTitle(indexes, values, tables[i % 2]);
            if (more)
                PrefetchTitleEntries(indexes, tables[(i + 1) % 2]);
            expectSame(scoredOf(values, tables[i % 2]), alone[i]);
        }
        // Prepared and prefetched for one title, then prepared for the next before any scoring.
        TitleWords reused;
        // The comparison starts at title 1, because title 0 is only ever prepared and then
        // replaced. Letters or entries left from it would make the result differ from alone[i +
        // 1].
        for (std::size_t i = 0; i + 1 < titles.size(); ++i) {
            SCOPED_TRACE(EncodeUtf8(titles[i + 1]));
            PrepareTitleWords(titles[i], indexes, reused);
            PrefetchTitleEntries(indexes, reused);
            PrepareTitleWords(titles[i + 1], indexes, reused);
            AnalyzePreparedTitle(indexes, values, reused);
            expectSame(scoredOf(values, reused), alone[i + 1]);
        }
    }
}

// The answer true is a promise: stripping the marks from the title cell gives back the trimmed,
// lower-cased title. False only withholds the promise, so those cases do not check the stripped
// text.
TEST(TitleAnalysis, TitleCellKnownToStripToTheLowerCasedTitle)
{
    struct Case {
        const char *name;
        Text title;
        Text found;
        bool known;
    };
    const Case cases[] = {
        {"plain words", u" Win A Free Holiday Today ", u"win,free", true},
        {"entry inside a word", u"free freedom", u"free", true},
        {"phrase, its word and a blank entry", u"Free Gift now", u",free gift,free", true},
        {"quotes and digits", u"\"Top\" 10 tips, it's free", u"10,it's", true},
        {"the entry b meets the marks", u"b b b", u"b", false},
        {"more removals than characters", u"aaaaaaaa a", u"a", false},
        {"many short entries", u"a b c d", u"a,c,d, ", false},
        {"mark-up in the title", u"x<y>z free", u"free", false},
        {"a stray closing bracket", u"a > free", u"free", false},
        {"not ASCII", u"\u0131t is it", u"it", false},
        {"upper case in an entry", u"amazing &#65;mazing", u"Amazing", false},
        {"not ASCII in an entry", u"\u0152uvre \u0153uvre", u"\u0153uvre", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TitleCellStripsToLowerTitle(c.title, c.found), c.known);
        if (c.known) {
            EXPECT_EQ(StripHTML(TitleCell(c.title, c.found)), AsciiLower(TrimView(c.title)));
        }
    }
    // Where it says so, for every title and any pair of words in it.
    for (const Text &title : test::TrickyTitles()) {
        const Text lower = AsciiLower(TrimView(title));
        std::vector<TextView> words;
        // Splits at single spaces, and two in a row give an empty word: "a  b" gives "a", "" and
        // "b". When no space is left, find returns npos and std::min turns it into the length, so
        // the last word ends there and the loop stops.
        for (std::size_t i = 0; i < lower.size();) {
            const std::size_t end = std::min(lower.find(u' ', i), lower.size());
            words.push_back(TextView(lower).substr(i, end - i));
            i = end + 1;
        }
        // Takes both orders and each word paired with itself, so lists with repeated or empty
        // entries are tried too.
        for (const TextView a : words)
            for (const TextView b : words) {
                const Text found = Text(a) + u"," + Text(b);
                if (TitleCellStripsToLowerTitle(title, found)) {
                    EXPECT_EQ(StripHTML(TitleCell(title, found)), lower)
                        << EncodeUtf8(title) << " / " << EncodeUtf8(found);
                }
            }
    }
}

// The title cell against the rule written out plainly: the ASCII lower-cased title, each entry
// replaced in list order by itself in bold marks, matched with both sides upper-cased.
TEST(TitleAnalysis, TitleCellBoldsAsThePlainReplacementDoes)
{
    const auto plain = [](TextView title, TextView found) {
        Text bolded = AsciiLower(TrimView(title));
        // The bound includes found.size() so that an entry after a last comma is still visited, as
        // an empty one. For "win,free" the entries start at 0 and 4, and the next start, 9, is
        // past the length of 8.
        for (std::size_t start = 0; start <= found.size();) {
            const std::size_t end = std::min(found.find(u',', start), found.size());
            const TextView entry = found.substr(start, end - start);
            // Each entry works on the text left by the ones before, marks included. With "win,free
            // holiday,free" the last entry marks again inside the phrase: <b><b>free</b>
            // holiday</b>.
            if (!entry.empty())
                bolded = reference::myReplace(bolded, entry, u"<b>" + Text(entry) + u"</b>");
            start = end + 1;
        }
        return bolded;
    };
    const struct Case {
        const char *name;
        Text title;
        Text found;
    } cases[] = {
        {"words and a phrase", u" Win A Free Holiday Today ", u"win,free holiday,free"},
        {"upper case entries", u"FREE free Free", u"FrEe"},
        {"overlapping matches", u"aaaaa", u"aa"},
        {"the entry b meets the marks", u"b free b", u"free,b"},
        {"an entry of mark-up", u"a <b> tag", u"<b>,b>"},
        {"entry longer than the title", u"win", u"winner"},
        {"entry at both ends", u"gift for a gift", u"gift"},
        {"quotes, digits and signs", u"\"Top\" 10 tips, it's free!", u"\"top\",10,it's"},
        {"control codes", u"tab\tfree\x01", u"\tfree,\x01"},
        {"a dotless i in the title", u"\u0131t is it", u"it"},
        {"a long s in an entry", u"sale now", u"\u017fale"},
        {"non-ASCII in both", u"Caf\u00e9 caf\u00c9", u"caf\u00e9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TitleCell(c.title, c.found), plain(c.title, c.found));
    }
}

} // namespace
} // namespace quillora
