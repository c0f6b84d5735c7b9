#include "cli/PredictedRateOutput.h"

#include "common/PrintfDecimals.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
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

constexpr std::size_t kLineEnd = 2;
constexpr std::size_t kRateBytes = 8; // "0.dddddd"

// "00" to "99".
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// The two digits of pair (0 to 99), the first in the lower byte.
std::uint64_t DigitPair(std::uint32_t pair)
{
    std::uint16_t digits = 0;
    std::memcpy(&digits, kDigitPairs + 2 * pair, 2);
    if constexpr (std::endian::native != std::endian::little)
        digits = std::uint16_t(digits >> 8 | digits << 8);
    return digits;
}

// The kRateBytes of rate with PredictedRateDecimals decimals, as WritePrintfDecimals writes
// them, the first in the lowest byte, for a rate from 0 to 1; nothing for another value or a rate
// that needs the exact digits. The rate is scaled to millionths and rounded to the nearest: the
// scaled double lies within 2^-34 of the exact product, so a fraction further than kNearHalf from
// one half rounds as the exact one does; nearer to it (a tie such as 1/128), it is left to the
// exact digits. The bytes are put together in a word rather than stored one by one, so that the
// copy that reads them does not wait for many small stores.
std::optional<std::uint64_t> RateBytes(double rate)
{
    static_assert(PredictedRateDecimals == 6);
    constexpr double kMillionths = 1e6;
    constexpr double kNearHalf = 1e-7;
    // The bits of the doubles from +0 to 1 are the integers up to those of 1, in order; -0, the
    // negative values and NaN lie above them.
    if (std::bit_cast<std::uint64_t>(rate) > std::bit_cast<std::uint64_t>(1.0))
        return std::nullopt;
    const double scaled = rate * kMillionths;
    // The cut of a value from 0 to a million is its floor, and the fraction left is exact.
    const auto whole = std::uint32_t(scaled);
    const double fraction = scaled - double(whole);
    if (std::abs(fraction - 0.5) < kNearHalf)
        return std::nullopt;
    std::uint32_t units = whole + (fraction > 0.5 ? 1u : 0u);
    constexpr std::uint32_t kWhole = 1000000;
    const bool one = units >= kWhole;
    units -= one ? kWhole : 0;
    return std::uint64_t(one ? '1' : '0') | std::uint64_t('.') << 8 | DigitPair(units / 10000) << 16 |
           DigitPair(units / 100 % 100) << 32 | DigitPair(units % 100) << 48;
}

void PutRateBytes(char *out, std::uint64_t bytes)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &bytes, kRateBytes);
    } else {
        for (std::size_t i = 0; i < kRateBytes; ++i)
            out[i] = char(bytes >> (8 * i));
    }
}

// What a rate is written between: the same opening for both, so that the line end's place takes
// it; each tail is the rest that is appended, with places for the rate and the line end.
constexpr std::string_view kOpening = ",\"";
constexpr std::string_view kJsonBefore = ",\"predicted_rate\":", kJsonAfter = "";
constexpr std::string_view kCsvBefore = ",\"", kCsvAfter = "\"";
constexpr std::string_view kJsonTail = "predicted_rate\":0.000000}\n";
constexpr std::string_view kCsvTail = "0.000000\"\r\n";
static_assert(kJsonBefore.substr(0, kLineEnd) == kOpening && kCsvBefore.substr(0, kLineEnd) == kOpening);
static_assert(kJsonTail.size() == kJsonBefore.size() - kLineEnd + kRateBytes + kJsonAfter.size() + kLineEnd);
static_assert(kCsvTail.size() == kCsvBefore.size() - kLineEnd + kRateBytes + kCsvAfter.size() + kLineEnd);

// Puts the rate's bytes with what goes before and after them in front of the line end of out.
// The line end moves behind them: the tail is appended (a copy of a size known here, of bytes
// already in memory), then the opening takes the line end's place, and the rate and the line end
// take theirs in the tail.
[[gnu::always_inline]] inline void PutRateBytesBeforeLineEnd(std::string &out, std::string_view tail,
                                                             std::size_t afterBytes, std::uint64_t bytes)
{
    const std::size_t lineEnd = out.size() - kLineEnd;
    char end[kLineEnd];
    std::memcpy(end, out.data() + lineEnd, kLineEnd);
    out.append(tail.data(), tail.size());
    char *const p = out.data() + out.size();
    std::memcpy(out.data() + lineEnd, kOpening.data(), kLineEnd);
    PutRateBytes(p - kLineEnd - afterBytes - kRateBytes, bytes);
    std::memcpy(p - kLineEnd, end, kLineEnd);
}

// The rate with its exact digits, apart from the fast path.
[[gnu::noinline]] void PutExactRate(std::string &out, bool json, double rate)
{
    std::string text(json ? kJsonBefore : kCsvBefore);
    char digits[MostPrintfDecimalsBytes];
    text.append(digits, WritePrintfDecimals(digits, rate, PredictedRateDecimals));
    text += json ? kJsonAfter : kCsvAfter;
    InsertBeforeLineEnd(out, text);
}

} // namespace

void AppendPredictedRateHeading(std::string &out, OutputFormat format)
{
    if (format != OutputFormat::Jsonl)
        InsertBeforeLineEnd(out, ",\"Predicted Rate\"");
}

void AppendPredictedRate(std::string &out, OutputFormat format, double rate)
{
    if (out.size() < kLineEnd)
        return;
    const bool json = format == OutputFormat::Jsonl;
    const std::optional<std::uint64_t> bytes = RateBytes(rate);
    if (!bytes)
        PutExactRate(out, json, rate);
    else if (json)
        PutRateBytesBeforeLineEnd(out, kJsonTail, kJsonAfter.size(), *bytes);
    else
        PutRateBytesBeforeLineEnd(out, kCsvTail, kCsvAfter.size(), *bytes);
}

} // namespace quillora::cli
