#pragma once
// The part-of-speech tagger: the tagging rules over the lexicon's first tags.

#include "common/Text.h"

#include <filesystem>
#include <vector>

namespace quillora {

class PosLexiconIndex;

struct TaggedWord {
    Text word;              // lower-cased
    char16_t letter = u'n'; // "n", "v", "a" or "r"
};

// The tagged words of theTitle, one per word in title order (an empty title gives one empty
// word). out is reused to spare allocations.
void TagTitle(TextView theTitle, const PosLexiconIndex &lexicon, std::vector<TaggedWord> &out);

// One item per word of the title: the word lower-cased, "#", and "n", "v", "a" or "r". Throws
// QuilloraError naming lexiconFile when it cannot be read.
std::vector<Text> PartOfSpeechTagging(TextView theTitle, const std::filesystem::path &lexiconFile);

} // namespace quillora
