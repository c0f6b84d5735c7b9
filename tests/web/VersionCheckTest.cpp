/*
 * Checks the parts of the version check: cutting an offered version and comparing it with the
 * installed one, reading whole numbers strictly, and making a time stamp from the fraction of the
 * day. The comparison drops the dots and reads what is left as one number, so its results differ
 * from a comparison part by part.
 */
#include "web/VersionCheck.h"

#include <gtest/gtest.h>

using namespace quillora;

TEST(VersionCheck, AvailableVersionCutAndComparedAsDigits)
{
    struct Case {
        const char *name;
        const char16_t *answer;
        const char16_t *kept;
        bool newer;
    };
    // The installed version is 1.0.1.6, which reads as 1016.
    const Case cases[] = {
        {"next build", u"1.0.1.7", u"1.0.1.7", true},
        {"newer by parts, smaller as digits", u"1.0.2", u"1.0.2", false},
        {"longer than seven: 1.0.10. reads 1010", u"1.0.10.1", u"1.0.10.", false},
        {"same", u"1.0.1.6", u"1.0.1.6", false},
        {"blanks trimmed first", u"\r\n 1.0.1.7\r\n", u"1.0.1.7", true},
        {"letters", u"1.0.x", u"1.0.x", false},
        {"empty", u"", u"", false},
        {"only dots", u"...", u"...", false},
        {"a bigger number", u"2.0", u"2.0", false},
        {"seven digits", u"1234567", u"1234567", true},
    };
    for (const Case &c : cases) {
        const Text kept = CheckedVersionText(c.answer);
        EXPECT_EQ(kept, Text(c.kept)) << c.name;
        EXPECT_EQ(IsNewerVersion(u"1.0.1.6", kept), c.newer) << c.name;
    }
    EXPECT_FALSE(IsNewerVersion(u"abc", u"1.0.1.7")) << "an unreadable installed version stops the check";
}

TEST(VersionCheck, WholeNumbers)
{
    EXPECT_EQ(ParseWholeNumber(u"-12"), -12);
    EXPECT_EQ(ParseWholeNumber(u"+7"), 7);
    EXPECT_EQ(ParseWholeNumber(u"2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int cannot
    // be had by negating it.
    EXPECT_EQ(ParseWholeNumber(u"-2147483648"), -2147483647 - 1);
    for (const char16_t *bad : {u"2147483648", u"+", u"-", u"", u"1 2", u"0x10", u"1e3"})
        EXPECT_EQ(ParseWholeNumber(bad), std::nullopt);
}

TEST(VersionCheck, TimeStampIsTheDayFractionWithoutDots)
{
    struct Case {
        double fraction;
        const char *text;
        const char *stamp;
    };
    // Fifteen significant digits are kept, so 0.523456789012345678 rounds to 0.523456789012346.
    // 0.00001 is still written out, but 0.0000081 takes the exponent form, and the stamp loses
    // only its dot: 8.1E-6 becomes 81E-6.
    const Case cases[] = {
        {0.5, "0.5", "05"},
        {0, "0", "0"},
        {0.25, "0.25", "025"},
        {1.0 / 3, "0.333333333333333", "0333333333333333"},
        {0.523456789012345678, "0.523456789012346", "0523456789012346"},
        {0.00001, "0.00001", "000001"},
        {0.0000081, "8.1E-6", "81E-6"},
        {0.0001234, "0.0001234", "00001234"},
        {12.5, "12.5", "125"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GeneralNumberText(c.fraction), c.text);
        EXPECT_EQ(VersionTimeStamp(c.fraction), c.stamp);
    }
    // The clock's value is not known beforehand, so only its range is checked: midnight gives 0,
    // and 1 is never reached.
    const double now = CurrentDayFraction();
    EXPECT_GE(now, 0.0);
    EXPECT_LT(now, 1.0);
}
