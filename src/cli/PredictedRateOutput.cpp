#include "cli/PredictedRateOutput.h"

#include "common/PrintfDecimals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// "00" to "99".
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

char *PutDigitPair(char *out, std::uint32_t pair)
{
    std::memcpy(out, kDigitPairs + 2 * pair, 2);
    return out + 2;
}

constexpr std::size_t kRateBytes = 8; // "0.dddddd"
constexpr std::size_t kLineEnd = 2;

// rate with PredictedRateDecimals decimals into the kRateBytes of out, as WritePrintfDecimals
// writes it, for a rate from 0 to 1; false, and nothing written, for another value or a rate that
// needs the exact digits. The rate is scaled to millionths and rounded to the nearest: the scaled
// double lies within 2^-34 of the exact product, so a fraction further than kNearHalf from one
// half rounds as the exact one does; nearer to it (a tie such as 1/128), it is left to the exact
// digits.
bool WriteRate(char *out, double rate)
{
    static_assert(PredictedRateDecimals == 6);
    constexpr double kMillionths = 1e6;
    constexpr double kNearHalf = 1e-7;
    if (!(rate >= 0 && rate <= 1) || std::signbit(rate))
        return false;
    const double scaled = rate * kMillionths;
    // The cut of a value from 0 to a million is its floor, and the fraction left is exact.
    const auto whole = std::uint32_t(scaled);
    const double fraction = scaled - double(whole);
    if (std::abs(fraction - 0.5) < kNearHalf)
        return false;
    std::uint32_t units = whole + (fraction > 0.5 ? 1u : 0u);
    constexpr std::uint32_t kWhole = 1000000;
    const bool one = units >= kWhole;
    out[0] = one ? '1' : '0';
    out[1] = '.';
    units -= one ? kWhole : 0;
    PutDigitPair(out + 2, units / 10000);
    units %= 10000;
    PutDigitPair(out + 4, units / 100);
    PutDigitPair(out + 6, units % 100);
    return true;
}

// Puts before, the rate's bytes and after in front of the line end of out. The line end moves
// behind them: its bytes take their first ones, and the rest is appended, so that nothing of out
// is moved.
void PutBeforeLineEnd(std::string &out, std::string_view before, std::string_view rate, std::string_view after)
{
    char text[32 + MostPrintfDecimalsBytes];
    char *p = std::copy(before.begin(), before.end(), text);
    p = std::copy(rate.begin(), rate.end(), p);
    p = std::copy(after.begin(), after.end(), p);
    char *const lineEnd = out.data() + out.size() - kLineEnd;
    std::memcpy(p, lineEnd, kLineEnd);
    std::memcpy(lineEnd, text, kLineEnd);
    out.append(text + kLineEnd, std::size_t(p - text));
}

// The same with the rate written as the fast path writes it: of a size known here, so that the
// bytes are copied without a loop.
template <std::size_t Before, std::size_t After>
void PutRateBeforeLineEnd(std::string &out, const char (&before)[Before], const char *rate, const char (&after)[After])
{
    constexpr std::size_t kBefore = Before - 1, kAfter = After - 1;
    static_assert(kBefore >= kLineEnd);
    char text[kBefore + kRateBytes + kAfter + kLineEnd];
    std::memcpy(text, before, kBefore);
    std::memcpy(text + kBefore, rate, kRateBytes);
    std::memcpy(text + kBefore + kRateBytes, after, kAfter);
    char *const lineEnd = out.data() + out.size() - kLineEnd;
    std::memcpy(text + sizeof text - kLineEnd, lineEnd, kLineEnd);
    std::memcpy(lineEnd, text, kLineEnd);
    out.append(text + kLineEnd, sizeof text - kLineEnd);
}

constexpr char kJsonKey[] = ",\"predicted_rate\":";
constexpr char kCsvOpen[] = ",\"", kCsvClose[] = "\"";

// The rate with its exact digits, apart from the fast path.
[[gnu::noinline]] void PutExactRate(std::string &out, bool json, double rate)
{
    char exact[MostPrintfDecimalsBytes];
    const std::string_view digits(exact, std::size_t(WritePrintfDecimals(exact, rate, PredictedRateDecimals) - exact));
    if (json)
        PutBeforeLineEnd(out, kJsonKey, digits, "");
    else
        PutBeforeLineEnd(out, kCsvOpen, digits, kCsvClose);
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
    char fast[kRateBytes];
    if (!WriteRate(fast, rate))
        PutExactRate(out, json, rate);
    else if (json)
        PutRateBeforeLineEnd(out, kJsonKey, fast, "");
    else
        PutRateBeforeLineEnd(out, kCsvOpen, fast, kCsvClose);
}

} // namespace quillora::cli
