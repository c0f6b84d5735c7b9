#include "reference/NumberFormatReference.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace quillora::reference {
namespace {

// Decimal digits of |v| with `sig` significant digits and the exponent of the first one.
struct DecimalDigits {
    std::string digits; // sig digits, no dot
    int exponent = 0;   // value = d.ddd * 10^exponent
    bool negative = false;
};

// With halfAway the digits are rounded half away from zero, else half to even as the C library
// rounds.
DecimalDigits ToDecimal(Extended v, int sig, bool halfAway)
{
    // Every extended value is exact as a long double wherever the C library's conversion is
    // checked against (x86's extended format, or the quadruple format of arm64).
    const auto x = static_cast<long double>(v);
    DecimalDigits d;
    d.negative = std::signbit(x);
    if (halfAway) {
        // Every digit of the exact value: |x| = f * 2^q with f's lowest bit at 2^(q - mantissa
        // bits), so it has at most that many fraction digits and about log10 |x| whole ones.
        int q = 0;
        std::frexp(std::fabs(x), &q);
        const int whole = x == 0 ? 0 : int(std::floor(std::log10(std::fabs(x))));
        const int precision = std::max(sig, std::max(0, LDBL_MANT_DIG - q) + std::max(0, whole) + 2);
        std::vector<char> text(std::size_t(precision) + 100);
        std::snprintf(text.data(), text.size(), "%.*Le", precision, std::fabs(x));
        std::string digits;
        const char *p = text.data();
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9')
                digits.push_back(*p);
        d.exponent = std::atoi(p + 1);
        // Cut after sig digits, rounded up when the first digit cut is 5 or more.
        d.digits = digits.substr(0, std::size_t(sig));
        if (digits[std::size_t(sig)] >= '5') {
            int i = sig - 1;
            while (i >= 0 && d.digits[std::size_t(i)] == '9')
                d.digits[std::size_t(i--)] = '0';
            if (i >= 0) {
                ++d.digits[std::size_t(i)];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                d.digits.pop_back();
                ++d.exponent;
            }
        }
        return d;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", sig - 1, std::fabs(x));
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

std::string FormatFixed(Extended v, int decimals)
{
    if (!IsFinite(v))
        return IsNaN(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    DecimalDigits d = ToDecimal(v, 18, true);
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

std::string FormatGeneral(Extended v, int digits)
{
    if (!IsFinite(v))
        return IsNaN(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    if (v == 0)
        return "0";
    DecimalDigits d = ToDecimal(v, digits, false);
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

} // namespace quillora::reference
