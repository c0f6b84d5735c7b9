/*
 * Tests how scores and sentiment codes turn into what the statistics show: ring colours, verdicts,
 * sweep angles and a face. The two kinds of band treat their limits differently, so the cases sit
 * on a limit or just beside it. The face depends on the previous one as well as on the code, so
 * its checks form a chain in which each result feeds a later call.
 */
#include "titles/TitleStats.h"
#include "support/ExtendedLiteral.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(TitleStats, SubScoreRingsGiveTheLowerLimitToTheBandBelow)
{
    struct Case {
        const char *name;
        Extended score;
        RingLimits limits;
        StatsColour colour;
    };
    // A score on the lower limit stays in the red band, while one on the upper limit is already
    // green: for the char ring 50 is red, 50.5 and 79.9 are yellow and 80 is green.
    const Case cases[] = {
        {"char 50", 50, CharRingLimits, StatsColour::DarkRed},
        {"char 50.5", 50.5_x, CharRingLimits, StatsColour::Yellow},
        {"char 80", 80, CharRingLimits, StatsColour::DarkGreen},
        {"char 79.9", 79.9_x, CharRingLimits, StatsColour::Yellow},
        {"power 30", 30, PowerRingLimits, StatsColour::DarkRed},
        {"power 30.1", 30.1_x, PowerRingLimits, StatsColour::Yellow},
        {"power 40", 40, PowerRingLimits, StatsColour::DarkGreen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubScoreRingColour(c.score, c.limits), c.colour);
    }
}

TEST(TitleStats, OverallBandsStartAtTheirLimits)
{
    struct Case {
        Extended score;
        StatsColour colour;
        std::string_view verdictStart;
    };
    // Here a limit belongs to the band it opens: 19.99 is still dark red and 20 is light red.
    const Case cases[] = {
        {19.99_x, StatsColour::DarkRed, "Your title got a low score."},
        {20, StatsColour::LightRed, "Your title score is still on the low side"},
        {48, StatsColour::Yellow, "Your title has an average score"},
        {58, StatsColour::LightGreen, "Your title score is above average"},
        {74.6_x, StatsColour::LightGreen, "Your title score is above average"}, // shown as 75, banded unrounded
        {75, StatsColour::DarkGreen, "Great job!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.score));
        const OverallBand band = OverallScoreBand(c.score);
        EXPECT_EQ(band.colour, c.colour);
        // Only the opening words are compared. A verdict shorter than expected makes substr return
        // less, so the check fails instead of throwing.
        EXPECT_EQ(band.verdict.substr(0, c.verdictStart.size()), c.verdictStart);
    }
}

TEST(TitleStats, NumbersSweepsAndFaces)
{
    // The dash and the empty text both count as zero, and blanks around a number are ignored.
    EXPECT_EQ(StatsNumber(u"-"), 0);
    EXPECT_EQ(StatsNumber(u""), 0);
    EXPECT_EQ(StatsNumber(u" 74.60 "), 74.6_x);
    EXPECT_EQ(RingSweepDegrees(0), 0);
    EXPECT_EQ(RingSweepDegrees(100), 360);
    EXPECT_EQ(RingSweepDegrees(25), 90);

    const FaceState rest;
    EXPECT_EQ(rest.mood, FaceMood::Neutral);
    const FaceState pos = FaceFor(u"POS", rest);
    EXPECT_EQ(pos.mood, FaceMood::Positive);
    EXPECT_EQ(pos.colour, StatsColour::LightGreen);
    const FaceState neu = FaceFor(u"NEU", pos);
    EXPECT_EQ(neu.mood, FaceMood::Neutral);
    EXPECT_EQ(neu.colour, StatsColour::DarkGray);
    EXPECT_EQ(FaceFor(u"NEG", neu).colour, StatsColour::DarkRed);
    // Codes are matched exactly, including case. Any of these leaves the previous face as it was,
    // here the positive one.
    for (TextView other : {u"pos", u"", u"NEGATIVE"}) {
        const FaceState kept = FaceFor(other, pos);
        EXPECT_EQ(kept.mood, FaceMood::Positive);
        EXPECT_EQ(kept.colour, StatsColour::LightGreen);
    }
}

} // namespace
} // namespace quillora
