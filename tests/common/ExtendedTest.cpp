/*
 * Tests the 80-bit extended number against three measures: fixed bit patterns, the machine's own
 * long double, and the C library's decimal conversions. Values are taken apart into sign, biased
 * exponent and significand, so that results can be compared by their bits and not only by value.
 * The two random tests share a kind of operand generator, run only where long double has the
 * extended format, and stop after ten failures.
 */
#include "common/Extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace quillora {
namespace {

// The top significand bit, which this format stores explicitly instead of implying it. Normal
// values and infinities have it set, denormals and zero have it clear; with exponent 0x3FFF and no
// other bit it is 1.0.
constexpr std::uint64_t kTop = std::uint64_t(1) << 63;

Extended Of(ExtendedParts p)
{
    return ExtendedFromParts(p);
}

// Results as the x87 unit gives them, bit for bit: these hold on every machine.
TEST(Extended, ResultsAreTheX87Bits)
{
    // Exponent 0 uses the same scale as exponent 1, so this is 2^-16445, and taking it from the
    // smallest normal value gives exactly kTop - 1 at exponent 0.
    const Extended smallestDenormal = Of({false, 0, 1});
    const Extended smallestNormal = Of({false, 1, kTop});
    const Extended largest = Of({false, 0x7FFE, ~std::uint64_t(0)});
    // From 2^64 on, neighbouring values are 2 apart, so adding an odd number makes a tie. 2^64 + 3
    // lies between significands kTop | 1 and kTop | 2, and the even one is taken.
    const Extended two64 = ScaleB(Extended(1), 64);
    struct Case {
        const char *name;
        Extended value;
        ExtendedParts expected;
    };
    // The spacing is 2^-64 just below one and 2^-63 from one upwards, which is why the ties on the
    // two sides use different powers. 3 * 2^-65 is three quarters of the upper spacing, so it
    // rounds up.
    const Case cases[] = {
        {"a third", Extended(1) / 3, {false, 0x3FFD, 0xAAAAAAAAAAAAAAABu}},
        {"nine twentieths", Extended(45) / 100, {false, 0x3FFD, 0xE666666666666666u}},
        {"two thirds of a hundred", Extended(2) / 3 * 100, {false, 0x4005, 0x8555555555555556u}},
        {"weighted sum of three scores",
         Extended(45) / 100 * 40 + Extended(35) / 100 * (Extended(149) / 2) + Extended(20) / 100 * 85,
         {false, 0x4004, 0xF44CCCCCCCCCCCCCu}},
        {"tie below rounds to even", two64 + 1, {false, 0x403F, kTop}},
        {"tie above rounds to even", two64 + 3, {false, 0x403F, kTop | 2}},
        {"just below one", Extended(1) - ScaleB(Extended(1), -64), {false, 0x3FFE, ~std::uint64_t(0)}},
        {"tie just below one rounds up", Extended(1) - ScaleB(Extended(1), -65), {false, 0x3FFF, kTop}},
        {"tie just above one rounds down", Extended(1) + ScaleB(Extended(1), -64), {false, 0x3FFF, kTop}},
        {"above the tie rounds up", Extended(1) + ScaleB(Extended(3), -65), {false, 0x3FFF, kTop | 1}},
        {"half the smallest denormal is zero", smallestDenormal / 2, {false, 0, 0}},
        {"one and a half denormal units round to two", smallestDenormal * 3 / 2, {false, 0, 2}},
        {"denormal from a subtraction", smallestNormal - smallestDenormal, {false, 0, kTop - 1}},
        {"overflow is infinite", largest * 2, {false, 0x7FFF, kTop}},
        {"x - x is positive zero", Extended(-1) + 1, {false, 0, 0}},
        {"negative zero", -Extended(0), {true, 0, 0}},
        {"whole part", Trunc(Extended(-7) / 2), {true, 0x4000, 0xC000000000000000u}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PartsOf(c.value), c.expected) << c.name;

    const Extended zero = Of({false, 0, 0});
    // A NaN is tested with IsNaN because it compares unequal even to itself, as the third check
    // confirms.
    EXPECT_TRUE(IsNaN(zero / zero));
    EXPECT_TRUE(IsNaN(largest * 2 - largest * 2));
    EXPECT_FALSE(zero / zero == zero / zero);
    EXPECT_EQ(PartsOf(-Extended(1) / zero), (ExtendedParts{true, 0x7FFF, kTop}));
    // The two zeros have different parts, yet must compare equal.
    EXPECT_TRUE(-Extended(0) == Extended(0));
    EXPECT_LT(smallestDenormal, smallestNormal);
    EXPECT_LT(-largest, -smallestDenormal);
}

TEST(Extended, DecimalTextsReadAndWrittenExactly)
{
    struct Read {
        const char *text;
        ExtendedParts expected;
    };
    // The smallest denormal is about 3.6e-4951, so 3e-4951 is over half of it and rounds up to it,
    // while 1e-4951 is under half and becomes zero. 1e5000 is beyond the largest value and reads
    // as infinity, not as a failure.
    const Read reads[] = {
        {"0.45", {false, 0x3FFD, 0xE666666666666666u}},
        {"12.34", {false, 0x4002, 0xC570A3D70A3D70A4u}},
        {"1e15", {false, 0x4030, 0xE35FA931A0000000u}},
        {"-0.3", {true, 0x3FFD, 0x999999999999999Au}},
        {"3e-4951", {false, 0, 1}},
        {"1e-4951", {false, 0, 0}},
        {"1e5000", {false, 0x7FFF, kTop}},
        // 2^64 + 1, a tie, then just above it in its 41st digit.
        {"18446744073709551617", {false, 0x403F, kTop}},
        {"18446744073709551617.00000000000000000001", {false, 0x403F, kTop | 1}},
    };
    for (const auto &r : reads) {
        const auto v = ParseExtended(r.text);
        ASSERT_TRUE(v.has_value()) << r.text;
        EXPECT_EQ(PartsOf(*v), r.expected) << r.text;
    }
    // The whole text must be a number: spaces, a decimal comma, hexadecimal, names such as inf,
    // and an exponent without digits are refused.
    for (const char *bad : {"", "-", ".", "1e", "1e+", "0x10", "1,5", " 1", "1 ", "inf", "nan"})
        EXPECT_FALSE(ParseExtended(bad).has_value()) << bad;

    // SoftExtended is named directly, so its own digits are checked whatever Extended is here.
    // From the 20th digit on they show the stored binary value, which lies slightly above a third.
    const SoftExtended third = SoftExtended(1) / 3;
    EXPECT_EQ(third.ToDecimal(25).digits, "3333333333333333333423684");
    EXPECT_EQ(third.ToDecimal(25).exponent, -1);
    // The exponent is that of the first digit: 3.6452e-4951. The value has a single significant
    // bit, yet as many decimal digits are given as were asked for.
    const auto denormal = SoftExtended::FromParts({false, 0, 1}).ToDecimal(5);
    EXPECT_EQ(denormal.digits, "36452");
    EXPECT_EQ(denormal.exponent, -4951);
    // 0.125 to two digits is a tie: to even.
    EXPECT_EQ((SoftExtended(1) / 8).ToDecimal(2).digits, "12");
    // 0.375 lies midway between 37 and 38 hundredths; here the even digit is the upper one.
    EXPECT_EQ((SoftExtended(3) / 8).ToDecimal(2).digits, "38");
}

// Operands of every kind: normal values of all magnitudes, values near 1 sharing bits, denormals,
// the smallest normals, infinities and NaN.
class Operands {
public:
    ExtendedParts next()
    {
        ExtendedParts p;
        p.negative = (random_() & 1) != 0;
        // One draw in eight has exponent 0 to 2, for denormals and the smallest normals, and one
        // in eight has 0x7FFD to 0x7FFF, for the largest values, infinities and NaN. The rest lie
        // within about 100 powers of two of one, so that sums often overlap in their bits.
        switch (random_() % 8) {
        case 0:
            p.biasedExponent = std::uint16_t(random_() % 3);
            break;
        case 1:
            p.biasedExponent = std::uint16_t(0x7FFF - random_() % 3);
            break;
        default:
            p.biasedExponent = std::uint16_t(16383 + int(random_() % 200) - 100);
            break;
        }
        p.significand = random_();
        // A quarter of the draws lose a random number of low bits, up to 63. Short significands
        // make exact results and ties far likelier than full random ones do.
        if (random_() % 4 == 0)
            p.significand &= ~((std::uint64_t(1) << (random_() % 64)) - 1);
        // Must come after the random bits and the masking: the top bit has to agree with the
        // exponent, or the parts would be an encoding that the x87 unit does not treat as an
        // ordinary number.
        if (p.biasedExponent != 0)
            p.significand |= kTop;
        else
            p.significand &= ~kTop;
        return p;
    }
    // Hands out the operands' own generator, so a draw made by a test also moves on the operands
    // that follow.
    std::mt19937_64 &random() { return random_; }

private:
    std::mt19937_64 random_{20240611};
};

bool Same(SoftExtended soft, long double native)
{
    // For NaN only the kind is compared, not its bits. Everything else must agree in its parts, so
    // a zero of the wrong sign counts as a difference.
    return std::isnan(native) ? soft.IsNaN() : soft.Parts() == PartsOf(static_cast<Extended>(native));
}

// The integer form against the x87 unit, operation by operation.
TEST(Extended, SoftFormEqualsTheNativeFormat)
{
    // The skip leaves the test; with another long double format the comparison would say nothing
    // about the soft form.
    if constexpr (!kNativeExtended)
        GTEST_SKIP() << "long double is not the extended format here";
    Operands operands;
    int failures = 0;
    for (int i = 0; i < 300000 && failures < 10; ++i) {
        const ExtendedParts pa = operands.next();
        const ExtendedParts pb = operands.next();
        const auto a = static_cast<long double>(Of(pa));
        const auto b = static_cast<long double>(Of(pb));
        const SoftExtended sa = SoftExtended::FromParts(pa);
        const SoftExtended sb = SoftExtended::FromParts(pb);
        // From -100 to 99, enough to push operands near either end of the range into denormals or
        // infinity.
        const int n = int(operands.random()() % 200) - 100;
        double d = 0;
        // The significand's bits are reused as a double to test that conversion; memcpy
        // reinterprets them without breaking the aliasing rules.
        std::memcpy(&d, &pb.significand, sizeof d);
        // The comparison with long long is left out for NaN, infinities and magnitudes from 2^63
        // up, because the native conversion is undefined for values that do not fit.
        const bool same = Same(sa + sb, a + b) && Same(sa - sb, a - b) && Same(sa * sb, a * b) &&
                          Same(sa / sb, a / b) && (sa < sb) == (a < b) && (sa == sb) == (a == b) &&
                          (sa <= sb) == (a <= b) && Same(sa.Trunc(), std::trunc(a)) &&
                          Same(sa.ScaleB(n), std::scalbn(a, n)) && Same(SoftExtended(a), a) &&
                          Same(SoftExtended(d), static_cast<long double>(d)) &&
                          (std::isnan(a) || std::isinf(a) || std::fabs(a) >= 0x1p63L ||
                           static_cast<long long>(sa) == static_cast<long long>(a));
        if (!same) {
            ++failures;
            ADD_FAILURE() << std::hexfloat << a << " and " << b;
        }
    }
}

// Decimal digits against the C library's "%.*Le", and reading against strtold.
TEST(Extended, DecimalConversionsEqualTheCLibrary)
{
    if constexpr (!kNativeExtended)
        GTEST_SKIP() << "long double is not the extended format here";
    Operands operands;
    std::mt19937_64 &random = operands.random();
    int failures = 0;
    char buf[128];
    for (int i = 0; i < 4000 && failures < 10; ++i) {
        const ExtendedParts p = operands.next();
        const auto v = static_cast<long double>(Of(p));
        // Infinities and NaN are printed as words, so there would be no digits to compare.
        if (!std::isfinite(v))
            continue;
        const int digits = 1 + int(random() % 30);
        // The precision counts the digits after the point, hence one less than the digits asked
        // for.
        std::snprintf(buf, sizeof buf, "%.*Le", digits - 1, v);
        std::string expected;
        const char *c = buf;
        // Gathers the digits without sign and point and leaves c on the 'e', so that c + 1 below
        // is where the exponent starts.
        for (; *c != '\0' && *c != 'e'; ++c)
            if (*c >= '0' && *c <= '9')
                expected += *c;
        const SoftExtended::Decimal d = SoftExtended::FromParts(p).ToDecimal(digits);
        // The exponent of zero is not compared, as zero has no leading digit to place.
        if (d.digits != expected || (v != 0 && d.exponent != std::atoi(c + 1))) {
            ++failures;
            ADD_FAILURE() << buf << " written as " << d.digits << "e" << d.exponent;
        }

        // The value printed with too few digits, or random digits with an exponent, read back.
        std::string text;
        if (random() % 2 == 0) {
            std::snprintf(buf, sizeof buf, "%.*Le", int(random() % 25), v);
            text = buf;
        } else {
            const int length = 1 + int(random() % 30);
            // Half the texts have a point, before some digit from the first to the last, so ".5"
            // can occur but "5." cannot; -1 means no point.
            const int point = random() % 2 == 0 ? int(random() % std::uint64_t(length)) : -1;
            for (int k = 0; k < length; ++k) {
                if (k == point)
                    text.push_back('.');
                text.push_back(char('0' + random() % 10));
            }
            text.push_back('e');
            text.append(std::to_string(int(random() % 80) - 40));
        }
        const auto read = SoftExtended::FromDecimal(text);
        // A text that is refused counts as a failure as well, since both sources make valid
        // numbers.
        if (!read || !Same(*read, std::strtold(text.c_str(), nullptr))) {
            ++failures;
            ADD_FAILURE() << "read " << text;
        }
    }
}

} // namespace
} // namespace quillora
