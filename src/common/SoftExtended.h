#pragma once
// The 80-bit extended format computed with integers: a 64-bit significand with its integer bit,
// a 15-bit exponent, denormals, infinities and NaN, every operation rounded half to even as the
// x87 unit rounds at 64-bit precision. Used where long double is not that format, and compared
// with the native format where it is.

#include <algorithm>
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quillora {

// An extended value as the format stores it.
struct ExtendedParts {
    bool negative = false;
    std::uint16_t biasedExponent = 0; // 0: zero or denormal; 0x7FFF: infinity or NaN
    std::uint64_t significand = 0;    // with the integer bit (bit 63), clear only for denormals
    friend bool operator==(const ExtendedParts &, const ExtendedParts &) = default;
};

class SoftExtended {
public:
    constexpr SoftExtended() = default;

    // Every 64-bit integer is exact.
    template <std::integral I> constexpr SoftExtended(I v)
    {
        const bool negative = v < 0;
        const auto magnitude = negative ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
        *this = FromInteger(negative, magnitude);
    }
    // Every double is exact.
    constexpr SoftExtended(double v) { *this = FromDouble(v); }
    // Rounded to the 64-bit significand when long double is wider.
    SoftExtended(long double v);

    static constexpr SoftExtended FromParts(ExtendedParts p)
    {
        SoftExtended x;
        x.p_ = p;
        return x;
    }
    constexpr ExtendedParts Parts() const { return p_; }

    constexpr bool IsNaN() const { return p_.biasedExponent == kMaxBiased && (p_.significand << 1) != 0; }
    constexpr bool IsInfinite() const { return p_.biasedExponent == kMaxBiased && (p_.significand << 1) == 0; }
    constexpr bool IsFinite() const { return p_.biasedExponent != kMaxBiased; }
    constexpr bool IsZero() const { return p_.biasedExponent == 0 && p_.significand == 0; }
    constexpr bool SignBit() const { return p_.negative; }

    constexpr SoftExtended operator-() const
    {
        SoftExtended x = *this;
        x.p_.negative = !x.p_.negative;
        return x;
    }
    constexpr SoftExtended Abs() const
    {
        SoftExtended x = *this;
        x.p_.negative = false;
        return x;
    }
    // Rounded toward zero to a whole number.
    constexpr SoftExtended Trunc() const
    {
        if (!IsFinite() || IsZero())
            return *this;
        const Unpacked u = Unpack(*this);
        if (u.exponent >= 0)
            return *this;
        if (u.exponent <= -64)
            return Zero(p_.negative);
        const std::uint64_t kept = std::uint64_t(u.significand) & ~((std::uint64_t(1) << -u.exponent) - 1);
        return RoundPack(p_.negative, u.exponent, kept, false);
    }

    // *this * 2^n, rounded.
    constexpr SoftExtended ScaleB(int n) const
    {
        if (!IsFinite() || IsZero())
            return *this;
        const Unpacked u = Unpack(*this);
        const int clamped = std::clamp(n, -70000, 70000);
        return RoundPack(p_.negative, u.exponent + clamped, u.significand, false);
    }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b); }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, -b); }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) { return Multiply(a, b); }
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }
    constexpr SoftExtended &operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended &operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended &operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended &operator/=(SoftExtended b) { return *this = *this / b; }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b)
    {
        if (a.IsNaN() || b.IsNaN())
            return false;
        return (a.IsZero() && b.IsZero()) || a.p_ == b.p_;
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
    {
        if (a.IsNaN() || b.IsNaN())
            return std::partial_ordering::unordered;
        if (a.IsZero() && b.IsZero())
            return std::partial_ordering::equivalent;
        if (a.p_.negative != b.p_.negative)
            return a.p_.negative ? std::partial_ordering::less : std::partial_ordering::greater;
        const auto magnitude = [](const ExtendedParts &p) { return (U128(p.biasedExponent) << 64) | p.significand; };
        const U128 ma = magnitude(a.p_);
        const U128 mb = magnitude(b.p_);
        if (ma == mb)
            return std::partial_ordering::equivalent;
        return (ma < mb) != a.p_.negative ? std::partial_ordering::less : std::partial_ordering::greater;
    }

    // Exact where long double holds 64 significant bits.
    explicit operator long double() const;
    explicit operator double() const { return double(static_cast<long double>(*this)); }
    // Rounded toward zero; the value must fit.
    explicit constexpr operator long long() const
    {
        const Unpacked u = Unpack(*this);
        std::uint64_t magnitude = 0;
        if (u.exponent >= 0)
            magnitude = std::uint64_t(u.significand) << u.exponent;
        else if (u.exponent > -64)
            magnitude = std::uint64_t(u.significand) >> -u.exponent;
        return p_.negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    }

    // The value nearest to a decimal number "[+|-]digits[.digits][(e|E)[+|-]digits]" (at least
    // one digit before the exponent; nothing else), ties to even; nothing when the text is not
    // such a number. Too large a value gives infinity, too small a one zero.
    static std::optional<SoftExtended> FromDecimal(std::string_view text);

    // The exact value rounded to `significantDigits` decimal digits, half to even or, with
    // halfAwayFromZero, halves up in magnitude; and the decimal exponent of the first of them
    // (value = d.ddd * 10^exponent). Zero gives zeros and exponent 0.
    struct Decimal {
        std::string digits;
        int exponent = 0;
    };
    Decimal ToDecimal(int significantDigits, bool halfAwayFromZero = false) const;

private:
    __extension__ typedef unsigned __int128 U128;

    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kMaxBiased = 0x7FFF;
    // The exponent of the lowest significand bit of denormals and of the smallest normal values.
    static constexpr int kMinExponent = 1 - kBias - 63;

    // value = significand * 2^exponent
    struct Unpacked {
        U128 significand = 0;
        int exponent = 0;
    };

    static constexpr SoftExtended Zero(bool negative) { return FromParts({negative, 0, 0}); }
    static constexpr SoftExtended Infinity(bool negative)
    {
        return FromParts({negative, kMaxBiased, std::uint64_t(1) << 63});
    }
    // The x87 unit's default NaN.
    static constexpr SoftExtended DefaultNaN() { return FromParts({true, kMaxBiased, std::uint64_t(3) << 62}); }
    static constexpr SoftExtended Quiet(SoftExtended nan)
    {
        nan.p_.significand |= std::uint64_t(3) << 62;
        return nan;
    }

    static constexpr Unpacked Unpack(SoftExtended x)
    {
        if (x.p_.biasedExponent == 0)
            return {x.p_.significand, kMinExponent};
        return {x.p_.significand, int(x.p_.biasedExponent) - kBias - 63};
    }

    // significand * 2^exponent, plus something less than one unit of the significand's lowest
    // bit when sticky (then the significand must have at least 66 bits), rounded to the format.
    static constexpr SoftExtended RoundPack(bool negative, int exponent, U128 significand, bool sticky)
    {
        if (significand == 0)
            return Zero(negative);
        const int length = 128 - CountLeadingZeros(significand);
        const int target = std::max(exponent + length - 64, kMinExponent);
        const int shift = target - exponent;
        U128 kept = 0;
        bool roundBit = false;
        bool below = sticky;
        if (shift <= 0) {
            kept = significand << -shift;
        } else if (shift > 128) {
            below = below || significand != 0;
        } else if (shift == 128) {
            roundBit = (significand >> 127) != 0;
            below = below || (significand << 1) != 0;
        } else {
            kept = significand >> shift;
            roundBit = ((significand >> (shift - 1)) & 1) != 0;
            below = below || (significand & ((U128(1) << (shift - 1)) - 1)) != 0;
        }
        int lowest = target;
        if (roundBit && (below || (kept & 1) != 0))
            ++kept;
        if (kept >> 64 != 0) {
            kept >>= 1;
            ++lowest;
        }
        if (kept >> 63 == 0)
            return FromParts({negative, 0, std::uint64_t(kept)});
        const int biased = lowest + kBias + 63;
        if (biased >= kMaxBiased)
            return Infinity(negative);
        return FromParts({negative, std::uint16_t(biased), std::uint64_t(kept)});
    }

    static constexpr int CountLeadingZeros(U128 v)
    {
        const auto high = std::uint64_t(v >> 64);
        return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(std::uint64_t(v));
    }

    static constexpr SoftExtended FromInteger(bool negative, std::uint64_t magnitude)
    {
        return RoundPack(negative, 0, magnitude, false);
    }

    static constexpr SoftExtended FromDouble(double v)
    {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        const bool negative = (bits >> 63) != 0;
        const int biased = int(bits >> 52) & 0x7FF;
        const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
        if (biased == 0x7FF) {
            if (fraction == 0)
                return Infinity(negative);
            return FromParts({negative, kMaxBiased, (std::uint64_t(3) << 62) | (fraction << 11)});
        }
        if (biased == 0)
            return RoundPack(negative, -1074, fraction, false);
        return RoundPack(negative, biased - 1075, fraction | (std::uint64_t(1) << 52), false);
    }

    static constexpr SoftExtended Add(SoftExtended a, SoftExtended b)
    {
        if (a.IsNaN())
            return Quiet(a);
        if (b.IsNaN())
            return Quiet(b);
        if (a.IsInfinite())
            return b.IsInfinite() && b.p_.negative != a.p_.negative ? DefaultNaN() : a;
        if (b.IsInfinite())
            return b;
        if (a.IsZero() && b.IsZero())
            return Zero(a.p_.negative && b.p_.negative);
        if (a.IsZero())
            return b;
        if (b.IsZero())
            return a;
        Unpacked ua = Unpack(a);
        Unpacked ub = Unpack(b);
        if (ua.exponent < ub.exponent || (ua.exponent == ub.exponent && ua.significand < ub.significand)) {
            std::swap(ua, ub);
            std::swap(a, b);
        }
        // a has the larger magnitude. Aligned exactly when the exponents are close; otherwise b
        // lies wholly below a's 127 bits and only its top part and whether more follows count.
        const int distance = ua.exponent - ub.exponent;
        U128 big = 0;
        U128 small = 0;
        int exponent = 0;
        bool sticky = false;
        if (distance <= 63) {
            big = ua.significand << distance;
            small = ub.significand;
            exponent = ub.exponent;
        } else {
            big = ua.significand << 63;
            exponent = ua.exponent - 63;
            const int shift = distance - 63;
            if (shift < 128) {
                small = ub.significand >> shift;
                sticky = (ub.significand & ((U128(1) << shift) - 1)) != 0;
            } else {
                sticky = true;
            }
        }
        if (a.p_.negative == b.p_.negative)
            return RoundPack(a.p_.negative, exponent, big + small, sticky);
        if (big == small && !sticky)
            return Zero(false);
        // big - (small + f) with 0 < f < 1 is (big - small - 1) + (1 - f).
        return RoundPack(a.p_.negative, exponent, big - small - (sticky ? 1 : 0), sticky);
    }

    static constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b)
    {
        const bool negative = a.p_.negative != b.p_.negative;
        if (a.IsNaN())
            return Quiet(a);
        if (b.IsNaN())
            return Quiet(b);
        if (a.IsInfinite() || b.IsInfinite())
            return a.IsZero() || b.IsZero() ? DefaultNaN() : Infinity(negative);
        if (a.IsZero() || b.IsZero())
            return Zero(negative);
        const Unpacked ua = Unpack(a);
        const Unpacked ub = Unpack(b);
        return RoundPack(negative, ua.exponent + ub.exponent, ua.significand * ub.significand, false);
    }

    static constexpr SoftExtended Divide(SoftExtended a, SoftExtended b)
    {
        const bool negative = a.p_.negative != b.p_.negative;
        if (a.IsNaN())
            return Quiet(a);
        if (b.IsNaN())
            return Quiet(b);
        if (a.IsInfinite())
            return b.IsInfinite() ? DefaultNaN() : Infinity(negative);
        if (b.IsInfinite())
            return Zero(negative);
        if (b.IsZero())
            return a.IsZero() ? DefaultNaN() : Infinity(negative);
        if (a.IsZero())
            return Zero(negative);
        Unpacked ua = Unpack(a);
        Unpacked ub = Unpack(b);
        // Both significands with bit 63 set: the quotient of a * 2^64 by b has 64 or 65 bits; two
        // more from the remainder give the rounding bit, and the rest shows in what remains.
        const int za = CountLeadingZeros(ua.significand) - 64;
        const int zb = CountLeadingZeros(ub.significand) - 64;
        ua.significand <<= za;
        ua.exponent -= za;
        ub.significand <<= zb;
        ub.exponent -= zb;
        const U128 numerator = ua.significand << 64;
        const U128 quotient = numerator / ub.significand;
        const U128 remainder = (numerator % ub.significand) << 2;
        const U128 extended = (quotient << 2) | (remainder / ub.significand);
        const bool sticky = remainder % ub.significand != 0;
        return RoundPack(negative, ua.exponent - ub.exponent - 66, extended, sticky);
    }

    ExtendedParts p_;
};

// The value with its 21 significant digits, for messages.
std::ostream &operator<<(std::ostream &out, SoftExtended v);

} // namespace quillora
