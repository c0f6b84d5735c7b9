/*
 * Picks each box's fill by ordered tests, where the first one that holds decides, so a later test
 * can rely on the earlier limits being passed.
 */
#include "editor/ScoreBarColours.h"

namespace quillora {

BoxFill SubScoreFill(Extended score, SubScoreLimits limits)
{
    // With limits 50 and 80, a score of 50 is light red, 79 yellow and 80 light green.
    if (score <= limits.redUpTo)
        return BoxFill::LightRed;
    if (score < limits.greenFrom)
        return BoxFill::Yellow;
    return BoxFill::LightGreen;
}

BoxFill OverallScoreFill(Extended overall)
{
    if (overall < ScoreBoxLightRedFrom)
        return BoxFill::DarkRed;
    if (overall < ScoreBoxYellowFrom)
        return BoxFill::LightRed;
    if (overall < ScoreBoxLightGreenFrom)
        return BoxFill::Yellow;
    return BoxFill::LightGreen;
}

BoxFill SentimentFill(TextView polarity)
{
    if (polarity == u"NEG")
        return BoxFill::LightRed;
    if (polarity == u"NEU")
        return BoxFill::LightGray;
    if (polarity == u"POS")
        return BoxFill::LightGreen;
    return BoxFill::Unchanged;
}

} // namespace quillora
