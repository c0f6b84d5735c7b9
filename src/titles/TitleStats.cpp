/*
 * Turns the texts and scores of a title into what is drawn: numbers, ring angles, colours,
 * verdicts and a face. The functions keep no state, and the previous face is passed in by the
 * caller. The band checks run from the lowest limit up, so their order matters.
 */
#include "titles/TitleStats.h"

#include "common/NumberFormat.h"

namespace quillora {
namespace verdict {
constexpr std::string_view Low =
    "Your title got a low score. Try applying the suggestions to improve your overall score.";
constexpr std::string_view LowSide = "Your title score is still on the low side, try to improve your score.";
constexpr std::string_view Average = "Your title has an average score and could be improved a lot more.";
constexpr std::string_view AboveAverage = "Your title score is above average, but can be further improved. Try to "
                                          "improve your title even more.";
constexpr std::string_view Great = "Great job! Your title appears to be well structured for maximum results.";
} // namespace verdict

Extended StatsNumber(TextView text)
{
    return ParseFixedNumber(TrimView(text)).value_or(0);
}

double RingSweepDegrees(Extended score)
{
    // A score of 75 sweeps 270 degrees; the value is not clamped, so a score above 100 passes a
    // full turn.
    return double(score / 100 * 360);
}

StatsColour SubScoreRingColour(Extended score, RingLimits limits)
{
    // Both limits are inclusive: with limits 30 and 40, 30 is dark red, 39.9 yellow and 40 dark
    // green.
    if (score <= limits.low)
        return StatsColour::DarkRed;
    if (score < limits.high)
        return StatsColour::Yellow;
    return StatsColour::DarkGreen;
}

OverallBand OverallScoreBand(Extended score)
{
    // Each test relies on the ones before it having failed: 47.9 is light red, while 48 is already
    // yellow.
    if (score < OverallLightRedFrom)
        return {StatsColour::DarkRed, verdict::Low};
    if (score < OverallYellowFrom)
        return {StatsColour::LightRed, verdict::LowSide};
    if (score < OverallLightGreenFrom)
        return {StatsColour::Yellow, verdict::Average};
    if (score < OverallDarkGreenFrom)
        return {StatsColour::LightGreen, verdict::AboveAverage};
    return {StatsColour::DarkGreen, verdict::Great};
}

FaceState FaceFor(TextView polarity, FaceState current)
{
    if (polarity == u"POS")
        return {FaceMood::Positive, StatsColour::LightGreen};
    if (polarity == u"NEU")
        return {FaceMood::Neutral, StatsColour::DarkGray};
    if (polarity == u"NEG")
        return {FaceMood::Negative, StatsColour::DarkRed};
    return current;
}

} // namespace quillora
