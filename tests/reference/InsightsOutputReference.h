#pragma once
// The insights fields of a CSV or text line written the plain way: printf for the numbers with
// a decimal, std::to_string for the counts, each character copied and each quote doubled.

#include "analysis/TitleInsights.h"

#include <string>

namespace quillora::reference {

void AppendInsightsFields(std::string &line, const TitleInsights &insights);

} // namespace quillora::reference
