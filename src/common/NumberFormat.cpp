#include "common/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace quillora {
namespace {

// Whole values below this limit are written by the general format as plain integers when it
// keeps at least kPlainWholeDigits digits.
constexpr int kPlainWholeDigits = 15;
constexpr Extended kPlainWholeLimit = 1000000000000000;

// The significant digits the fixed format takes from a value before rounding it to the pattern.
constexpr int kFixedSignificantDigits = 18;
constexpr int kMaxDigits = 64;

// Decimal digits of |v| with `sig` significant digits and the exponent of the first one.
struct DecimalDigits {
    char digits[kMaxDigits] = {}; // count digits, no dot
    int count = 0;
    int exponent = 0; // value = d.ddd * 10^exponent
    bool negative = false;
};

// The exact conversion with big integers: correct for every value, a few microseconds.
DecimalDigits ToDecimalSlow(const ExtendedParts &parts, int sig, bool halfAway)
{
    DecimalDigits d;
    d.negative = parts.negative;
    const SoftExtended::Decimal exact =
        SoftExtended::FromParts(parts).ToDecimal(std::clamp(sig, 1, kMaxDigits), halfAway);
    d.count = int(exact.digits.size());
    std::memcpy(d.digits, exact.digits.data(), exact.digits.size());
    d.exponent = parts.significand == 0 ? 0 : exact.exponent;
    return d;
}

// The 80-bit extended format: value = mantissa * 2^(biased exponent - kExponentBias - 63).
constexpr int kExponentBias = 16383;
constexpr int kMantissaBits = 64;
// Values m / 2^k with 1 <= k <= kMaxFractionBits (about 7e-18 <= |v| < 2^63) are converted
// exactly in 128 bits: a fraction of k bits times 10 needs k + 4 bits.
constexpr int kMaxFractionBits = 120;

// The same digits as ToDecimalSlow, computed exactly from the bits and rounded half to even as
// the C library rounds in the default rounding mode, or with halfAway halves up in magnitude;
// false when v is outside the fast range.
bool ToDecimalFast(const ExtendedParts &parts, int sig, bool halfAway, DecimalDigits &d)
{
    if (sig < 1 || sig + 1 > kMaxDigits)
        return false;
    const std::uint64_t m = parts.significand;
    d.negative = parts.negative;
    const int biased = parts.biasedExponent;
    if (m == 0 && biased == 0) {
        // Zero: sig zeros with exponent 0, as "%e" writes it.
        std::memset(d.digits, '0', std::size_t(sig));
        d.count = sig;
        d.exponent = 0;
        return true;
    }
    if (biased == 0 || (m >> 63) == 0)
        return false; // denormal or unnormal
    const int k = kExponentBias + kMantissaBits - 1 - biased;
    if (k < 1 || k > kMaxFractionBits)
        return false;

    __extension__ typedef unsigned __int128 u128;
    const u128 mask = (u128(1) << k) - 1;
    const std::uint64_t whole = k < kMantissaBits ? m >> k : 0;
    u128 fraction = u128(m) & mask;

    // sig digits plus the rounding digit.
    const int wanted = sig + 1;
    char buf[kMaxDigits + 1];
    int n = 0;
    if (whole != 0) {
        char rev[20];
        int r = 0;
        for (std::uint64_t w = whole; w != 0; w /= 10)
            rev[r++] = char('0' + w % 10);
        d.exponent = r - 1;
        // A whole part of up to 19 digits; any digits past the rounding digit count as more.
        bool moreWhole = false;
        while (r > 0) {
            const char c = rev[--r];
            if (n < wanted)
                buf[n++] = c;
            else if (c != '0')
                moreWhole = true;
        }
        if (moreWhole)
            fraction |= 1; // only its being non-zero matters from here on
    } else {
        d.exponent = -1;
        for (;;) {
            fraction *= 10;
            const int digit = int(fraction >> k);
            fraction &= mask;
            if (digit != 0) {
                buf[n++] = char('0' + digit);
                break;
            }
            --d.exponent;
        }
    }
    while (n < wanted) {
        fraction *= 10;
        buf[n++] = char('0' + int(fraction >> k));
        fraction &= mask;
    }
    const int next = buf[sig] - '0';
    const bool more = fraction != 0;
    const bool lastOdd = ((buf[sig - 1] - '0') & 1) != 0;
    const bool roundUp = next > 5 || (next == 5 && (halfAway || more || lastOdd));
    if (roundUp) {
        int i = sig - 1;
        while (i >= 0 && buf[i] == '9')
            buf[i--] = '0';
        if (i >= 0) {
            ++buf[i];
        } else {
            buf[0] = '1';
            ++d.exponent;
        }
    }
    std::memcpy(d.digits, buf, std::size_t(sig));
    d.count = sig;
    return true;
}

// The general format rounds half to even, the fixed format half away from zero.
DecimalDigits ToDecimal(Extended v, int sig, bool halfAway)
{
    const ExtendedParts parts = PartsOf(v);
    DecimalDigits d;
    if (ToDecimalFast(parts, sig, halfAway, d))
        return d;
    return ToDecimalSlow(parts, sig, halfAway);
}

// The fixed format's fast range: below 2^kFastFixedBinaryDigits (about 5.5e11) the 18
// significant digits reach 10^-6, past the two digits the rounding looks at for up to
// kFastFixedMaxDecimals decimals.
constexpr int kFastFixedBinaryDigits = 39;
constexpr int kFastFixedMaxDecimals = 4;
// The longest text of the fast range: sign, 12 whole digits, point, 4 decimals.
constexpr std::size_t kFastFixedMaxLength = 18;
constexpr std::uint64_t kPowersOfTen[] = {1,
                                          10,
                                          100,
                                          1000,
                                          10000,
                                          100000,
                                          1000000,
                                          10000000,
                                          100000000,
                                          1000000000,
                                          10000000000,
                                          100000000000,
                                          1000000000000,
                                          10000000000000,
                                          100000000000000,
                                          1000000000000000,
                                          10000000000000000,
                                          100000000000000000,
                                          1000000000000000000,
                                          10000000000000000000u};

// "00" to "99", the two digits of each number below 100.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

int DecimalDigitCount(std::uint64_t n)
{
    // Scores have up to three digits.
    if (n < 1000)
        return n < 10 ? 1 : n < 100 ? 2 : 3;
    int count = 4;
    while (count < 20 && n >= kPowersOfTen[count])
        ++count;
    return count;
}

// Writes the fixed text of rounded / 10^decimals into out, a minus sign first when minus, and
// returns its length: at least one whole digit ("0.05", not ".05"), written from the last digit
// back, two at a time where two are left.
template <int decimals>
[[gnu::always_inline]] inline std::size_t WriteFixedDigits(char *out, bool minus, std::uint64_t rounded)
{
    const std::uint64_t unit = kPowersOfTen[decimals];
    std::uint64_t whole = rounded / unit;
    const std::uint64_t fraction = rounded - whole * unit;
    const int wholeDigits = DecimalDigitCount(whole);
    const std::size_t length =
        std::size_t(minus) + std::size_t(wholeDigits) + (decimals > 0 ? std::size_t(decimals) + 1 : 0);
    char *p = out + length;
    if constexpr (decimals == 2) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * fraction, 2);
    } else {
        std::uint64_t rest = fraction;
        for (int i = 0; i < decimals; ++i) {
            *--p = char('0' + rest % 10);
            rest /= 10;
        }
    }
    if constexpr (decimals > 0)
        *--p = '.';
    while (whole >= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (whole % 100), 2);
        whole /= 100;
    }
    if (whole >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * whole, 2);
    } else {
        *--p = char('0' + whole);
    }
    if (minus)
        *--p = '-';
    return length;
}

