#include "common/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace quillora {
namespace {

// Decimal digits of |v| with `sig` significant digits and the exponent of the first one.
struct DecimalDigits {
    std::string digits; // sig digits, no dot
    int exponent = 0;   // value = d.ddd * 10^exponent
    bool negative = false;
};

DecimalDigits ToDecimal(long double v, int sig)
{
    DecimalDigits d;
    d.negative = std::signbit(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", sig - 1, std::fabs(v));
    // buf: "d.ddddde+XX"
    const char *p = buf;
    while (*p && *p != 'e') {
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
        ++p;
    }
    if (*p == 'e')
        d.exponent = std::atoi(p + 1);
    return d;
}

} // namespace

std::string FormatFixed(long double v, int decimals)
{
    if (!std::isfinite(v))
        return std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    DecimalDigits d = ToDecimal(v, 18);
    // Digits kept: those before the point plus `decimals` after it.
    const int intDigits = d.exponent + 1;
    const int kept = intDigits + decimals;
    std::string digits(1, '0'); // the kept digits after rounding, representing value * 10^decimals
    if (kept >= 0) {
        digits = d.digits.substr(0, std::size_t(std::min<int>(kept, int(d.digits.size()))));
        while (int(digits.size()) < kept)
            digits.push_back('0');
        const bool roundUp = kept < int(d.digits.size()) && d.digits[std::size_t(kept)] >= '5';
        if (roundUp) {
            int i = int(digits.size()) - 1;
            while (i >= 0 && digits[std::size_t(i)] == '9') {
                digits[std::size_t(i)] = '0';
                --i;
            }
            if (i >= 0)
                ++digits[std::size_t(i)];
            else
                digits.insert(digits.begin(), '1');
        }
        if (digits.empty())
            digits.push_back('0');
    }
    // Split into integer and fraction parts.
    while (int(digits.size()) < decimals + 1)
        digits.insert(digits.begin(), '0');
    std::string intPart = digits.substr(0, digits.size() - std::size_t(decimals));
    const std::string frac = digits.substr(digits.size() - std::size_t(decimals));
    const auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    const bool allZero = intPart == "0" && frac.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (d.negative && !allZero)
        out.push_back('-');
    out += intPart;
    if (decimals > 0) {
        out.push_back('.');
        out += frac;
    }
    return out;
}

Text FormatFixedText(long double v, int decimals) { return Latin1ToText(FormatFixed(v, decimals)); }

std::string FormatGeneral(long double v, int digits)
{
    if (!std::isfinite(v))
        return std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    if (v == 0)
        return "0";
    DecimalDigits d = ToDecimal(v, digits);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    std::string out = d.negative ? "-" : "";
    const int n = int(d.digits.size());
    if (d.exponent >= digits || d.exponent < -5) {
        out += d.digits.substr(0, 1);
        if (n > 1) {
            out.push_back('.');
            out += d.digits.substr(1);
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
        out += d.digits;
        return out;
    }
    const int intDigits = d.exponent + 1;
    if (n <= intDigits) {
        out += d.digits;
        out.append(std::size_t(intDigits - n), '0');
    } else {
        out += d.digits.substr(0, std::size_t(intDigits));
        out.push_back('.');
        out += d.digits.substr(std::size_t(intDigits));
    }
    return out;
}

Text FormatGeneralText(long double v, int digits) { return Latin1ToText(FormatGeneral(v, digits)); }

std::optional<long double> ParseFixedNumber(TextView s)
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
    // The program's "." notation, whatever locale the process was given.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtold_l(ascii.c_str(), nullptr, cLocale);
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
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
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
