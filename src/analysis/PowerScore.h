#pragma once
// The power-word scorer.

#include "common/Extended.h"
#include "common/Text.h"

#include <filesystem>

namespace quillora {

// The power score (0 to 100) of title hd against the power-word list in powerWordsFile, read as
// for scoring (a saved change counts from the next call); extra_data receives the power part of
// the title record. Throws QuilloraError naming the file when it cannot be read.
Extended GetPowerScore(TextView hd, Text &extra_data, const std::filesystem::path &powerWordsFile);

} // namespace quillora