// FormatFixed(v, decimals) into out (room for kFastFixedMaxLength characters) straight from the
// bits; 0 when v is outside the fast range. The text rounds the 18-digit decimal form D of v
// half away from zero, so its last kept digit is rounded up when D's next digit g is 5 or more.
// D is v rounded to 18 digits, and a carry of that rounding reaches g only through a 9 right
// after it: v's own g decides unless g is 4 or 9 and a 9 follows, and then D is computed.
// The number of decimals is a constant of each form, so that the divisions by its powers of ten
// are multiplications.
template <int decimals>
[[gnu::always_inline]] inline std::size_t FormatFixedFastOf(const ExtendedParts &parts, char *out)
{
    static_assert(decimals >= 0 && decimals <= kFastFixedMaxDecimals);
    __extension__ typedef unsigned __int128 u128;
    const std::uint64_t m = parts.significand;
    const int biased = parts.biasedExponent;
    int k = 0;                // fraction bits of m, at least 25 here
    std::uint64_t scaled = 0; // v * 10^(decimals + 2), truncated
    if (m != 0 || biased != 0) {
        if ((m >> 63) == 0 || biased - kExponentBias >= kFastFixedBinaryDigits)
            return 0; // unnormal or denormal, or too large
        k = kExponentBias + kMantissaBits - 1 - biased;
        // A whole value, the usual score, has nothing to round: its digits are exact, and it is
        // at least 1, so its sign stays.
        if (k < kMantissaBits && (m & ((std::uint64_t(1) << k) - 1)) == 0) {
            const std::uint64_t whole = m >> k;
            return WriteFixedDigits<decimals>(out, parts.negative, whole * kPowersOfTen[decimals]);
        }
        if (k < 128)
            scaled = std::uint64_t((u128(m) * kPowersOfTen[decimals + 2]) >> k);
    }
    const unsigned next = unsigned(scaled / 10 % 10);
    const unsigned after = unsigned(scaled % 10);
    std::uint64_t rounded = scaled / 100 + (next >= 5 ? 1 : 0);
    if ((next == 4 || next == 9) && after == 9) {
        // scaled >= 9, so v's first digit stands at 10^e with e >= -(decimals + 2). D is v times
        // 10^(17 - e) rounded half away from zero to a whole number, times 10^(e - 17).
        const int e = DecimalDigitCount(scaled) - 1 - (decimals + 2);
        if (17 - e >= int(std::size(kPowersOfTen)) || k >= 128)
            return 0;
        const u128 exact = u128(m) * kPowersOfTen[17 - e];
        const u128 rest = exact & ((u128(1) << k) - 1);
        const u128 half = u128(1) << (k - 1);
        std::uint64_t d = std::uint64_t(exact >> k);
        d += rest >= half ? 1 : 0;
        const std::uint64_t unit = kPowersOfTen[17 - e - decimals];
        rounded = (d + unit / 2) / unit;
    }
    return WriteFixedDigits<decimals>(out, parts.negative && rounded != 0, rounded);
}

