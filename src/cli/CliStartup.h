#pragma once
// Start-up shared by the command-line subcommands: the data folder and its first-start files.

#include "app/DataPaths.h"

namespace quillora::cli {

// Resolves CurDir and writes the missing data files and power-word file as the desktop program
// does at first start. Throws QuilloraError when they cannot be written.
DataPaths PrepareDataFolder();

} // namespace quillora::cli
