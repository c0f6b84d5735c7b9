#include "cli/InsightsOutput.h"

#include "reference/InsightsOutputReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace quillora {
namespace {

TEST(InsightsOutput, FieldsAreThoseOfThePlainWriter)
{
    // Halves at the first decimal, tiny negatives, long values and random ones of every size.
    std::vector<double> values = {0,      -0.0,   0.05,    0.15,    0.25,   -0.25, 2.45,   -0.04,
                                  99.95,  100.05, 206.835, -3.01,   1e-300, 1e15,  -1e300, 123456.789,
                                  0.9499, 0.95,   1.0 / 3, 2.0 / 3, 1e308,  -7.25, 64.0,   599.95};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 2000; ++i)
        values.push_back(unit(random) * std::pow(10.0, i % 12 - 3));
    TitleInsights r;
    r.firstWords = u"Say \"Hi\" to \"\"";
    r.lastWords = u"caf\u00e9 \u2605 \"";
    for (std::size_t i = 0; i < values.size(); ++i) {
        r.type = HeadlineType(i % 5);
        r.reading.readingEase = values[i];
        r.reading.grade = values[(i + 1) % values.size()];
        r.searchWidthPx = std::abs(values[(i + 2) % values.size()]);
        r.reading.syllables = int(i) * 37 - 1000;
        r.search.cut = i % 2 == 0;
        r.phoneSubject.cut = i % 3 == 0;
        r.desktopSubject.cut = i % 5 == 0;
        r.balance = {int(i), int(i % 7), int(i % 11), int(i % 13), -int(i)};
        std::string fast = "x";
        std::string plain = "x";
        cli::AppendInsightsFields(fast, r);
        reference::AppendInsightsFields(plain, r);
        ASSERT_EQ(fast, plain) << values[i];
    }
}

} // namespace
} // namespace quillora
