#include "titles/TitleStats.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(TitleStats, SubScoreRingsGiveTheLowerLimitToTheBandBelow)
{
    struct Case {
        const char *name;
        long double score;
        RingLimits limits;
        Rgb colour;
    };
    const Case cases[] = {
        {"char 50", 50, CharRingLimits, myDarkRed},     {"char 50.5", 50.5L, CharRingLimits, myYellow},
        {"char 80", 80, CharRingLimits, myDarkGreen},   {"char 79.9", 79.9L, CharRingLimits, myYellow},
        {"power 30", 30, PowerRingLimits, myDarkRed},   {"power 30.1", 30.1L, PowerRingLimits, myYellow},
        {"power 40", 40, PowerRingLimits, myDarkGreen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubScoreRingColour(c.score, c.limits), c.colour);
    }
}

TEST(TitleStats, OverallBandsStartAtTheirLimits)
{
    struct Case {
        long double score;
        Rgb colour;
        std::string_view verdictStart;
    };
    const Case cases[] = {
        {19.99L, myDarkRed, "Your title got a low score."},
        {20, myLightRed, "Your title score is still on the low side"},
        {48, myYellow, "Your title has an average score"},
        {58, myLightGreen, "Your title score is above average"},
        {74.6L, myLightGreen, "Your title score is above average"}, // shown as 75, banded unrounded
        {75, myDarkGreen, "Great job!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.score));
        const OverallBand band = OverallScoreBand(c.score);
        EXPECT_EQ(band.colour, c.colour);
        EXPECT_EQ(band.verdict.substr(0, c.verdictStart.size()), c.verdictStart);
    }
}

TEST(TitleStats, NumbersSweepsAndFaces)
{
    EXPECT_EQ(StatsNumber(u"-"), 0);
    EXPECT_EQ(StatsNumber(u""), 0);
    EXPECT_EQ(StatsNumber(u" 74.60 "), 74.6L);
    EXPECT_EQ(RingSweepDegrees(0), 0);
    EXPECT_EQ(RingSweepDegrees(100), 360);
    EXPECT_EQ(RingSweepDegrees(25), 90);

    const FaceState rest;
    EXPECT_EQ(rest.mood, FaceMood::Neutral);
    const FaceState pos = FaceFor(u"POS", rest);
    EXPECT_EQ(pos.mood, FaceMood::Positive);
    EXPECT_EQ(pos.colour, myLightGreen);
    const FaceState neu = FaceFor(u"NEU", pos);
    EXPECT_EQ(neu.mood, FaceMood::Neutral);
    EXPECT_EQ(neu.colour, myDarkGray);
    EXPECT_EQ(FaceFor(u"NEG", neu).colour, myDarkRed);
    for (TextView other : {u"pos", u"", u"NEGATIVE"}) {
        const FaceState kept = FaceFor(other, pos);
        EXPECT_EQ(kept.mood, FaceMood::Positive);
        EXPECT_EQ(kept.colour, myLightGreen);
    }
}

} // namespace
} // namespace quillora
