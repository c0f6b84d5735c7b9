#pragma once
// What the title statistics window shows of one row: the rings' sweep and colour bands, the
// overall verdicts and the sentiment face, read from the row's cells and its title record.

#include "common/Extended.h"
#include "common/Text.h"

#include <string_view>

namespace quillora {

// The palette colours the window gives its rings and face; the window maps them to the palette.
enum class StatsColour { DarkRed, LightRed, Yellow, LightGreen, DarkGreen, DarkGray, FaceAtRest };

// Limits of the sub-score rings: a score at or below the first is dark red, at or above the
// second dark green, yellow between.
struct RingLimits {
    double low;
    double high;
};
inline constexpr RingLimits PowerRingLimits{30, 40};
inline constexpr RingLimits CharRingLimits{50, 80};
inline constexpr RingLimits WordRingLimits{50, 80};

// Lower limits of the overall bands; each limit belongs to the band it starts.
inline constexpr double OverallLightRedFrom = 20;
inline constexpr double OverallYellowFrom = 48;
inline constexpr double OverallLightGreenFrom = 58;
inline constexpr double OverallDarkGreenFrom = 75;

// A cell or record value as a number; a text that is not one ("-", "") counts 0.
Extended StatsNumber(TextView text);

// The sweep of a ring, in degrees clockwise from the right-hand side: score / 100 * 360.
double RingSweepDegrees(Extended score);

// The colour of a sub-score ring.
StatsColour SubScoreRingColour(Extended score, RingLimits limits);

struct OverallBand {
    StatsColour colour;
    std::string_view verdict;
};
// The band of an unrounded overall score.
OverallBand OverallScoreBand(Extended score);

// The face of the sentiment column.
enum class FaceMood { Neutral, Positive, Negative };
struct FaceState {
    FaceMood mood = FaceMood::Neutral;
    StatsColour colour = StatsColour::FaceAtRest; // outline, eyes and the shown mouth
};
// The face for a polarity code "POS", "NEU" or "NEG" (exact, case-sensitive); any other code
// leaves the face as it was.
FaceState FaceFor(TextView polarity, FaceState current);

} // namespace quillora
