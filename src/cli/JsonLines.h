#pragma once
// The JSON line of one title: the object of the fields of TitleResultFields, written piece by
// piece as nlohmann-json's dump(-1) writes the whole object (invalid UTF-16 replaced).

#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"
#include "titles/TitleResultFields.h"

#include <string>
#include <string_view>

namespace quillora::cli {

// Appends the line of the title whose row is analysis, line feed included; with insights,
// their object is the last field.
void AppendJsonLine(std::string &out, TextView title, const TitleAnalysis &analysis, const TitleInsights *insights);
// The same line written from the title's values, without composing the row: for values whose
// record reads back plainly (TitleValues::RecordReadsBackPlainly); false, having written
// nothing, for any other.
bool AppendJsonLineOfValues(std::string &out, TextView title, const TitleValues &values, const TitleInsights *insights);

// Appends the JSON value of a number field (ResultType::Integer or ResultType::Number) whose text
// is text, as nlohmann-json writes the whole number or the double the text reads as: the digits
// of the text for the numbers the cells and the record hold; null when the text is not wholly a
// number.
void AppendJsonNumber(std::string &out, TextView text, ResultType type);
void AppendJsonNumber(std::string &out, std::string_view ascii, ResultType type);

} // namespace quillora::cli
