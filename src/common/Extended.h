#pragma once
// The program's arithmetic: the 80-bit extended format (64-bit significand, round half to even).
// Extended is the native long double where that is the format (x86), and SoftExtended, the same
// format computed with integers, everywhere else, so scores and their texts are the same on every
// machine. Code that computes scores uses Extended and the functions below, never long double
// or the <cmath> functions directly.

#include "common/SoftExtended.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace quillora {

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
inline constexpr bool kNativeExtended = true;
using Extended = long double;

inline ExtendedParts PartsOf(long double v)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &v, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char *>(&v) + sizeof significand, sizeof signAndExponent);
    return {(signAndExponent & 0x8000u) != 0, std::uint16_t(signAndExponent & 0x7FFFu), significand};
}
inline constexpr bool IsFinite(long double v)
{
    return v - v == 0;
}
inline constexpr bool IsNaN(long double v)
{
    return v != v;
}
inline bool SignBit(long double v)
{
    return std::signbit(v);
}
inline long double Abs(long double v)
{
    return std::fabs(v);
}
inline long double Trunc(long double v)
{
    return std::trunc(v);
}
inline long double ScaleB(long double v, int n)
{
    return std::scalbn(v, n);
}
#else
inline constexpr bool kNativeExtended = false;
using Extended = SoftExtended;
#endif

inline ExtendedParts PartsOf(SoftExtended v)
{
    return v.Parts();
}
inline constexpr bool IsFinite(SoftExtended v)
{
    return v.IsFinite();
}
inline constexpr bool IsNaN(SoftExtended v)
{
    return v.IsNaN();
}
inline constexpr bool SignBit(SoftExtended v)
{
    return v.SignBit();
}
inline constexpr SoftExtended Abs(SoftExtended v)
{
    return v.Abs();
}
inline constexpr SoftExtended Trunc(SoftExtended v)
{
    return v.Trunc();
}
// v * 2^n, rounded.
inline constexpr SoftExtended ScaleB(SoftExtended v, int n)
{
    return v.ScaleB(n);
}

// The value of stored parts.
Extended ExtendedFromParts(ExtendedParts p);

// The Extended nearest to a decimal number, as SoftExtended::FromDecimal reads it.
std::optional<Extended> ParseExtended(std::string_view text);

} // namespace quillora
