// Decimal text to the extended format and back, exactly, with big integers: the value nearest to
// a decimal number, and the decimal digits of a value rounded half to even.

#include "common/Extended.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

namespace quillora {
namespace {

// __extension__ keeps pedantic builds from warning about a type outside ISO C++.
__extension__ typedef unsigned __int128 U128;

// An unsigned integer of any size: 32-bit limbs, lowest first, no high zero limbs.
class BigInt {
public:
    // Zero is the empty vector. IsZero, BitLength and Compare depend on that, so every operation
    // that can clear the highest limb ends with Trim.
    explicit BigInt(std::uint64_t v = 0)
    {
        for (; v != 0; v >>= 32)
            limbs_.push_back(std::uint32_t(v));
    }

    bool IsZero() const { return limbs_.empty(); }

    // Position of the highest set bit plus one: 2^32 has limbs 0 and 1, giving 32 + (32 - 31) =
    // 33. The last limb is nonzero by the class's rule, so it is the one to measure.
    int BitLength() const
    {
        if (limbs_.empty())
            return 0;
        return int(limbs_.size() - 1) * 32 + (32 - std::countl_zero(limbs_.back()));
    }

    // The largest step, (2^32 - 1) * (2^32 - 1) + (2^32 - 1), still fits 64 bits, so the carry is
    // exact. On zero the loop does nothing and a nonzero addend becomes the first limb, which is
    // how FromDecimal builds its number from an empty start.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend = 0)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t &limb : limbs_) {
            const std::uint64_t v = std::uint64_t(limb) * factor + carry;
            limb = std::uint32_t(v);
            carry = v >> 32;
        }
        if (carry != 0)
            limbs_.push_back(std::uint32_t(carry));
        Trim();
    }

    // Divides by divisor, returning the remainder.
    std::uint32_t DivideSmall(std::uint32_t divisor)
    {
        // rest stays below divisor, so each partial quotient fits a 32-bit limb. The divisor must
        // not be zero.
        std::uint64_t rest = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t v = (rest << 32) | limbs_[i];
            limbs_[i] = std::uint32_t(v / divisor);
            rest = v % divisor;
        }
        Trim();
        return std::uint32_t(rest);
    }

    // Whole limbs go in as zeros at the low end, then the remaining 0 to 31 bits move upward with
    // a carry. A part of 0 is skipped because it would shift a 32-bit value by 32, which is
    // undefined. bits must not be negative.
    void ShiftLeft(int bits)
    {
        if (limbs_.empty() || bits == 0)
            return;
        const std::size_t whole = std::size_t(bits / 32);
        const int part = bits % 32;
        limbs_.insert(limbs_.begin(), whole, 0);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = whole; i < limbs_.size(); ++i) {
                const std::uint32_t v = limbs_[i];
                limbs_[i] = (v << part) | carry;
                carry = v >> (32 - part);
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
    }

    // Works from the lowest limb up, so limbs_[i + 1] is read before it is itself shifted. The
    // lowest bit is lost.
    void ShiftRightOne()
    {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
            limbs_[i] = (limbs_[i] >> 1) | (high << 31);
        }
        Trim();
    }

    // With no high zero limbs, the number with more limbs is the larger one; only equal lengths
    // need comparing limb by limb from the top.
    friend int Compare(const BigInt &a, const BigInt &b)
    {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

    // *this -= b, with b <= *this.
    void Subtract(const BigInt &b)
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            // Signed 64-bit arithmetic lets the difference go below zero, which marks a borrow
            // from the next limb. The precondition b <= *this ensures that none is left after the
            // highest limb.
            std::int64_t v = std::int64_t(limbs_[i]) - borrow - (i < b.limbs_.size() ? std::int64_t(b.limbs_[i]) : 0);
            borrow = v < 0 ? 1 : 0;
            if (v < 0)
                v += std::int64_t(1) << 32;
            limbs_[i] = std::uint32_t(v);
        }
        Trim();
    }

    // The top `bits` bits (at most 128) as an integer, and whether any lower bit is set.
    U128 TopBits(int bits, bool &lowerSet) const
    {
        // A number shorter than asked for gives shift 0 and comes back whole. FromDecimal computes
        // the same shift itself, as the weight of the result's lowest bit.
        const int shift = std::max(BitLength() - bits, 0);
        U128 top = 0;
        for (int i = BitLength() - 1; i >= shift; --i)
            top = (top << 1) | U128(Bit(i));
        lowerSet = false;
        for (int i = 0; i < shift && !lowerSet; ++i)
            lowerSet = Bit(i) != 0;
        return top;
    }

    // Peels off nine digits at a time, lowest first. Each chunk writes all nine so that inner
    // zeros survive, and the excess at the top is removed afterwards: 1000000007 yields the chunks
    // 7 and 1, the second padded with eight zeros that the trimming drops.
    std::string ToDecimal() const
    {
        if (limbs_.empty())
            return "0";
        BigInt rest = *this;
        std::string reversed;
        while (!rest.IsZero()) {
            std::uint32_t chunk = rest.DivideSmall(1000000000u);
            for (int k = 0; k < 9; ++k) {
                reversed.push_back(char('0' + chunk % 10));
                chunk /= 10;
            }
        }
        while (reversed.size() > 1 && reversed.back() == '0')
            reversed.pop_back();
        return std::string(reversed.rbegin(), reversed.rend());
    }

