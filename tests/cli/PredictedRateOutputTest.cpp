#include "cli/PredictedRateOutput.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace quillora {
namespace {

std::string Printf(double value)
{
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.6f", value);
    return buf;
}

TEST(PredictedRateOutput, SixDecimalsArePrintfsOnTiesAndAcrossTheRange)
{
    // Exact ties at the seventh decimal (half to even), their neighbours, every millionth's
    // neighbourhood, random rates and random bit patterns of every size.
    std::vector<double> values = {0,    -0.0,    1,       0.5,   0.0078125, 0.0234375, 0.9999995, 0.0000005,
                                  1e-7, 0x1p-75, 0x1p-74, 1e300, -2.5e-7,   4.9e-324,  HUGE_VAL,  -HUGE_VAL};
    for (int m = 1; m <= 40; ++m)
        for (int k = 1; k < 64; k += 2) {
            const double x = std::ldexp(k, -m);
            values.insert(values.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, 2.0)});
        }
    for (int k = 0; k <= 1'000'000; k += 7)
        values.push_back(k / 1e6);
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 30000; ++i) {
        values.push_back(unit(random));
        const double x = std::bit_cast<double>(random());
        if (!std::isnan(x))
            values.push_back(x);
    }
    char buf[400];
    for (const double v : values) {
        const std::string fast(buf, cli::WriteSixDecimals(buf, v));
        if (fast != Printf(v))
            FAIL() << std::hexfloat << v << ": " << fast << " instead of " << Printf(v);
    }
}

TEST(PredictedRateOutput, RateGoesBeforeTheLineEnd)
{
    struct Case {
        const char *name;
        cli::OutputFormat format;
        std::string line;
        std::string expected;
    };
    const Case cases[] = {
        {"csv", cli::OutputFormat::Csv, "\"a\",\"b\"\r\n", "\"a\",\"b\",\"0.123457\"\r\n"},
        {"txt", cli::OutputFormat::Txt, "\"a\"\r\n", "\"a\",\"0.123457\"\r\n"},
        {"jsonl", cli::OutputFormat::Jsonl, "{\"a\":1}\n", "{\"a\":1,\"predicted_rate\":0.123457}\n"},
    };
    for (const Case &c : cases) {
        std::string out = "before\n" + c.line;
        cli::AppendPredictedRate(out, c.format, 0.1234567);
        EXPECT_EQ(out, "before\n" + c.expected) << c.name;
    }
}

} // namespace
} // namespace quillora