std::size_t FormatFixedFast(const ExtendedParts &parts, int decimals, char *out)
{
    switch (decimals) {
    case 0:
        return FormatFixedFastOf<0>(parts, out);
    case 1:
        return FormatFixedFastOf<1>(parts, out);
    case 2:
        return FormatFixedFastOf<2>(parts, out);
    case 3:
        return FormatFixedFastOf<3>(parts, out);
    case 4:
        return FormatFixedFastOf<4>(parts, out);
    default:
        return 0;
    }
}

} // namespace

std::string FormatFixed(Extended v, int decimals)
{
    if (!IsFinite(v))
        return IsNaN(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    decimals = std::max(decimals, 0);
    char fast[kFastFixedMaxLength];
    if (const std::size_t n = FormatFixedFast(PartsOf(v), decimals, fast); n != 0)
        return std::string(fast, n);
    const DecimalDigits d = ToDecimal(v, kFixedSignificantDigits, true);
    // The kept digits are those before the point plus `decimals` after it; rounded half away from
    // zero, they stand for value * 10^decimals.
    const int kept = d.exponent + 1 + decimals;
    std::string digits;
    if (kept >= 0) {
        const int take = std::min(kept, d.count);
        digits.reserve(std::size_t(kept) + 1);
        digits.assign(d.digits, std::size_t(take));
        digits.append(std::size_t(kept - take), '0');
        if (kept < d.count && d.digits[kept] >= '5') {
            int i = kept - 1;
            while (i >= 0 && digits[std::size_t(i)] == '9')
                digits[std::size_t(i--)] = '0';
            if (i >= 0)
                ++digits[std::size_t(i)];
            else
                digits.insert(digits.begin(), '1');
        }
    }
    if (digits.size() < std::size_t(decimals) + 1)
        digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
    const std::size_t intLength = digits.size() - std::size_t(decimals);
    std::size_t firstInt = 0;
    while (firstInt + 1 < intLength && digits[firstInt] == '0')
        ++firstInt;
    const bool allZero = digits.find_first_not_of('0') == std::string::npos;
    std::string out;
    out.reserve(digits.size() + 2);
    if (d.negative && !allZero)
        out.push_back('-');
    out.append(digits, firstInt, intLength - firstInt);
    if (decimals > 0) {
        out.push_back('.');
        out.append(digits, intLength, std::string::npos);
    }
    return out;
}

Text FormatFixedText(Extended v, int decimals)
{
    Text out;
    AppendFixed(out, v, decimals);
    return out;
}

namespace {

// FormatShortFixed for the values outside the fast range, kept apart so that the usual call does
// not pay for a string.
[[gnu::noinline]] std::size_t FormatShortFixedSlowly(Extended v, int decimals, char *out)
{
    const std::string text = FormatFixed(v, decimals);
    if (text.size() > ShortFixedRoom)
        return 0;
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

} // namespace

std::size_t FormatShortFixed(Extended v, int decimals, char *out)
{
    static_assert(ShortFixedRoom >= kFastFixedMaxLength);
    // Infinities and NaNs have the largest exponent, beyond the fast range. The scores' two
    // patterns are written here without a further call.
    const ExtendedParts parts = PartsOf(v);
    const std::size_t n = decimals == 0   ? FormatFixedFastOf<0>(parts, out)
                          : decimals == 2 ? FormatFixedFastOf<2>(parts, out)
                                          : FormatFixedFast(parts, decimals, out);
    return n != 0 ? n : FormatShortFixedSlowly(v, decimals, out);
}

void AppendFixed(std::string &out, Extended v, int decimals)
{
    char fast[kFastFixedMaxLength];
    if (IsFinite(v))
        if (const std::size_t n = FormatFixedFast(PartsOf(v), decimals, fast); n != 0) {
            out.append(fast, n);
            return;
        }
    out += FormatFixed(v, decimals);
}

void AppendFixed(Text &out, Extended v, int decimals)
{
    char fast[kFastFixedMaxLength];
    std::size_t n = 0;
    if (IsFinite(v))
        n = FormatFixedFast(PartsOf(v), decimals, fast);
    if (n == 0) {
        out += Latin1ToText(FormatFixed(v, decimals));
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + n);
    for (std::size_t i = 0; i < n; ++i)
        out[at + i] = char16_t(fast[i]);
}

std::string FormatGeneral(Extended v, int digits)
{
    if (!IsFinite(v))
        return IsNaN(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    if (v == 0)
        return "0";
    // Whole numbers below 10^15 have at most 15 digits, all kept, and are written plainly.
    if (digits >= kPlainWholeDigits && Abs(v) < kPlainWholeLimit && v == Trunc(v)) {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v)).ptr;
        return std::string(buf, end);
    }
    DecimalDigits d = ToDecimal(v, digits, false);
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    const std::string_view all(d.digits, std::size_t(d.count));
    std::string out = d.negative ? "-" : "";
    const int n = d.count;
    if (d.exponent >= digits || d.exponent < -5) {
        out += all.substr(0, 1);
        if (n > 1) {
            out.push_back('.');
            out += all.substr(1);
        }
        // The general format writes the exponent with as few digits as it needs: "1E20", "1.5E-7".
        out += 'E';
        if (d.exponent < 0)
            out += '-';
        out += std::to_string(std::abs(d.exponent));
        return out;
    }
    if (d.exponent < 0) {
        out += "0.";
        out.append(std::size_t(-d.exponent - 1), '0');
        out += all;
        return out;
    }
    const int intDigits = d.exponent + 1;
    if (n <= intDigits) {
        out += all;
        out.append(std::size_t(intDigits - n), '0');
    } else {
        out += all.substr(0, std::size_t(intDigits));
        out.push_back('.');
        out += all.substr(std::size_t(intDigits));
    }
    return out;
}

Text FormatGeneralText(Extended v, int digits)
{
    return Latin1ToText(FormatGeneral(v, digits));
}

std::optional<Extended> ParseFixedNumber(TextView s)
{
    std::size_t i = 0;
    std::string ascii;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ascii.push_back(char(s[i++]));
    std::size_t intDigits = 0;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
        ascii.push_back(char(s[i++]));
        ++intDigits;
    }
    std::size_t fracDigits = 0;
    if (i < s.size() && s[i] == u'.') {
        ascii.push_back('.');
        ++i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            ascii.push_back(char(s[i++]));
            ++fracDigits;
        }
    }
    if (i != s.size() || intDigits + fracDigits == 0)
        return std::nullopt;
    return ParseExtended(ascii);
}

