/*
 * Tests how numbers are written as text and read back. Tables fix the rounding rules and accepted
 * spellings, and a long list of chosen and random values compares the fast formats with a slower
 * reference built on the C library. The last test repeats a few conversions under a locale with a
 * decimal comma, which must not change the results.
 */
#include "common/NumberFormat.h"
#include "reference/NumberFormatReference.h"
#include "support/ExtendedLiteral.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace quillora {
namespace {

TEST(NumberFormat, FixedPatterns)
{
    struct Case {
        const char *name;
        Extended value;
        int decimals;
        std::string expected;
    };
    // Rounding starts from 18 significant digits, not from the binary value. The first sum is
    // stored slightly below 61.075, but to 18 digits it is 61.075 exactly, and the half goes away
    // from zero to 61.08. With 17 digits before the point one decimal remains:
    // 18014398509481984.25 becomes .3 and is padded to .30. A negative value that rounds to zero
    // loses its sign.
    const Case cases[] = {
        {"overall score just below a half", 0.45_x * 40 + 0.35_x * 74.5_x + 0.20_x * 85, 2, "61.08"},
        {"half rounds up", 74.5_x, 0, "75"},
        {"negative half away from zero", -2.125_x, 2, "-2.13"},
        {"positive half", 0.875_x, 2, "0.88"},
        {"zero", 0, 2, "0.00"},
        {"negative zero result", -0.001_x, 2, "0.00"},
        {"small positive", 0.005_x, 2, "0.01"},
        {"below a half", 0.49_x, 0, "0"},
        {"carry into a new digit", 99.995_x, 2, "100.00"},
        {"whole", 100, 0, "100"},
        {"no thousands separator", 12345.5_x, 2, "12345.50"},
        {"negative whole", -2, 2, "-2.00"},
        // At 10^15 and above the 18-digit form itself rounds at or before the second decimal.
        {"eighth above 2^50: a half at the 18-digit step", 1125899906842624.125_x, 2, "1125899906842624.13"},
        {"negative eighth above 2^50", -1125899906842624.625_x, 2, "-1125899906842624.63"},
        {"three eighths above 2^50", 1125899906842624.375_x, 2, "1125899906842624.38"},
        {"quarter above 2^54: 18 digits give one decimal", 18014398509481984.25_x, 2, "18014398509481984.30"},
        {"half at the 18th digit of a 19-digit whole", 1234567890123456785.0_x, 0, "1234567890123456790"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.name;
    EXPECT_EQ(FormatScore00(-2), u"-2.00");
    EXPECT_EQ(FormatScore0(74.5_x), u"75");
}

TEST(NumberFormat, GeneralFormat)
{
    struct Case {
        Extended value;
        std::string expected;
    };
    // Plain notation holds up to 15 digits before the point and down to 0.00001; beyond that an
    // exponent is written, without a plus sign or padding. The binary error of 0.1 + 0.2 lies past
    // the digits shown.
    const Case cases[] = {{0, "0"},
                          {80, "80"},
                          {100, "100"},
                          {-3, "-3"},
                          {0.5_x, "0.5"},
                          {0.1_x + 0.2_x, "0.3"},
                          {1e15_x, "1E15"},
                          {123456789012345.0_x, "123456789012345"},
                          {0.00001_x, "0.00001"},
                          {0.000001_x, "1E-6"},
                          {-1.5e-7_x, "-1.5E-7"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatGeneral(c.value), c.expected) << c.expected;
    EXPECT_EQ(FormatGeneralText(69), u"69");
}

// The fast formats against the C library's conversion; true when all agree for v.
bool SameAsReference(Extended v)
{
    // Returns at the first difference, so one bad value makes one report and not seven.
    for (const int decimals : {0, 1, 2, 3, 4, 5}) {
        const std::string fast = FormatFixed(v, decimals);
        const std::string slow = reference::FormatFixed(v, decimals);
        if (fast != slow) {
            // A fatal assertion cannot be used here, as it needs a function that returns void.
            ADD_FAILURE() << "FormatFixed(" << std::hexfloat << v << ", " << decimals << "): " << fast << " vs "
                          << slow;
            return false;
        }
    }
    const std::string fast = FormatGeneral(v);
    const std::string slow = reference::FormatGeneral(v);
    if (fast != slow) {
        ADD_FAILURE() << "FormatGeneral(" << std::hexfloat << v << "): " << fast << " vs " << slow;
        return false;
    }
    return true;
}

TEST(NumberFormat, FastDigitsEqualTheLibraryConversion)
{
    std::vector<Extended> values = {
        0.0_x,
        -0.0_x,
        0.45_x * 40 + 0.35_x * 74.5_x + 0.20_x * 85,
        61.07499999999999999722_x,
        74.5_x,
        0.5_x,
        1.5_x,
        2.5_x,
        0.125_x,
        0.375_x,
        2.125_x,
        0.005_x,
        0.015_x,
        0.025_x,
        99.995_x,
        99.5_x,
        1e-6_x,
        1e-7_x,
        1e-20_x,
        1e-300_x,
        1e300_x,
        ExtendedFromParts({false, 0x7FFE, ~std::uint64_t(0)}),          // the largest value
        ExtendedFromParts({false, 1, std::uint64_t(1) << 63}),          // the smallest normal value
        ExtendedFromParts({false, 0, 1}),                               // the smallest denormal
        ExtendedFromParts({false, 16383 - 63, std::uint64_t(1) << 63}), // the spacing at 1
        1e15_x,
        1e15_x - 1,
        1e18_x,
        1e19_x,
        9223372036854775807.0_x,
        9223372036854775808.0_x,
        18446744073709551615.0_x,
        18446744073709551616.0_x,
        // The 19th significant digit is an exact 5: the 18th goes away from zero.
        1234567890123456785.0_x,
        1234567890123456775.0_x,
        123456789012345678.5_x,
        1125899906842624.125_x,
        1125899906842624.375_x,
        18014398509481984.25_x,
        123456789012345677.5_x,
        999999999999999999.5_x,
        999999999999999998.5_x,
        9999999999999999995.0_x,
        0.9999999999999999995_x,
        // 18 nines and more: the carry makes a new leading digit.
        0.99999999999999999999_x,
        9.9999999999999999999_x,
        99.999999999999999999_x,
    };
    // Eighths from -500 to 500 are exact in binary, so the halves among them, such as 0.125 at two
    // decimals, are true ties.
    for (int i = -4000; i <= 4000; ++i)
        values.push_back(i * 0.125_x);
    // Whole values on both sides of the fast range's end (2^39) and of the powers of ten.
    for (int bits = 0; bits <= 41; ++bits)
        for (const Extended step : {-1.0_x, 0.0_x, 1.0_x})
            values.push_back(ScaleB(1.0_x, bits) + step);
    // Each power of ten with its two neighbours, such as 999, 1000 and 1001, where the number of
    // digits changes.
    for (std::uint64_t p = 10; p <= 10000000000000ull; p *= 10)
        for (const Extended step : {-1.0_x, 0.0_x, 1.0_x})
            values.push_back(Extended(p) + step);
    // Every pair of a whole score and a half-step score, with the weights of the overall score;
    // the third part varies with both to avoid another loop.
    for (int i = 0; i <= 100; ++i)
        for (int j = 0; j <= 100; ++j)
            values.push_back(0.45_x * i + 0.35_x * (j * 0.5_x) + 0.20_x * ((i + j) % 101));
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 100000; ++i) {
        // Every mantissa bit random, magnitudes from about 1e-24 to 1e24.
        const std::uint64_t mantissa = random() | (std::uint64_t(1) << 63);
        // The mantissa is an integer of at least 2^63, so 63 is taken off: the values run from
        // 2^-80 to just under 2^81.
        const int exponent = int(random() % 161) - 80 - 63;
        values.push_back(ScaleB(Extended(mantissa), exponent));
    }
    for (int i = 0; i < 60000; ++i) {
        // Decimal-looking values near the patterns' rounding points.
        const Extended whole = static_cast<Extended>(random() % 2000000);
        static constexpr Extended kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
        values.push_back(whole / kScales[random() % 7]);
    }
    for (int i = 0; i < 60000; ++i) {
        // The neighbours of the values whose digit after a rounding point is 4 or 9, then 9s.
        static constexpr Extended kScales[] = {10, 100, 1000, 10000, 100000};
        // For example 123 / 10 + 0.0049999 is 12.3049999: at two decimals the next digit is 4,
        // followed by nines, just short of rounding up.
        const Extended near = static_cast<Extended>(random() % 20000000) / kScales[random() % 5] + 0.0049999_x;
        ExtendedParts parts = PartsOf(near);
        // Moves the value by up to three of its smallest steps either way. The unsigned
        // subtraction may wrap, but the addition wraps back, so a draw of 0 lowers the significand
        // by 3.
        parts.significand += random() % 7 - 3;
        // A step across a power of two leaves the top bit clear; such parts are no longer a normal
        // value and are dropped.
        if (parts.significand >> 63)
            values.push_back(ExtendedFromParts(parts));
    }
    std::size_t failures = 0;
    for (const Extended v : values) {
        if (!SameAsReference(v) || !SameAsReference(-v))
            ++failures;
        // Fatal and inside the loop, so a broken format ends the test after ten bad values instead
        // of reporting thousands.
        ASSERT_LT(failures, 10u) << "stopping after ten differences";
    }
}

TEST(NumberFormat, ParsingFixedNumbers)
{
    EXPECT_EQ(ParseFixedNumber(u"0.125"), 0.125_x);
    EXPECT_EQ(ParseFixedNumber(u"-2"), -2.0_x);
    EXPECT_EQ(ParseFixedNumber(u".5"), 0.5_x);
    EXPECT_FALSE(ParseFixedNumber(u"").has_value());
    EXPECT_FALSE(ParseFixedNumber(u" 1").has_value());
    // An exponent is refused here, so the exponent form that FormatGeneral writes cannot be read
    // back by this function.
    EXPECT_FALSE(ParseFixedNumber(u"1e3").has_value());
    EXPECT_FALSE(ParseFixedNumber(u"1,5").has_value());
    EXPECT_FALSE(ParseFixedNumber(u".").has_value());
}

TEST(NumberFormat, IntegerTexts)
{
    struct Case {
        const char *text;
        std::optional<std::int32_t> expected;
    };
    // Hexadecimal may start with x, X, $ or 0x, but not 0X. It may fill all 32 bits, so $FFFFFFFF
    // is -1, while a decimal must fit the signed range. Leading spaces are skipped and trailing
    // ones refused. Leading zeros do not count towards overflow, as the last row shows.
    const Case cases[] = {
        {"65", 65},
        {"  65", 65},
        {"+7", 7},
        {"-7", -7},
        {"x41", 0x41},
        {"X41", 0x41},
        {"$41", 0x41},
        {"0x41", 0x41},
        {"0X41", std::nullopt},
        {"$FFFFFFFF", -1},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"x", std::nullopt},
        {"65 ", std::nullopt},
        {"6a", std::nullopt},
        {"0x", std::nullopt},
        {"00000000000000000065", 65},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadIntegerText(Latin1ToText(c.text)), c.expected) << c.text;
}

TEST(NumberFormat, LocaleDoesNotChangeTheSeparator)
{
    const char *chosen = nullptr;
    // setlocale returns null for a locale that is not installed; the first name that works takes
    // effect for the whole process at once.
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    // Without an installed one, a German locale is compiled into a folder of the test's own.
    quillora::test::TempFolder locales;
    if (!chosen) {
        const std::string build =
            "localedef -i de_DE -f UTF-8 '" + (locales.path() / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // When the tool is absent or fails, nothing is chosen and the test is skipped below.
        if (std::system(build.c_str()) == 0) {
            ::setenv("LOCPATH", locales.path().c_str(), 1);
            if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
                chosen = "de_DE.UTF-8";
        }
    }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is available";
    // Proves that the C library really prints a comma now; otherwise the checks below could pass
    // without testing anything.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5") << "the locale in force uses a decimal comma";
    // The results are taken while the comma is in force and compared after the locale is put back,
    // so that later tests run under "C" again.
    const std::string fixed = FormatFixed(61.075_x, 2);
    const std::string general = FormatGeneral(0.5_x);
    const auto parsed = ParseFixedNumber(u"0.5");
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    EXPECT_EQ(fixed, "61.08");
    EXPECT_EQ(general, "0.5");
    EXPECT_EQ(parsed, 0.5_x);
}

} // namespace
} // namespace quillora
