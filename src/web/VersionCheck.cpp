/*
 * Reads version texts as plain integers, compares them, and turns the time of day into the digits
 * sent with a version request. Comparison runs through VersionNumber, which drops the dots and
 * leaves sign, digit and range checks to ParseWholeNumber; a text that fails there makes
 * IsNewerVersion answer false. The functions share no state.
 */
#include "web/VersionCheck.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace quillora {

std::optional<std::int32_t> ParseWholeNumber(TextView s)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i == s.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return std::nullopt;
        value = value * 10 + (s[i] - u'0');
        // One more than the 32-bit maximum passes here, because "-2147483648" reaches 2147483648
        // before its sign is applied; the check after the sign then refuses the positive form.
        // Testing at each digit also keeps the 64-bit value from overflowing on long input.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return std::int32_t(value);
}

Text CheckedVersionText(TextView answer)
{
    // Trimming comes first so that leading blanks do not use up the kept length.
    const TextView trimmed = TrimView(answer);
    return Text(trimmed.substr(0, CheckedVersionLength));
}

std::optional<std::int32_t> VersionNumber(TextView version)
{
    Text digits;
    digits.reserve(version.size());
    for (const char16_t c : version)
        if (c != u'.')
            digits += c;
    return ParseWholeNumber(digits);
}

bool IsNewerVersion(TextView installed, TextView available)
{
    const auto availableNumber = VersionNumber(available);
    if (!availableNumber)
        return false;
    const auto installedNumber = VersionNumber(installed);
    return installedNumber && *installedNumber < *availableNumber;
}

std::string GeneralNumberText(double value)
{
    constexpr int Precision = 15;
    if (value == 0)
        return "0";
    std::string sign;
    if (value < 0) {
        sign = "-";
        value = -value;
    }
    // "d.dddddddddddddde±x": the 15 significant digits rounded once, and the decimal exponent.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", Precision - 1, value);
    std::string digits;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    // The exponent is read from the printed text, so it already includes a carry from rounding.
    // 0.000123 prints as 1.23000000000000e-04, giving digits "123" and exponent -4.
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const bool fixed = exponent < Precision && value >= 0.00001;
    // Built by appending: g++ 12 warns falsely about a text literal put in front of a string.
    std::string out = sign;
    if (!fixed) {
        out.append(digits, 0, 1);
        if (digits.size() > 1)
            out.append(".").append(digits, 1);
        return out.append("E").append(std::to_string(exponent));
    }
    // Exponent -4 puts three zeros before "123": "0.000123". For exponents from 0 on, "15" with
    // exponent 3 is padded to "1500", and "125" with exponent 1 is split into "12.5".
    if (exponent < 0)
        return out.append("0.").append(std::size_t(-exponent - 1), '0').append(digits);
    const std::size_t whole = std::size_t(exponent) + 1;
    if (digits.size() <= whole)
        return out.append(digits).append(whole - digits.size(), '0');
    return out.append(digits, 0, whole).append(".").append(digits, whole);
}

std::string VersionTimeStamp(double dayFraction)
{
    std::string out;
    for (const char c : GeneralNumberText(dayFraction))
        if (c != '.')
            out += c;
    return out;
}

double CurrentDayFraction()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same instant as the clock fields, so the milliseconds belong to that second.
    // 06:00 gives 21600000 / 86400000 = 0.25.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const double msOfDay = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 + double(ms);
    return msOfDay / 86400000.0;
}

} // namespace quillora
