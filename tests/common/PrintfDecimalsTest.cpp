/*
 * Holds WritePrintfDecimals to the text that snprintf gives for "%.*f". The values are gathered
 * first, many of them at or next to rounding ties, then each is written by both with 0, 1, 2, 6
 * and 9 decimals. The first difference ends the test; otherwise one value also goes through
 * PrintfDecimalsText.
 */
#include "common/PrintfDecimals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace quillora {
namespace {

std::string Printf(double value, int decimals)
{
    // The largest double has 309 digits before the point; with a sign, the point, 9 decimals and
    // the terminator that makes 321 bytes, so nothing is cut off.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

TEST(PrintfDecimals, DigitsArePrintfsOnTiesAndAcrossTheRange)
{
    // Exact ties one place past the last decimal (half to even), their neighbours, steps of the
    // last decimal, random values and random bit patterns of every size, subnormals, infinities.
    std::vector<double> values = {0,        -0.0,     1,      0.5,       0.0078125, 0.0234375, 0.9999995,
                                  0.05,     0.25,     -0.25,  0.0000005, 1e-7,      0x1p-75,   0x1p-74,
                                  1e300,    0x1p53,   0x1p63, 0x1p64,    -2.5e-7,   4.9e-324,  1.7976931348623157e308,
                                  HUGE_VAL, -HUGE_VAL};
    for (int m = 1; m <= 40; ++m)
        for (int k = 1; k < 64; k += 2) {
            // An odd k over 2^m has exactly m decimals, the last a 5, so it ties when m is one
            // more than the decimals asked for: 1/8 = 0.125 gives 0.12 with two.
            const double x = std::ldexp(k, -m);
            values.insert(values.end(), {x, -x, std::nextafter(x, 0.0), std::nextafter(x, 2.0)});
        }
    for (int k = -20000; k <= 20000; k += 3)
        values.insert(values.end(), {k / 20.0, k / 4.0, k / 1e6});
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 30000; ++i) {
        values.push_back(unit(random));
        const double x = std::bit_cast<double>(random());
        if (!std::isnan(x))
            values.push_back(x);
    }
    char buf[MostPrintfDecimalsBytes];
    for (const int decimals : {0, 1, 2, 6, 9})
        for (const double v : values) {
            const std::string fast(buf, WritePrintfDecimals(buf, v, decimals));
            // Comparing text rather than numbers also catches a lost minus sign on -0.0.
            if (fast != Printf(v, decimals))
                FAIL() << std::hexfloat << v << " with " << decimals << ": " << fast << " instead of "
                       << Printf(v, decimals);
        }
    EXPECT_EQ(PrintfDecimalsText(0.1234565, 6), Printf(0.1234565, 6));
}

} // namespace
} // namespace quillora
