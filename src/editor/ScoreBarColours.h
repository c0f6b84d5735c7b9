#pragma once
// The fills of the title editor's seven value boxes, chosen from the scores of a recalculation.

#include "common/Extended.h"
#include "common/Text.h"

namespace quillora {

enum class BoxFill { Unchanged, DarkRed, LightRed, Yellow, LightGreen, LightGray };

// The limits of the sub-score boxes: a score up to the first limit is light red, below the
// second yellow, from the second on light green.
struct SubScoreLimits {
    Extended redUpTo;
    Extended greenFrom;
};
inline constexpr SubScoreLimits CharScoreLimits{50, 80};
inline constexpr SubScoreLimits WordScoreLimits{50, 80};
inline constexpr SubScoreLimits PowerScoreLimits{30, 40};
inline constexpr SubScoreLimits LengthScoreLimits{50, 70};

// The Score box's bands; each lower limit belongs to its band.
inline constexpr Extended ScoreBoxLightRedFrom = 20;
inline constexpr Extended ScoreBoxYellowFrom = 48;
inline constexpr Extended ScoreBoxLightGreenFrom = 58;

// Light red up to and including redUpTo, yellow below greenFrom, light green from it on.
BoxFill SubScoreFill(Extended score, SubScoreLimits limits);
// Dark red below 20, light red below 48, yellow below 58, light green from 58 on.
BoxFill OverallScoreFill(Extended overall);
// "NEG" light red, "NEU" light grey, "POS" light green (exact texts); anything else unchanged.
BoxFill SentimentFill(TextView polarity);

} // namespace quillora
