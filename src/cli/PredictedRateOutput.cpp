#include "cli/PredictedRateOutput.h"

#include <cstdio>

namespace quillora::cli {
namespace {

// Puts text before the last two bytes of out, the line end of CSV and text lines (CR LF) and the
// closing brace and LF of a JSON line.
void InsertBeforeLineEnd(std::string &out, const std::string &text)
{
    if (out.size() >= 2)
        out.insert(out.size() - 2, text);
}

} // namespace

void AppendPredictedRateHeading(std::string &out, OutputFormat format)
{
    if (format != OutputFormat::Jsonl)
        InsertBeforeLineEnd(out, ",\"Predicted Rate\"");
}

void AppendPredictedRate(std::string &out, OutputFormat format, double rate)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6f", rate);
    InsertBeforeLineEnd(out, format == OutputFormat::Jsonl ? std::string(",\"predicted_rate\":") + digits
                                                           : std::string(",\"") + digits + "\"");
}

} // namespace quillora::cli
