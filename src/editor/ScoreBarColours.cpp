#include "editor/ScoreBarColours.h"

#include "common/NumberFormat.h"

namespace quillora {

BoxFill SubScoreFill(long double score, SubScoreLimits limits)
{
    if (score <= limits.redUpTo)
        return BoxFill::LightRed;
    if (score < limits.greenFrom)
        return BoxFill::Yellow;
    return BoxFill::LightGreen;
}

BoxFill OverallScoreFill(long double overall)
{
    if (overall < OverallLightRedFrom)
        return BoxFill::DarkRed;
    if (overall < OverallYellowFrom)
        return BoxFill::LightRed;
    if (overall < OverallLightGreenFrom)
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

long double TagNumber(TextView tagText)
{
    return ParseFixedNumber(TrimView(tagText)).value_or(0);
}

} // namespace quillora
