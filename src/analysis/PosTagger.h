#pragma once
// The part-of-speech tagger.

#include "common/Text.h"

#include <filesystem>
#include <vector>

namespace quillora {

// One item per word of the title: the word lower-cased, "#", and "n", "v", "a" or "r". Throws
// QuilloraError naming lexiconFile when it cannot be read.
std::vector<Text> PartOfSpeechTagging(TextView theTitle, const std::filesystem::path &lexiconFile);

} // namespace quillora
