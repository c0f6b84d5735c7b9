/*
 * Checks GetLengthScore, which rates a title by its words and its characters, returns the mean of
 * the two scores and writes the counts, scores and suggestions as tagged elements into a text. One
 * test compares that whole text for sample titles; the other walks along the steps of both score
 * tables and reads single elements back with ParseITags.
 */
#include "analysis/LengthScore.h"
#include "analysis/TitleRecord.h"
#include "support/ExtendedLiteral.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

// One title with the six element texts expected for it, and the returned score.
struct Case {
    const char *name;
    Text title;
    Text words;
    Text wordScore;
    Text chars;
    Text charScore;
    TextView wordSuggestion;
    TextView charSuggestion;
    Extended score;
};

TEST(LengthScore, Examples)
{
    // The score is half the sum of both parts: 80 and 69 give 74.5. An empty title counts as one
    // word but scores 0. "Win - now" has nine characters as typed, yet counts as seven characters
    // and three words.
    const Case cases[] = {
        {"short title", u"win a free holiday today", u"5", u"80", u"24", u"69", suggest::WordsFew, suggest::CharsFew,
         74.5_x},
        {"ten words", u"How to write the perfect headline in ten easy steps", u"10", u"70", u"51", u"98",
         suggest::WordsMany, suggest::CharsFew, 84},
        {"52 characters", u"Ten Simple Ways To Double Your Website Traffic Today", u"9", u"80", u"52", u"98",
         suggest::WordsMany, suggest::CharsRight, 89},
        {"empty", u"", u"1", u"0", u"0", u"0", suggest::WordsFew, suggest::CharsFew, 0},
        {"all spaces", u"    ", u"1", u"0", u"0", u"0", suggest::WordsFew, suggest::CharsFew, 0},
        {"hyphen between spaces", u"Win - now", u"3", u"30", u"7", u"0", suggest::WordsFew, suggest::CharsFew, 15},
        {"double space counts twice", u"a  b c d e f", u"7", u"100", u"11", u"0", suggest::WordsRight,
         suggest::CharsFew, 50},
    };
    for (const auto &c : cases) {
        // Starts with old text to show that the function replaces what it is given instead of
        // adding to it.
        Text part = u"old";
        const Extended score = GetLengthScore(c.title, part);
        EXPECT_EQ(score, c.score) << c.name;
        // Built in the order the elements must have, so a missing, extra or moved element fails as
        // well.
        Text expected;
        AppendElement(expected, tags::word_count, c.words);
        AppendElement(expected, tags::word_score, c.wordScore);
        AppendElement(expected, tags::wordcount_suggest, c.wordSuggestion);
        AppendElement(expected, tags::char_count, c.chars);
        AppendElement(expected, tags::char_score, c.charScore);
        AppendElement(expected, tags::charcount_suggest, c.charSuggestion);
        EXPECT_EQ(part, expected) << c.name;
    }
}

TEST(LengthScore, TablesAtTheirEdges)
{
    // Titles of n words ("a a a ..."), and of c characters in one word, with the scores expected.
    const std::pair<int, int> wordScores[] = {{2, 0}, {3, 30}, {6, 100}, {7, 100}, {8, 90}, {16, 10}, {17, 0}};
    for (const auto &[n, expected] : wordScores) {
        Text title = u"a";
        // Starts at 1 because the title already holds its first word.
        for (int k = 1; k < n; ++k)
            title += u" a";
        Text part;
        GetLengthScore(title, part);
        EXPECT_EQ(ParseITags(part, tags::word_score), Latin1ToText(std::to_string(expected))) << n;
    }
    const std::pair<int, int> charScores[] = {{19, 0},   {20, 65}, {40, 85}, {41, 93}, {52, 98}, {53, 100},
                                              {55, 100}, {56, 99}, {65, 90}, {66, 78}, {85, 40}, {86, 0}};
    for (const auto &[c, expected] : charScores) {
        Text part;
        const Extended score = GetLengthScore(Text(std::size_t(c), u'x'), part);
        EXPECT_EQ(ParseITags(part, tags::char_score), Latin1ToText(std::to_string(expected))) << c;
        // A single word scores 0 for words, so half the character score remains: 41 characters
        // give 93 / 2 = 46.5. The divisor is an Extended, since whole-number division would lose
        // the half.
        EXPECT_EQ(score, expected / 2.0_x) << c;
    }
    Text part;
    // 52 characters are the right length although 53 score higher; 56 are already too many.
    GetLengthScore(Text(52, u'x'), part);
    EXPECT_EQ(ParseITags(part, tags::charcount_suggest), suggest::CharsRight);
    GetLengthScore(Text(56, u'x'), part);
    EXPECT_EQ(ParseITags(part, tags::charcount_suggest), suggest::CharsMany);
}

} // namespace
} // namespace quillora