private:
    std::uint32_t Bit(int i) const { return (limbs_[std::size_t(i / 32)] >> (i % 32)) & 1u; }

    void Trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// b * base^exponent, exactly.
void MultiplyByPower(BigInt &b, std::uint32_t base, int exponent)
{
    // The largest power of 5 or 10 that fits 32 bits, taken as often as it goes.
    std::uint32_t chunk = 1;
    // Ends at 10^9 for base 10 and 5^13 for base 5, so most of a large power is applied with few
    // passes over the limbs. The base must be at least 2, or the loop would not end.
    int chunkExponent = 0;
    while (std::uint64_t(chunk) * base <= 0xFFFFFFFFu) {
        chunk *= base;
        ++chunkExponent;
    }
    for (; exponent >= chunkExponent; exponent -= chunkExponent)
        b.MultiplyAdd(chunk);
    for (; exponent > 0; --exponent)
        b.MultiplyAdd(base);
}

// Decimal digits beyond this many only decide between exact and just above; far more than any
// value of the format needs to be told from its neighbours and their midpoints.
constexpr std::size_t kMaxDigits = 5000;
// Every integer of up to 19 digits fits 64 bits, and 10^27 = 2^27 * 5^27 with 5^27 < 2^64 is exact.
constexpr std::size_t kMaxExactDigits = 19;
constexpr long long kMaxExactPowerOfTen = 27;
// Beyond these decimal magnitudes every value is infinite or zero.
constexpr long long kMaxDecimalExponent = 5000;

} // namespace

