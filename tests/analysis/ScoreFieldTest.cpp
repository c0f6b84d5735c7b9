/*
 * Checks which score fields ParseScoreField accepts and that an accepted one gives the same
 * extended value as the C library's strtold. One table drives the test: acceptance is compared
 * with the table on every platform, the value with strtold only where long double is the extended
 * format.
 */
#include "analysis/SentimentLexicon.h"
#include "common/Codecs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace quillora {
namespace {

// The C library's reading of a field: blanks around it, the whole text converted, a value in
// range (and, where it is accepted, in the double format's range too).
std::optional<long double> ReadWithStrtold(const std::string &field)
{
    const std::size_t b = field.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::nullopt;
    // Cuts the blanks off both ends: for "  0.625  " the first other character is at 2 and the
    // last at 6, so 6 + 1 - 2 = 5 characters remain.
    const std::string t = field.substr(b, field.find_last_not_of(' ') + 1 - b);
    // strtold sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for a new one.
    errno = 0;
    char *end = nullptr;
    const long double v = std::strtold(t.c_str(), &end);
    // If end stops short of the last character, something was left unread, as in "1 5".
    if (end != t.c_str() + t.size() || errno == ERANGE)
        return std::nullopt;
    return v;
}

TEST(ScoreField, ReadAsStrtoldReadsIt)
{
    struct Case {
        const char *name;
        std::string field;
        // Stated by hand, not taken from strtold, which would itself read "0x1p3", "inf", "nan"
        // and a number after a tab.
        bool accepted;
    };
    // The two tie rows hold 2^64 + 1. With a 64-bit mantissa the neighbours are 2^64 and 2^64 + 2,
    // so the exact tie rounds to the even one, 2^64, while a single digit 27 places after the
    // point must tip it to 2^64 + 2. "9e999" fits the extended format but is refused for exceeding
    // the double format.
    const Case cases[] = {
        {"plain fraction", "0.125", true},
        {"inexact fraction", "0.1", true},
        {"blanks around", "  0.625  ", true},
        {"minus", "-0.75", true},
        {"plus", "+0.5", true},
        {"negative zero", "-0", true},
        {"whole", "1", true},
        {"point without fraction", "1.", true},
        {"fraction without whole", ".5", true},
        {"small exponent", "1e-3", true},
        {"capital exponent with sign", "2.5E+2", true},
        {"19 digits", "0.1234567890123456789", true},
        {"20 digits", "0.12345678901234567891", true},
        {"beyond the exact powers of ten", "3e-30", true},
        {"large exponent", "7e28", true},
        {"leading zeros", "0000000000000000000000000.5", true},
        {"trailing zeros", "0.50000000000000000000000000", true},
        {"a tie in the last bit", "18446744073709551617", true},
        {"a tie broken far out", "18446744073709551617.000000000000000000000000001", true},
        {"thousands of digits", "0." + std::string(4500, '3'), true},
        {"too large", "1e5000", false},
        {"beyond the double format", "9e999", false},
        {"negative, beyond the double format", "-9e999", false},
        {"just beyond the double format", "1.8e308", false},
        {"the double format's largest", "1.7976931348623157e308", true},
        {"a thousand digits", std::string(1000, '9'), false},
        {"too small", "1e-5000", false},
        {"empty", "", false},
        {"blanks only", "   ", false},
        {"sign only", "-", false},
        {"point only", ".", false},
        {"exponent only", "e5", false},
        {"exponent without digits", "1e", false},
        {"exponent sign without digits", "1e+", false},
        {"hexadecimal", "0x1p3", false},
        {"infinity", "inf", false},
        {"not a number", "nan", false},
        {"comma", "1,5", false},
        {"blank inside", "1 5", false},
        {"tab before", "\t1", false},
        {"two points", "1.5.", false},
        {"two signs", "--1", false},
    };
    for (const auto &c : cases) {
        const std::optional<Extended> got = ParseScoreField(Latin1ToText(c.field));
        ASSERT_EQ(got.has_value(), c.accepted) << c.name;
        // The C library is the measure where long double is the extended format.
        if constexpr (kNativeExtended) {
            if (got) {
                const std::optional<long double> expected = ReadWithStrtold(c.field);
                ASSERT_TRUE(expected.has_value()) << c.name;
                // Plain == would take -0 for 0, so the parts of the two values are compared
                // instead.
                EXPECT_EQ(PartsOf(*got), PartsOf(static_cast<Extended>(*expected))) << c.name;
            }
        }
    }
}

} // namespace
} // namespace quillora
