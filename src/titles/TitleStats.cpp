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

long double StatsNumber(TextView text)
{
    return ParseFixedNumber(TrimView(text)).value_or(0);
}

double RingSweepDegrees(long double score)
{
    return double(score / 100 * 360);
}

Rgb SubScoreRingColour(long double score, RingLimits limits)
{
    if (score <= limits.low)
        return myDarkRed;
    if (score < limits.high)
        return myYellow;
    return myDarkGreen;
}

OverallBand OverallScoreBand(long double score)
{
    if (score < OverallLightRedFrom)
        return {myDarkRed, verdict::Low};
    if (score < OverallYellowFrom)
        return {myLightRed, verdict::LowSide};
    if (score < OverallLightGreenFrom)
        return {myYellow, verdict::Average};
    if (score < OverallDarkGreenFrom)
        return {myLightGreen, verdict::AboveAverage};
    return {myDarkGreen, verdict::Great};
}

FaceState FaceFor(TextView polarity, FaceState current)
{
    if (polarity == u"POS")
        return {FaceMood::Positive, myLightGreen};
    if (polarity == u"NEU")
        return {FaceMood::Neutral, myDarkGray};
    if (polarity == u"NEG")
        return {FaceMood::Negative, myDarkRed};
    return current;
}

} // namespace quillora
