#pragma once
// The program's fixed number format: "." as decimal separator whatever the locale, values taken
// from their 18-significant-digit decimal form and rounded half away from zero to the pattern;
// that decimal form rounds halves away from zero too.

#include "common/Extended.h"
#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillora {

// v with exactly `decimals` digits after ".", as the patterns "0" (0) and "0.00" (2) give it:
// 74.5 -> "75", -2.125 -> "-2.13", 61.07499999999999999722 -> "61.08", 1125899906842624.125 ->
// "1125899906842624.13", 18014398509481984.25 -> "18014398509481984.30" (18 digits: ...984.3). A
// result that rounds to zero has no minus sign.
std::string FormatFixed(Extended v, int decimals);
Text FormatFixedText(Extended v, int decimals);
// FormatFixed(v, decimals) appended to out.
void AppendFixed(std::string &out, Extended v, int decimals);
void AppendFixed(Text &out, Extended v, int decimals);

// Room for the fixed format of a moderate value: sign, whole digits, point and decimals.
inline constexpr std::size_t ShortFixedRoom = 24;
// FormatFixed(v, decimals) written into out (ShortFixedRoom characters), and its length; 0 when
// it does not fit.
std::size_t FormatShortFixed(Extended v, int decimals, char *out);

// Pattern "0" and pattern "0.00".
inline Text FormatScore0(Extended v)
{
    return FormatFixedText(v, 0);
}
inline Text FormatScore00(Extended v)
{
    return FormatFixedText(v, 2);
}

// The general format with up to `digits` significant digits: integral values as plain digits,
// fractions without trailing zeros, scientific notation for very large or small magnitudes.
std::string FormatGeneral(Extended v, int digits = 15);
Text FormatGeneralText(Extended v, int digits = 15);

// Reads a number in the fixed notation: optional sign, digits, optional "." and fraction; the
// whole text must convert (no blanks, no exponent). Nothing when it does not.
std::optional<Extended> ParseFixedNumber(TextView s);

// Reads a whole text as a 32-bit integer: leading spaces, an optional sign, then decimal digits,
// or hexadecimal digits after "$", "x", "X" or "0x" (up to FFFFFFFF, taken as the 32-bit pattern);
// nothing may follow. Nothing when the text is not such an integer or is out of range.
std::optional<std::int32_t> ReadIntegerText(TextView t);

} // namespace quillora
