#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace quillora {
namespace {

TEST(NumberFormat, FixedPatterns)
{
    struct Case {
        const char *name;
        long double value;
        int decimals;
        std::string expected;
    };
    const Case cases[] = {
        {"overall score just below a half", 0.45L * 40 + 0.35L * 74.5L + 0.20L * 85, 2, "61.08"},
        {"half rounds up", 74.5L, 0, "75"},
        {"negative half away from zero", -2.125L, 2, "-2.13"},
        {"positive half", 0.875L, 2, "0.88"},
        {"zero", 0, 2, "0.00"},
        {"negative zero result", -0.001L, 2, "0.00"},
        {"small positive", 0.005L, 2, "0.01"},
        {"below a half", 0.49L, 0, "0"},
        {"carry into a new digit", 99.995L, 2, "100.00"},
        {"whole", 100, 0, "100"},
        {"no thousands separator", 12345.5L, 2, "12345.50"},
        {"negative whole", -2, 2, "-2.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.name;
    EXPECT_EQ(FormatScore00(-2), u"-2.00");
    EXPECT_EQ(FormatScore0(74.5L), u"75");
}

TEST(NumberFormat, GeneralFormat)
{
    struct Case {
        long double value;
        std::string expected;
    };
    const Case cases[] = {{0, "0"}, {80, "80"}, {100, "100"}, {-3, "-3"}, {0.5L, "0.5"}, {0.1L + 0.2L, "0.3"},
                          {1e15L, "1E15"}, {123456789012345.0L, "123456789012345"}, {0.00001L, "0.00001"},
                          {0.000001L, "1E-6"}, {-1.5e-7L, "-1.5E-7"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatGeneral(c.value), c.expected) << c.expected;
    EXPECT_EQ(FormatGeneralText(69), u"69");
}

TEST(NumberFormat, ParsingFixedNumbers)
{
    EXPECT_EQ(ParseFixedNumber(u"0.125"), 0.125L);
    EXPECT_EQ(ParseFixedNumber(u"-2"), -2.0L);
    EXPECT_EQ(ParseFixedNumber(u".5"), 0.5L);
    EXPECT_FALSE(ParseFixedNumber(u"").has_value());
    EXPECT_FALSE(ParseFixedNumber(u" 1").has_value());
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
    const Case cases[] = {
        {"65", 65},           {"  65", 65},         {"+7", 7},          {"-7", -7},
        {"x41", 0x41},        {"X41", 0x41},        {"$41", 0x41},      {"0x41", 0x41},
        {"0X41", 0x41},       {"$FFFFFFFF", -1},    {"-$10", -16},      {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt}, {"$100000000", std::nullopt},
        {"", std::nullopt},   {" ", std::nullopt},  {"-", std::nullopt}, {"x", std::nullopt},
        {"65 ", std::nullopt}, {"6a", std::nullopt}, {"0x", std::nullopt}, {"00000000000000000065", 65},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadIntegerText(Latin1ToText(c.text)), c.expected) << c.text;
}

TEST(NumberFormat, LocaleDoesNotChangeTheSeparator)
{
    const char *chosen = nullptr;
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string fixed = FormatFixed(61.075L, 2);
    const std::string general = FormatGeneral(0.5L);
    const auto parsed = ParseFixedNumber(u"0.5");
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(fixed, "61.08");
    EXPECT_EQ(general, "0.5");
    EXPECT_EQ(parsed, 0.5L);
}

} // namespace
} // namespace quillora
