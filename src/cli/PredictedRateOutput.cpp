#include "cli/PredictedRateOutput.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

__extension__ using Unsigned128 = unsigned __int128;

constexpr unsigned kMillion = 1'000'000;
constexpr std::size_t kMostRateBytes = 400; // "%.6f" of the largest double

} // namespace

std::size_t WriteSixDecimals(char *p, double value)
{
    // The exact binary value times a million, rounded half to even as printf does, whenever that
    // fits 128 bits; anything else (huge, tiny, not finite) is left to printf.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const unsigned biased = unsigned(bits >> 52) & 0x7FF;
    const int shift = 1075 - int(biased); // value = mantissa * 2^-shift
    if (biased == 0 || biased == 0x7FF || shift < 0 || shift > 127)
        return std::size_t(std::snprintf(p, kMostRateBytes, "%.6f", value));
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const Unsigned128 scaled = Unsigned128(mantissa) * kMillion;
    Unsigned128 units = scaled;
    if (shift > 0) {
        units = scaled >> shift;
        const Unsigned128 rest = scaled & ((Unsigned128(1) << shift) - 1);
        const Unsigned128 half = Unsigned128(1) << (shift - 1);
        if (rest > half || (rest == half && (units & 1) != 0))
            ++units;
    }
    if (units >> 63 != 0)
        return std::size_t(std::snprintf(p, kMostRateBytes, "%.6f", value));
    const auto whole = std::uint64_t(units);
    char *q = p;
    if (bits >> 63)
        *q++ = '-';
    q = std::to_chars(q, q + 24, whole / kMillion).ptr;
    *q++ = '.';
    std::uint64_t fraction = whole % kMillion;
    for (int d = 5; d >= 0; --d) {
        q[d] = char('0' + fraction % 10);
        fraction /= 10;
    }
    return std::size_t(q + 6 - p);
}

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
    size += WriteSixDecimals(text + size, rate);
    if (format != OutputFormat::Jsonl)
        text[size++] = '"';
    InsertBeforeLineEnd(out, std::string_view(text, size));
}

} // namespace quillora::cli
