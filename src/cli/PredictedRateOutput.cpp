#include "cli/PredictedRateOutput.h"

#include "common/PrintfDecimals.h"

#include <cmath>
#include <cstdint>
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

// rate with PredictedRateDecimals decimals, as WritePrintfDecimals writes it. A rate from 0 to 1
// is scaled to millionths and rounded to the nearest: the scaled double lies within 2^-34 of the
// exact product, so a fraction further than kNearHalf from one half rounds as the exact one does;
// nearer to it (a tie such as 1/128), and for anything else, the exact digits are written.
char *WriteRate(char *out, double rate)
{
    static_assert(PredictedRateDecimals == 6);
    constexpr double kMillionths = 1e6;
    constexpr double kNearHalf = 1e-7;
    if (!(rate >= 0 && rate <= 1) || std::signbit(rate))
        return WritePrintfDecimals(out, rate, PredictedRateDecimals);
    const double scaled = rate * kMillionths;
    const double whole = std::floor(scaled);
    // Exact: whole and scaled lie within one of each other.
    const double fraction = scaled - whole;
    if (std::abs(fraction - 0.5) < kNearHalf)
        return WritePrintfDecimals(out, rate, PredictedRateDecimals);
    std::uint32_t units = std::uint32_t(whole) + (fraction > 0.5 ? 1u : 0u);
    constexpr std::uint32_t kWhole = 1000000;
    *out++ = units >= kWhole ? '1' : '0';
    units %= kWhole;
    *out++ = '.';
    for (int i = PredictedRateDecimals - 1; i >= 0; --i) {
        out[i] = char('0' + units % 10);
        units /= 10;
    }
    return out + PredictedRateDecimals;
}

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
    size = std::size_t(WriteRate(text + size, rate) - text);
    if (format != OutputFormat::Jsonl)
        text[size++] = '"';
    InsertBeforeLineEnd(out, std::string_view(text, size));
}

} // namespace quillora::cli
