/*
 * Checks that AppendPredictedRate adds a rate to the line that ends the buffer, keeping that
 * line's ending last. In csv and txt the rate becomes one more quoted field, in jsonl a last
 * member inside the closing brace. A second test holds the six decimals to those of printf.
 */
#include "cli/PredictedRateOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace quillora {
namespace {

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
        // The earlier line has to come through unchanged.
        std::string out = "before\n" + c.line;
        cli::AppendPredictedRate(out, c.format, 0.1234567);
        EXPECT_EQ(out, "before\n" + c.expected) << c.name;
    }
}

TEST(PredictedRateOutput, SixDecimalsAsPrintfWritesThem)
{
    // Ties at six decimals (k/128 is a multiple of 1/2,000,000 exactly), the doubles beside them,
    // halves of a millionth that are no ties, the ends, -0, and rates drawn at random.
    std::vector<double> rates = {0.0, -0.0, 1.0, 5e-7, 1.5e-6, 0.9999995, 0.99999949999, 1e-300, 4.9e-324, 0.1234565};
    for (int k = 0; k <= 128; ++k) {
        const double tie = k / 128.0;
        // The neighbours are taken towards 0 and 1, so no rate leaves that range: at k = 128 the
        // upper one is 1 itself.
        rates.insert(rates.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1.0)});
    }
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int i = 0; i < 100000; ++i)
        rates.push_back(uniform(random));
    // Gives values such as 123456.5 / 1e6, a half in the seventh decimal that a double can mostly
    // only come near.
    for (int i = 0; i < 1000; ++i)
        rates.push_back((std::floor(uniform(random) * 1e6) + 0.5) / 1e6);
    for (const double rate : rates) {
        std::string out = "\"a\"\r\n";
        cli::AppendPredictedRate(out, cli::OutputFormat::Csv, rate);
        char expected[64];
        // A rate of -0.0 is expected as -0.000000, sign included.
        std::snprintf(expected, sizeof expected, "\"a\",\"%.6f\"\r\n", rate);
        ASSERT_EQ(out, expected) << std::hexfloat << rate;
    }
}

} // namespace
} // namespace quillora
