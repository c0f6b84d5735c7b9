#pragma once
// The output formats of the analyze command. csv and txt hold the bytes of the desktop program's
// "Save to CSV" for a table of the titles; qrlx is a data file the desktop program loads; jsonl
// holds one object per title with the fields of TitleResultFields.

#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"
#include "cli/JsonLines.h" // AppendJsonNumber, for the callers that write JSON numbers
#include "titles/TitleResultFields.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::cli {

enum class OutputFormat { Csv, Txt, Jsonl, Qrlx };

inline constexpr std::string_view OutputFormatNames[] = {"csv", "txt", "jsonl", "qrlx"};
// Another name of txt, as the synonyms command calls its own text output.
inline constexpr std::string_view TextFormatName = "text";

// The format named name (TextFormatName included); nothing for an unknown name.
std::optional<OutputFormat> ParseOutputFormat(std::string_view name);

// What csv and txt may hold beyond the desktop program's bytes, which they hold without these.
struct CsvExtras {
    bool inputColumn = false;     // a first column "Input": the title as read, letter case kept
    bool spreadsheetSafe = false; // a "'" before every field that a spreadsheet would run as a formula
};

// The bytes before the first title's output, for titleCount titles; with insights, the csv and
// txt heading line has the insights headings after the standard ones.
std::string OutputHead(OutputFormat format, std::size_t titleCount, bool insights = false,
                       const CsvExtras &extras = {});

// Appends the output of the title at position index (from 0), whose input text was title; with
// insights (csv, txt and jsonl only), their fields follow the standard ones.
void AppendTitleOutput(std::string &out, OutputFormat format, std::size_t index, TextView title,
                       const TitleAnalysis &analysis, const TitleInsights *insights = nullptr,
                       const CsvExtras &extras = {});
// The same output from the title's values, which ComposeTitleAnalysis turns into its analysis:
// csv and txt are written from the values themselves.
void AppendTitleOutput(std::string &out, OutputFormat format, std::size_t index, TextView title,
                       const TitleValues &values, const TitleInsights *insights = nullptr,
                       const CsvExtras &extras = {});

// A "'" put before every field of the csv lines from offset `from` to the end of out whose value
// begins with "=", "+", "-", "@", a tab or a carriage return, so that a spreadsheet shows it as
// text rather than running it.
void GuardSpreadsheetFormulas(std::string &out, std::size_t from);

} // namespace quillora::cli