std::optional<std::int32_t> ReadIntegerText(TextView t)
{
    std::size_t i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < t.size() && (t[i] == u'$' || t[i] == u'x' || t[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && t[i + 1] == u'x') {
        // "0x" only: "0X" is not a prefix.
        hex = true;
        i += 2;
    }
    if (i >= t.size())
        return std::nullopt;
    constexpr std::uint64_t kHexLimit = 0xFFFFFFFFULL;
    constexpr std::uint64_t kDecimalLimit = 0x80000000ULL;
    std::uint64_t v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i];
        unsigned d;
        if (c >= u'0' && c <= u'9')
            d = unsigned(c - u'0');
        else if (hex && c >= u'a' && c <= u'f')
            d = unsigned(c - u'a' + 10);
        else if (hex && c >= u'A' && c <= u'F')
            d = unsigned(c - u'A' + 10);
        else
            return std::nullopt;
        v = v * (hex ? 16 : 10) + d;
        if (v > (hex ? kHexLimit : kDecimalLimit))
            return std::nullopt;
    }
    if (hex) {
        // Hexadecimal text gives the 32-bit pattern, so "$FFFFFFFF" is -1.
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(bits)) : bits;
    }
    if (!negative && v > 0x7FFFFFFFULL)
        return std::nullopt;
    return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)) : static_cast<std::int32_t>(v);
}

} // namespace quillora
