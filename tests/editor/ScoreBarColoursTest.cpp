/*
 * Checks which fill a score bar gets at and just beside the limits of its colour bands, for the
 * overall score, the sub-scores with their own limit sets, and the sentiment label. The fills are
 * worked out while the table is built, so the loop only compares them.
 */
#include "editor/ScoreBarColours.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

// An overall score on a limit takes the better band: 48 is yellow, 58 light green. For sub-scores
// the lower limit stays light red, as power 30 does, while the upper one is already light green,
// as power 40 is.
TEST(ScoreBarColours, LimitsBelongToTheRightBand)
{
    struct Case {
        const char *name;
        BoxFill actual;
        BoxFill expected;
    } const cases[] = {
        {"overall 58", OverallScoreFill(58), BoxFill::LightGreen},
        {"overall 57.99", OverallScoreFill(57.99L), BoxFill::Yellow},
        {"overall 48", OverallScoreFill(48), BoxFill::Yellow},
        {"overall 20", OverallScoreFill(20), BoxFill::LightRed},
        {"overall 19.99", OverallScoreFill(19.99L), BoxFill::DarkRed},
        {"length 70", SubScoreFill(70, LengthScoreLimits), BoxFill::LightGreen},
        {"length 50", SubScoreFill(50, LengthScoreLimits), BoxFill::LightRed},
        {"chars 70", SubScoreFill(70, CharScoreLimits), BoxFill::Yellow},
        {"chars 80", SubScoreFill(80, CharScoreLimits), BoxFill::LightGreen},
        {"words 50.5", SubScoreFill(50.5L, WordScoreLimits), BoxFill::Yellow},
        {"power 30", SubScoreFill(30, PowerScoreLimits), BoxFill::LightRed},
        {"power 39.9", SubScoreFill(39.9L, PowerScoreLimits), BoxFill::Yellow},
        {"power 40", SubScoreFill(40, PowerScoreLimits), BoxFill::LightGreen},
        {"NEG", SentimentFill(u"NEG"), BoxFill::LightRed},
        {"NEU", SentimentFill(u"NEU"), BoxFill::LightGray},
        {"POS", SentimentFill(u"POS"), BoxFill::LightGreen},
        {"other polarity keeps the fill", SentimentFill(u"pos"), BoxFill::Unchanged},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

} // namespace
} // namespace quillora