// Accepts an optional sign, digits with an optional point, and an optional exponent; at least one
// digit is needed and nothing may follow, not even a space. The digits become an integer and a
// power of ten, which is then rounded once, by the exact short path, by a big product or by a long
// division.
std::optional<SoftExtended> SoftExtended::FromDecimal(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    BigInt digits;
    std::uint64_t small = 0; // the digits while they fit
    std::size_t kept = 0;
    std::size_t digitCount = 0;
    bool droppedNonZero = false;
    long long exponent = 0;
    auto take = [&](bool fraction) {
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            ++digitCount;
            const auto d = std::uint32_t(text[i] - '0');
            // Leading zeros are not kept, but those after the point still lower the exponent:
            // "0.0012" reaches -2 before the 1 and ends as 12 with exponent -4.
            if (kept == 0 && d == 0) {
                exponent -= fraction ? 1 : 0;
                continue;
            }
            if (kept < kMaxDigits) {
                digits.MultiplyAdd(10, d);
                // Wraps around once there are too many digits, which does no harm because it is
                // read only when kept is at most kMaxExactDigits.
                small = small * 10 + d;
                ++kept;
                exponent -= fraction ? 1 : 0;
            } else {
                // A dropped digit before the point still counts as a place, so the exponent rises;
                // one after the point changes nothing but the sticky flag.
                droppedNonZero = droppedNonZero || d != 0;
                exponent += fraction ? 0 : 1;
            }
        }
    };
    take(false);
    if (i < text.size() && text[i] == '.') {
        ++i;
        take(true);
    }
    if (digitCount == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponentNegative = text[i++] == '-';
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return std::nullopt;
        long long written = 0;
        // The cap keeps a long run of exponent digits from overflowing, and lies far above
        // kMaxDecimalExponent.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            written = std::min(written * 10 + (text[i] - '0'), 1000000000LL);
        exponent += exponentNegative ? -written : written;
    }
    if (i != text.size())
        return std::nullopt;
    // Decided before the magnitude tests, so a zero with a huge exponent stays zero instead of
    // becoming infinite. The sign is kept.
    if (digits.IsZero())
        return Zero(negative);
    // The value lies from 10^(magnitude - 1) up to, but not including, 10^magnitude: "123.45" has
    // five digits and exponent -2, so magnitude 3. The two tests also bound the size of the powers
    // computed below.
    const long long magnitude = exponent + (long long)kept;
    if (magnitude > kMaxDecimalExponent)
        return Infinity(negative);
    if (magnitude < -kMaxDecimalExponent)
        return Zero(negative);

    // So few digits means none was dropped, so droppedNonZero needs no attention on this path.
    if (kept <= kMaxExactDigits && exponent >= -kMaxExactPowerOfTen && exponent <= kMaxExactPowerOfTen) {
        // Both operands exact, so the one rounding of the division or product is the answer.
        SoftExtended power(1);
        for (long long k = 0; k < (exponent < 0 ? -exponent : exponent); ++k)
            power *= 10;
        const SoftExtended m(small);
        const SoftExtended v = exponent < 0 ? m / power : m * power;
        return negative ? -v : v;
    }
    if (exponent >= 0) {
        MultiplyByPower(digits, 10, int(exponent));
        bool lowerSet = false;
        // Matches the shift inside TopBits, so the integer is top * 2^shift plus whatever lowerSet
        // reports.
        const int shift = std::max(digits.BitLength() - 128, 0);
        const U128 top = digits.TopBits(128, lowerSet);
        return RoundPack(negative, shift, top, lowerSet || droppedNonZero);
    }
    // digits / 10^-exponent: enough quotient bits for the rounding, the remainder for the rest.
    BigInt divisor(1);
    MultiplyByPower(divisor, 10, int(-exponent));
    // Makes the scaled digits 67 bits longer than the divisor, so the quotient has 67 or 68 bits:
    // more than the 64 of the significand plus a rounding bit, and within the 71 the loop can
    // produce.
    const int scale = divisor.BitLength() - digits.BitLength() + 67;
    if (scale >= 0)
        digits.ShiftLeft(scale);
    else
        divisor.ShiftLeft(-scale);
    constexpr int kQuotientBits = 70;
    divisor.ShiftLeft(kQuotientBits);
    U128 quotient = 0;
    // Binary long division: the divisor starts at 2^70 times its size and is halved each round,
    // and subtracting it where it fits sets that quotient bit. The halvings lose nothing before
    // the last comparison, because only the zeros shifted in are shifted out.
    for (int bit = kQuotientBits; bit >= 0; --bit) {
        quotient <<= 1;
        if (Compare(digits, divisor) >= 0) {
            digits.Subtract(divisor);
            quotient |= 1;
        }
        divisor.ShiftRightOne();
    }
    // The quotient was taken of digits * 2^scale, so -scale undoes that. Any remainder tells the
    // rounding that the true value lies above the quotient.
    return RoundPack(negative, -scale, quotient, !digits.IsZero() || droppedNonZero);
}

