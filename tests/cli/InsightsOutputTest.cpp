/*
 * Compares the writers of title insights, byte for byte, with independent ways of producing the
 * same text. Delimited fields are held against a reference writer, and JSON against the dump of
 * the nlohmann library. The tests fill one TitleInsights again and again from lists of awkward and
 * random values, append it through both routes and stop at the first difference. The random
 * generators have fixed seeds, so a failing value comes back on the next run.
 */
#include "cli/InsightsOutput.h"

#include "reference/InsightsOutputReference.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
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
    // The exponent runs from -3 to 8, so the magnitudes reach from below a thousandth up to a
    // hundred million.
    for (int i = 0; i < 2000; ++i)
        values.push_back(unit(random) * std::pow(10.0, i % 12 - 3));
    TitleInsights r;
    r.firstWords = u"Say \"Hi\" to \"\"";
    for (std::size_t i = 0; i < values.size(); ++i) {
        r.type = HeadlineType(i % 5);
        r.reading.readingEase = values[i];
        r.reading.grade = values[(i + 1) % values.size()];
        // Offsets of one and two, wrapped at the end, take every value through all three numeric
        // fields; the width gets it without its sign.
        r.searchWidthPx = std::abs(values[(i + 2) % values.size()]);
        r.reading.syllables = int(i) * 37 - 1000;
        // The divisors 2, 3 and 5 share no factor, so every combination of the three flags occurs
        // within 30 rounds.
        r.search.cut = i % 2 == 0;
        r.phoneSubject.cut = i % 3 == 0;
        r.desktopSubject.cut = i % 5 == 0;
        r.balance = {int(i), int(i % 7), int(i % 11), int(i % 13), -int(i)};
        // Now and then texts longer than any room kept on the stack.
        r.lastWords = i % 100 == 0 ? Text(2000, u'"') + u"\u2605" : Text(u"caf\u00e9 \u2605 \"");
        // Starting from a non-empty string shows that the writers append and leave what is already
        // there.
        std::string fast = "x";
        std::string plain = "x";
        cli::AppendInsightsFields(fast, r);
        reference::AppendInsightsFields(plain, r);
        ASSERT_EQ(fast, plain) << values[i];
    }
}

TEST(InsightsOutput, OneDecimalIsPrintfsOnTiesAndAcrossTheRange)
{
    // Exact ties (quarters: half to even), their neighbours, every twentieth up to 1,000 either
    // sign, and random bit patterns of every exponent, subnormals and the largest.
    std::vector<double> values;
    for (int k = -20000; k <= 20000; ++k) {
        values.push_back(k / 20.0);
        values.push_back(k / 4.0);
        // Neighbours of a tie must not be rounded as the tie is: 0.25 prints as 0.2, but the next
        // double above it as 0.3; 0.75 prints as 0.8, but the next one below it as 0.7.
        values.push_back(std::nextafter(k / 4.0, 1e9));
        values.push_back(std::nextafter(k / 4.0, -1e9));
    }
    std::mt19937_64 random(3);
    for (int i = 0; i < 50000; ++i) {
        double x = std::bit_cast<double>(random());
        // Random bits can also form infinities and NaN, which are left out here.
        if (std::isfinite(x))
            values.push_back(x);
    }
    for (double x : {0x1p53, 0x1p53 - 1, 0x1p-11, 0x1p-12, 4.9e-324, 1.7976931348623157e308, -0.0})
        values.push_back(x);
    TitleInsights r;
    std::string fast, plain;
    for (const double v : values) {
        r.reading.readingEase = v;
        fast.clear();
        plain.clear();
        cli::AppendInsightsFields(fast, r);
        reference::AppendInsightsFields(plain, r);
        // Hexfloat shows the exact double, which a rounded decimal in the failure message could
        // hide.
        if (fast != plain)
            FAIL() << std::hexfloat << v << ": " << fast << " instead of " << plain;
    }
}

std::string LibraryDump(const nlohmann::ordered_json &j)
{
    // Compact output, with non-ASCII characters left as UTF-8; malformed UTF-8 is replaced where
    // the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TEST(InsightsOutput, JsonObjectIsTheLibrarysDump)
{
    // Texts with every kind of escape, non-ASCII, a surrogate pair and lone halves.
    const Text texts[] = {u"", u"plain words", u"Say \"Hi\" \\ back\\slash",
                          Text(u"ctl \u0001\u0008\u0009\u000a\u000b\u000c\u000d\u001f\u007f end"),
                          u"caf\u00e9 \u2605 \u2026 \U0001F600",
                          Text(1, char16_t(0xD800)) + u" lone " + Text(1, char16_t(0xDC00)),
                          // Longer than any room kept on the stack.
                          Text(900, u'\u0001') + Text(900, u'\u2605')};
    // NaN and infinity have no JSON form, and the library dumps them as null.
    const double values[] = {0,       -0.0,     -0.001,      0.005,   0.015,   2.675,        -7.125,
                             99.995,  100.005,  206.835,     1.0 / 3, -84.6,   599.999,      600.01,
                             9999.99, 10000.01, -123456.789, 1e300,   -1e-300, std::nan(""), HUGE_VAL};
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> numbers(std::begin(values), std::end(values));
    for (int i = 0; i < 3000; ++i)
        numbers.push_back(unit(random) * std::pow(10.0, i % 9 - 2));
    TitleInsights r;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        r.type = HeadlineType(i % 5);
        r.reading = {int(i % 40), int(i % 3) + 1, int(i % 97), numbers[i], numbers[(i + 1) % numbers.size()]};
        r.searchWidthPx = std::abs(numbers[(i + 2) % numbers.size()]);
        r.search = {texts[i % 7], i % 2 == 0};
        r.phoneSubject = {texts[(i + 1) % 7], i % 3 == 0};
        r.desktopSubject = {texts[(i + 2) % 7], i % 5 == 0};
        const int words = int(i % 23);
        // The parts add up to the whole: 22 words give 7, 5 and 4, and the remaining 6 go into the
        // last count.
        const int common = words / 3, uncommon = words / 4, emotional = words / 5;
        r.balance = {words, common, uncommon, emotional, words - common - uncommon - emotional};
        r.firstWords = texts[(i + 3) % 7];
        r.lastWords = texts[(i + 4) % 7];
        std::string fast = "x";
        cli::AppendInsightsJson(fast, r);
        std::string plain = "x";
        plain += LibraryDump(cli::InsightsJson(r));
        ASSERT_EQ(fast, plain) << numbers[i];
    }
}

TEST(InsightsOutput, TwoDecimalNumbersAreTheLibrarysOverTheWholeNumbersRange)
{
    // Every hundredth the whole-number writing stands for, either sign, and just past its range.
    std::string fast;
    for (long long k = 0; k <= 1'000'010; ++k) {
        // At k = 0 the negated value is -0.0, so the sign of zero is compared too. The last k,
        // 1,000,010, stands for 10000.1.
        for (const double x : {double(k) / 100, -(double(k) / 100)}) {
            fast.clear();
            cli::AppendTwoDecimalJsonNumber(fast, x);
            const std::string library = LibraryDump(nlohmann::ordered_json(x));
            if (fast != library)
                FAIL() << k << ": " << fast << " instead of " << library;
        }
    }
}

} // namespace
} // namespace quillora
