#pragma once
// The JSON line of one analysed title built plainly, as one object of nlohmann-json dumped
// whole: every field set by name, every number read from its cell or record text.

#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace quillora::reference {

// The JSON value of a number text: the whole number (whole) or the double it reads as, null when
// the text is not wholly one.
nlohmann::ordered_json JsonNumberReference(std::string_view text, bool whole);

// The line (with its line feed) of the title whose analysis is analysis; with insights, their
// object last.
std::string JsonLineReference(TextView title, const TitleAnalysis &analysis, const TitleInsights *insights = nullptr);

} // namespace quillora::reference
