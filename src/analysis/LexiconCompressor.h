#pragma once
// The sentiment lexicon compressor: one short "pos|pos score|neg score|#lemma#…#" line per
// published SentiWordNet line.

#include "common/Text.h"

#include <filesystem>
#include <vector>

namespace quillora {

// The compressed line for one published line (every line is treated as a data line; a line
// without TAB gives '|||#').
Text CompressSentiWordNetLine(TextView s);

// Only the data lines of a published file: comment lines (trimmed text starting with "#") and
// empty lines are left out.
std::vector<TextView> SentiWordNetDataLines(const std::vector<TextView> &lines);

// The compressor as the program runs it: reads input (Windows-1252 lines), writes one compressed
// line per input line, CR LF after each, Windows-1252, atomically. With dataLinesOnly, comment
// and empty lines of the input are skipped first. Throws QuilloraError on a file error, before
// the output is touched when the input cannot be read. Returns the number of lines written.
std::size_t CompressSentiWordNetFile(const std::filesystem::path &input, const std::filesystem::path &output,
                                     bool dataLinesOnly = false);

} // namespace quillora
