/*
 * Turns a score cell's text into one of five fills, or none when the text is not a number.
 */
#include "titles/ui/ScoreBand.h"

#include "common/NumberFormat.h"
#include "ui/Palette.h"
#include "ui/TextConvert.h"

namespace quillora {
std::optional<QColor> ScoreBandFill(const QString &cellText)
{
    const std::optional<Extended> value = ParseFixedNumber(ToText(TrimText(cellText)));
    if (!value)
        return std::nullopt;
    const Extended s = *value;
    // The limits rise, so the first test that holds decides: 48 fails two tests and becomes
    // yellow.
    if (s < BandLightRedFrom)
        return QColor(myDarkRed);
    if (s < BandYellowFrom)
        return QColor(myLightRed);
    if (s < BandLightGreenFrom)
        return QColor(myYellow);
    if (s < BandDarkGreenFrom)
        return QColor(myLightGreen);
    return QColor(myDarkGreen);
}

} // namespace quillora
