#pragma once
// The version check's rules: the time stamp sent with the request, the cut of the answer and the
// comparison of versions as the numbers formed by their digits.

#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillora {

// The longest available-version text kept from an answer.
inline constexpr std::size_t CheckedVersionLength = 7;

// A whole decimal number with an optional "+" or "-" and at least one digit, nothing else, within
// the 32-bit range; nothing otherwise (the empty text included).
std::optional<std::int32_t> ParseWholeNumber(TextView s);

// The answer trimmed and cut to its first CheckedVersionLength UTF-16 code units.
Text CheckedVersionText(TextView answer);

// The version as a number: every "." removed, the rest read by ParseWholeNumber ("1.0.1.6" gives
// 1016).
std::optional<std::int32_t> VersionNumber(TextView version);

// True when both versions read as numbers and the installed one is the smaller. This compares
// digit strings, not parts: "1.0.2" (102) is not newer than "1.0.1.6" (1016).
bool IsNewerVersion(TextView installed, TextView available);

// A general number with up to 15 significant digits ("0.5", "0.000123", "8.1E-6"): the fixed form
// from 0.00001 on, the scientific form below; "0" for zero.
std::string GeneralNumberText(double value);

// The time stamp of a version request: dayFraction (0 at midnight, 0.5 at noon) as a general
// number with every "." removed (noon gives "05").
std::string VersionTimeStamp(double dayFraction);

// The current local time of day as a fraction of a day, to the millisecond.
double CurrentDayFraction();

} // namespace quillora
