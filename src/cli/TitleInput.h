#pragma once
// The titles the analyze command reads: one per line from files or standard input.

#include "common/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillora::cli {

// The name that stands for standard input.
inline constexpr std::string_view StdinName = "-";
// Largest input read from one file or from standard input.
inline constexpr std::uint64_t MaxInputBytes = std::uint64_t(1) << 30;

// The titles of bytes: decoded as UTF-8 unless a UTF-8 or UTF-16 byte-order mark says otherwise,
// split at CR LF, CR or LF, each line trimmed, blank lines skipped; order and duplicates kept.
std::vector<Text> TitlesFromBytes(std::string_view bytes);

// The whole content of the file name ("-" for standard input, read once; a second "-" gives
// nothing). Throws QuilloraError "cannot open 'name': reason" or "cannot read 'name': reason".
std::string ReadInputBytes(const std::string &name, bool &stdinTaken);

// The titles of every name in order; standard input alone when names is empty.
std::vector<Text> ReadTitles(const std::vector<std::string> &names);

// Throws QuilloraError "cannot open 'name': reason" when the file cannot be opened for reading.
void CheckReadable(const std::string &name);

} // namespace quillora::cli
