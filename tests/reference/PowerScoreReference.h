#pragma once
// The power scorer written step by step, slow and plain: the file read as Windows-1252 lines and
// every trimmed line compared with the whole prepared title.

#include "common/Extended.h"
#include "common/Text.h"

#include <filesystem>
#include <string_view>

namespace quillora::reference {

// The power score of hd against the list held in fileBytes; extra_data receives the power part.
Extended PowerScoreReference(TextView hd, Text &extra_data, std::string_view fileBytes);

// The same, reading the list from powerWordsFile at every call.
Extended PowerScoreReferenceFromFile(TextView hd, Text &extra_data, const std::filesystem::path &powerWordsFile);

} // namespace quillora::reference