// Zero, infinities and NaN all give a row of '0' digits, so a caller has to tell these apart
// itself, as operator<< does for infinities and NaN.
SoftExtended::Decimal SoftExtended::ToDecimal(int significantDigits, bool halfAwayFromZero) const
{
    Decimal d;
    const int wanted = std::max(significantDigits, 1);
    if (IsZero() || !IsFinite()) {
        d.digits.assign(std::size_t(wanted), '0');
        return d;
    }
    // value = significand * 2^e = significand * 5^-e * 10^e for e < 0.
    const Unpacked u = Unpack(*this);
    BigInt n(std::uint64_t(u.significand));
    int tenExponent = 0;
    if (u.exponent >= 0) {
        n.ShiftLeft(u.exponent);
    } else {
        // Keeps the number an integer: taking 0.75 as 3 * 2^-2, it becomes 3 * 5^2 = 75 with ten
        // exponent -2, and d.exponent is 2 - 1 - 2 = -1, for 7.5e-1.
        MultiplyByPower(n, 5, -u.exponent);
        tenExponent = u.exponent;
    }
    const std::string all = n.ToDecimal();
    d.exponent = int(all.size()) - 1 + tenExponent;
    if (all.size() <= std::size_t(wanted)) {
        d.digits = all;
        d.digits.append(std::size_t(wanted) - all.size(), '0');
        return d;
    }
    d.digits = all.substr(0, std::size_t(wanted));
    const char next = all[std::size_t(wanted)];
    // Separates an exact half from anything above it. 0.125 to two digits is an exact half after
    // 12: it stays 12 by half to even and becomes 13 with halfAwayFromZero.
    const bool more = all.find_first_not_of('0', std::size_t(wanted) + 1) != std::string::npos;
    const bool odd = ((d.digits.back() - '0') & 1) != 0;
    if (next > '5' || (next == '5' && (halfAwayFromZero || more || odd))) {
        // The carry turns trailing nines into zeros. When every digit was a nine, a 1 goes in
        // front, the last zero is dropped to keep the length, and the exponent grows: 9.96875 to
        // two digits goes from 99 to 10 with exponent 1.
        int k = wanted - 1;
        while (k >= 0 && d.digits[std::size_t(k)] == '9')
            d.digits[std::size_t(k--)] = '0';
        if (k >= 0) {
            ++d.digits[std::size_t(k)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        }
    }
    return d;
}

SoftExtended::SoftExtended(long double v)
{
    if (std::isnan(v)) {
        *this = DefaultNaN();
        // Only the sign of the NaN is carried over; its other bits are replaced by the default
        // ones.
        p_.negative = std::signbit(v);
        return;
    }
    if (std::isinf(v)) {
        *this = Infinity(v < 0);
        return;
    }
    if (v == 0) {
        *this = Zero(std::signbit(v));
        return;
    }
    // |v| = fraction * 2^exponent with 0.5 <= fraction < 1: its significant bits taken 32 at a
    // time, exactly, whatever the width of long double.
    int exponent = 0;
    long double fraction = std::frexp(std::fabs(v), &exponent);
    U128 bits = 0;
    int taken = 0;
    // Each pass moves 30 bits into the integer, so four passes fill 120 bits and fit U128;
    // anything left over is passed on as a sticky flag. For v = 1, frexp gives 0.5 and exponent 1,
    // so bits is 2^29 and the power is 1 - 30 = -29.
    while (fraction != 0 && taken < 120) {
        fraction = std::ldexp(fraction, 30);
        const long double whole = std::floor(fraction);
        bits = (bits << 30) | U128(static_cast<std::uint32_t>(whole));
        fraction -= whole;
        taken += 30;
    }
    *this = RoundPack(std::signbit(v), exponent - taken, bits, fraction != 0);
}

SoftExtended::operator long double() const
{
    if (IsNaN())
        return p_.negative ? -NAN : NAN;
    if (IsInfinite())
        return p_.negative ? -HUGE_VALL : HUGE_VALL;
    const Unpacked u = Unpack(*this);
    // Exact where long double holds a 64-bit significand and the format's exponent range; a
    // narrower type rounds in the cast.
    const long double magnitude = std::ldexp(static_cast<long double>(std::uint64_t(u.significand)), u.exponent);
    return p_.negative ? -magnitude : magnitude;
}

std::ostream &operator<<(std::ostream &out, SoftExtended v)
{
    if (v.IsNaN())
        return out << "nan";
    if (v.IsInfinite())
        return out << (v.SignBit() ? "-inf" : "inf");
    // 21 significant digits are enough to tell any two values with a 64-bit significand apart.
    const SoftExtended::Decimal d = v.ToDecimal(21);
    return out << (v.SignBit() ? "-" : "") << d.digits[0] << '.' << d.digits.substr(1) << 'e' << d.exponent;
}

// Writes the x86 memory layout directly: eight bytes of significand, then two of exponent with the
// sign in the top bit. Starting from v = 0 and copying bytes avoids any arithmetic that could
// alter the value.
Extended ExtendedFromParts(ExtendedParts p)
{
    if constexpr (kNativeExtended) {
        long double v = 0;
        const std::uint16_t signAndExponent = std::uint16_t(p.biasedExponent | (p.negative ? 0x8000u : 0u));
        std::memcpy(&v, &p.significand, sizeof p.significand);
        std::memcpy(reinterpret_cast<char *>(&v) + sizeof p.significand, &signAndExponent, sizeof signAndExponent);
        return Extended(v);
    } else {
        return Extended(SoftExtended::FromParts(p));
    }
}

// The text is read by the integer code even where long double is native, so the result does not
// depend on the machine or its C library; the native value is then assembled from the same parts.
std::optional<Extended> ParseExtended(std::string_view text)
{
    const std::optional<SoftExtended> v = SoftExtended::FromDecimal(text);
    if (!v)
        return std::nullopt;
    if constexpr (kNativeExtended)
        return ExtendedFromParts(v->Parts());
    else
        return Extended(*v);
}

} // namespace quillora
