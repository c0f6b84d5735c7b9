#pragma once
// Reading a text file of titles, one per line, for the multiple-input dialog.

#include "common/Text.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace quillora {

// The same limit as the command-line tool's for one input file.
inline constexpr std::uint64_t MaxTitleListBytes = std::uint64_t(1) << 30;
// A line longer than this is no title.
inline constexpr std::size_t MaxTitleLineChars = std::size_t(1) << 20;

// Reads path by the program's rule for text files (byte-order mark, else valid UTF-8, else
// Windows-1252) and gives onLine every line (split at CR LF, CR or LF), untrimmed, in file order.
// Nothing is given before the whole file was read and checked. Throws QuilloraError
// "Cannot open file \"path\". reason" when it cannot be read (a folder, a missing file), is larger
// than MaxTitleListBytes ("File too large"), holds code 0 ("Not a text file") or a line longer than
// MaxTitleLineChars ("Line N is longer than 1,048,576 characters").
void ReadTitleListFile(const std::filesystem::path &path, const std::function<void(TextView line)> &onLine);

} // namespace quillora
