#pragma once
// The "Predicted Rate" an audience profile gives each title, added after every other column of
// the CSV and text output ("Predicted Rate") and as the last member of a JSON line
// ("predicted_rate"), so that the columns before it stay as they are.

#include "analysis/AudienceModel.h"
#include "cli/OutputFormats.h"

#include <string>

namespace quillora::cli {

// Adds the heading's column to the heading line ending out (CSV and text; JSON lines have none).
void AppendPredictedRateHeading(std::string &out, OutputFormat format);

// Adds rate (0 to 1, six decimals) to the title's line ending out.
void AppendPredictedRate(std::string &out, OutputFormat format, double rate);

} // namespace quillora::cli
