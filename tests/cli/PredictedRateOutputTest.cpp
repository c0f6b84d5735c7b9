#include "cli/PredictedRateOutput.h"

#include <gtest/gtest.h>

#include <string>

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
        std::string out = "before\n" + c.line;
        cli::AppendPredictedRate(out, c.format, 0.1234567);
        EXPECT_EQ(out, "before\n" + c.expected) << c.name;
    }
}

} // namespace
} // namespace quillora
