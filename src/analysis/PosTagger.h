#pragma once
// The part-of-speech tagger: the tagging rules over the lexicon's first tags.

#include "analysis/PosLexicon.h"
#include "common/Text.h"

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace quillora {

struct TaggedWord {
    Text word;              // lower-cased
    char16_t letter = u'n'; // "n", "v", "a" or "r"
};

// The words of a cleaned title (MySpecialClean without lower-casing) as the tagger takes them:
// split at every space, each trimmed and stripped of its full stops at the end; an empty title
// gives one empty word. The words view cleaned.
void SplitTaggedWords(TextView cleaned, std::vector<TextView> &words);

// The letters of words by the tagging rules, given the lexicon's first entry of each word (or
// nothing for a word the lexicon lacks). letters has one place per word.
void ApplyTaggingRules(std::span<const TextView> words, std::span<const std::optional<PosEntry>> entries,
                       std::span<char16_t> letters);
// The letters of the same words with first and its entry firstEntry in place of the first word,
// into letters, which holds the letters ApplyTaggingRules gave words and entries: only those that
// the other first word changes are tagged again.
void ApplyTaggingRulesWithFirst(TextView first, const std::optional<PosEntry> &firstEntry,
                                std::span<const TextView> words, std::span<const std::optional<PosEntry>> entries,
                                std::span<char16_t> letters);

// The tagged words of theTitle, one per word in title order (an empty title gives one empty
// word). out is reused to spare allocations.
void TagTitle(TextView theTitle, const PosLexiconIndex &lexicon, std::vector<TaggedWord> &out);
// The same for a title already cleaned (MySpecialClean without lower-casing).
void TagCleanedTitle(TextView cleaned, const PosLexiconIndex &lexicon, std::vector<TaggedWord> &out);

// One item per word of the title: the word lower-cased, "#", and "n", "v", "a" or "r". Throws
// QuilloraError naming lexiconFile when it cannot be read.
std::vector<Text> PartOfSpeechTagging(TextView theTitle, const std::filesystem::path &lexiconFile);

} // namespace quillora
