#include "common/PrintfDecimals.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace quillora {
namespace {

__extension__ using Unsigned128 = unsigned __int128;

constexpr std::uint32_t PowersOfTen[] = {1,       10,        100,        1'000,       10'000,
                                         100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

// scaled * 2^-shift (shift 0 to the type's bits - 1) rounded half to even.
template <class Unsigned> Unsigned HalfEven(Unsigned scaled, int shift)
{
    if (shift == 0)
        return scaled;
    Unsigned units = scaled >> shift;
    const Unsigned rest = scaled & ((Unsigned(1) << shift) - 1);
    const Unsigned half = Unsigned(1) << (shift - 1);
    if (rest > half || (rest == half && (units & 1) != 0))
        ++units;
    return units;
}

} // namespace

char *WritePrintfDecimals(char *p, double value, int decimals)
{
    // The exact binary value times 10^decimals, rounded half to even as printf rounds, whenever
    // that fits 64 bits; anything else (huge, subnormal, not finite) goes to to_chars, whose
    // digits with a precision are bound to be printf's.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const unsigned biased = unsigned(bits >> 52) & 0x7FF;
    const int shift = 1075 - int(biased); // value = mantissa * 2^-shift
    if (biased == 0 || biased == 0x7FF || shift < 0 || shift > 127)
        return std::to_chars(p, p + MostPrintfDecimalsBytes, value, std::chars_format::fixed, decimals).ptr;
    const std::uint32_t scale = PowersOfTen[decimals];
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    // Up to three decimals the scaled mantissa stays below 2^63, so the narrow arithmetic does.
    const Unsigned128 units = decimals <= 3 && shift <= 63
                                  ? HalfEven<std::uint64_t>(mantissa * scale, shift)
                                  : HalfEven<Unsigned128>(Unsigned128(mantissa) * scale, shift);
    if (units >> 63 != 0)
        return std::to_chars(p, p + MostPrintfDecimalsBytes, value, std::chars_format::fixed, decimals).ptr;
    const auto whole = std::uint64_t(units);
    if (bits >> 63)
        *p++ = '-';
    p = std::to_chars(p, p + 24, whole / scale).ptr;
    if (decimals == 0)
        return p;
    *p++ = '.';
    std::uint64_t fraction = whole % scale;
    for (int d = decimals - 1; d >= 0; --d) {
        p[d] = char('0' + fraction % 10);
        fraction /= 10;
    }
    return p + decimals;
}

std::string PrintfDecimalsText(double value, int decimals)
{
    char digits[MostPrintfDecimalsBytes];
    return std::string(digits, WritePrintfDecimals(digits, value, decimals));
}

} // namespace quillora
