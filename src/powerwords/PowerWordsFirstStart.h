#pragma once
// The first-start write of the power-word file.

#include "app/DataPaths.h"

#include <string>

namespace quillora {

// The bytes of the first-start file: the 1,897 lines of DefaultPowerWordsMemo in Windows-1252,
// CR LF after each, no byte-order mark.
std::string FirstStartPowerWordsBytes();

// Writes the first-start list to paths.PowerWordsFile when nothing is there; an existing file is
// left untouched. Returns true when the file was written; throws QuilloraError when it cannot be.
bool WriteMissingPowerWordsFile(const DataPaths &paths);

} // namespace quillora
