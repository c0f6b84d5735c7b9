/*
 * Appends the insights of one title to a line as quoted fields, turning each value into text first
 * and passing it through one quoting helper. The order of the calls is the column order.
 */
#include "reference/InsightsOutputReference.h"

#include "common/Codecs.h"

#include <cstdio>

namespace quillora::reference {
namespace {

// The comma comes first, so the line must already hold a field. The value say "hi" is appended as
// ,"say ""hi""".
void AppendField(std::string &line, const std::string &value)
{
    line += ",\"";
    for (char c : value) {
        if (c == '"')
            line.push_back('"');
        line.push_back(c);
    }
    line.push_back('"');
}

std::string OneDecimal(double value)
{
    // The largest double has 309 digits before the point, so sign, point, decimal and terminator
    // still fit.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    return buf;
}

} // namespace

void AppendInsightsFields(std::string &line, const TitleInsights &r)
{
    AppendField(line, std::string(HeadlineTypeName(r.type)));
    AppendField(line, OneDecimal(r.reading.readingEase));
    AppendField(line, OneDecimal(r.reading.grade));
    AppendField(line, std::to_string(r.reading.syllables));
    AppendField(line, OneDecimal(r.searchWidthPx));
    AppendField(line, r.search.cut ? "yes" : "no");
    AppendField(line, r.phoneSubject.cut ? "yes" : "no");
    AppendField(line, r.desktopSubject.cut ? "yes" : "no");
    AppendField(line, std::to_string(r.balance.common));
    AppendField(line, std::to_string(r.balance.uncommon));
    AppendField(line, std::to_string(r.balance.emotional));
    AppendField(line, std::to_string(r.balance.power));
    AppendField(line, EncodeUtf8(r.firstWords));
    AppendField(line, EncodeUtf8(r.lastWords));
}

} // namespace quillora::reference
