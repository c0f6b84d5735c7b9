#pragma once
// The output formats of the analyze command. csv and txt hold the bytes of the desktop program's
// "Save to CSV" for a table of the titles; qrlx is a data file the desktop program loads; jsonl
// holds one object per title with the cells, the scores and every record value.

#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::cli {

enum class OutputFormat { Csv, Txt, Jsonl, Qrlx };

inline constexpr std::string_view OutputFormatNames[] = {"csv", "txt", "jsonl", "qrlx"};

// The format named name; nothing for an unknown name.
std::optional<OutputFormat> ParseOutputFormat(std::string_view name);

// The bytes before the first title's output, for titleCount titles; with insights, the csv and
// txt heading line has the insights headings after the standard ones.
std::string OutputHead(OutputFormat format, std::size_t titleCount, bool insights = false);

// Appends the output of the title at position index (from 0), whose input text was title; with
// insights (csv, txt and jsonl only), their fields follow the standard ones.
void AppendTitleOutput(std::string &out, OutputFormat format, std::size_t index, TextView title,
                       const TitleAnalysis &analysis, const TitleInsights *insights = nullptr);
// The same output from the title's values, which ComposeTitleAnalysis turns into its analysis:
// csv and txt are written from the values themselves.
void AppendTitleOutput(std::string &out, OutputFormat format, std::size_t index, TextView title,
                       const TitleValues &values, const TitleInsights *insights = nullptr);

} // namespace quillora::cli
