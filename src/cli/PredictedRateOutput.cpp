#include "cli/PredictedRateOutput.h"

#include "common/PrintfDecimals.h"

#include <string_view>

namespace quillora::cli {
namespace {

// Puts text before the last two bytes of out, the line end of CSV and text lines (CR LF) and the
// closing brace and LF of a JSON line.
void InsertBeforeLineEnd(std::string &out, std::string_view text)
{
    if (out.size() >= 2)
        out.insert(out.size() - 2, text.data(), text.size());
}

constexpr std::size_t kMostRateBytes = MostPrintfDecimalsBytes;

} // namespace

void AppendPredictedRateHeading(std::string &out, OutputFormat format)
{
    if (format != OutputFormat::Jsonl)
        InsertBeforeLineEnd(out, ",\"Predicted Rate\"");
}

void AppendPredictedRate(std::string &out, OutputFormat format, double rate)
{
    constexpr std::string_view kJsonKey = ",\"predicted_rate\":";
    char text[kJsonKey.size() + kMostRateBytes + 2];
    std::size_t size = 0;
    if (format == OutputFormat::Jsonl) {
        kJsonKey.copy(text, kJsonKey.size());
        size = kJsonKey.size();
    } else {
        text[size++] = ',';
        text[size++] = '"';
    }
    size = std::size_t(WritePrintfDecimals(text + size, rate, PredictedRateDecimals) - text);
    if (format != OutputFormat::Jsonl)
        text[size++] = '"';
    InsertBeforeLineEnd(out, std::string_view(text, size));
}

} // namespace quillora::cli
