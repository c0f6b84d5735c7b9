#pragma once
// The insights columns and object that `analyze --insights` adds to its output: extra columns
// after the standard ones in csv and txt, an "insights" object in each JSON line.

#include "analysis/TitleInsights.h"

#include <nlohmann/json.hpp>

#include <string>

namespace quillora::cli {

// Appends the insights headings, each as ,"…", to a heading line whose CR LF was taken off.
void AppendInsightsHeadings(std::string &line);
// Appends the insights fields of one title, each as ,"…", to a line whose CR LF was taken off.
void AppendInsightsFields(std::string &line, const TitleInsights &insights);
// The insights as a JSON object.
nlohmann::ordered_json InsightsJson(const TitleInsights &insights);
// Appends InsightsJson(insights) as a JSON object, written as the JSON library's dump(-1) writes it: no
// blanks, numbers with two decimals in their shortest form, strings escaped as the library does.
void AppendInsightsJson(std::string &out, const TitleInsights &insights);

// The JSON library's writing of value rounded to two decimals (round(value * 100) / 100).
void AppendTwoDecimalJsonNumber(std::string &out, double value);

} // namespace quillora::cli
