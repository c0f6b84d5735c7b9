#include "titles/ui/ScoreBand.h"

#include "app/ProgramState.h"
#include "common/NumberFormat.h"
#include "ui/TextConvert.h"

namespace quillora {
namespace {

QColor ToQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

} // namespace

std::optional<QColor> ScoreBandFill(const QString &cellText)
{
    const std::optional<long double> value = ParseFixedNumber(ToText(TrimText(cellText)));
    if (!value)
        return std::nullopt;
    const long double s = *value;
    if (s < BandLightRedFrom)
        return ToQColor(myDarkRed);
    if (s < BandYellowFrom)
        return ToQColor(myLightRed);
    if (s < BandLightGreenFrom)
        return ToQColor(myYellow);
    if (s < BandDarkGreenFrom)
        return ToQColor(myLightGreen);
    return ToQColor(myDarkGreen);
}

} // namespace quillora
