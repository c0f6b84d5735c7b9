#pragma once
// The part-of-speech tagger written step by step: the lexicon searched line by line for every
// word, the rules applied one after another.

#include "common/Text.h"

#include <filesystem>
#include <vector>

namespace quillora::reference {

// The lines of a part-of-speech lexicon file as the tagger reads them (byte-order mark
// detection, else Windows-1252).
std::vector<Text> LoadLexiconLines(const std::filesystem::path &lexiconFile);

// The tagged items of theTitle against lines already read.
std::vector<Text> PartOfSpeechTagging(TextView theTitle, const std::vector<Text> &lexiconLines);

// The tagged items of theTitle, reading the lexicon file first.
std::vector<Text> PartOfSpeechTagging(TextView theTitle, const std::filesystem::path &lexiconFile);

} // namespace quillora::reference
