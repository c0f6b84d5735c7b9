#pragma once
// The sentiment lexicon as an index: per part of speech and whole lemma the lines holding it,
// the phrase lemmas with the lines holding them, and each line's two scores. Sums over it are
// added in file order so they equal a line-by-line scan bit for bit.

#include "analysis/PosLexicon.h"
#include "analysis/PosTagger.h"
#include "analysis/TextHashTable.h"
#include "common/Extended.h"
#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillora {

// A score field read as the conversion of text to a floating-point number does it: blanks
// around it, optional sign, digits with an optional "." (at least one digit), optional exponent
// "e"/"E" with optional sign and digits. Nothing for any other text or an out-of-range value.
std::optional<Extended> ParseScoreField(TextView field);

struct SentimentSums {
    Extended positive = 0;
    Extended negative = 0;
};

class SentimentLexiconIndex {
public:
    // The index of a lexicon file's bytes (Windows-1252 lines). A line takes part only when its
    // second and third "|"-separated fields are both numbers; any other line adds nothing.
    static SentimentLexiconIndex FromBytes(std::string_view bytes);

    // The sums for the trimmed title t and its tagged words: every line where a word with its
    // letter is a whole lemma ("#word#") counts once per word, every phrase lemma found in t
    // (equal to t, or followed or preceded by a space in t) counts once per occurrence in a line.
    SentimentSums sum(TextView t, const std::vector<TaggedWord> &words) const;

    // The sums of the lines where word with its letter is a whole lemma (no phrases), in file
    // order: what that one tagged word adds to a title's sums.
    SentimentSums wordSums(const TaggedWord &word) const;

    std::size_t lineCount() const { return lineCount_; }
    // Lines that can count: a part-of-speech letter and two numbers.
    std::size_t validLineCount() const { return validLines_; }
    std::size_t memoryBytes() const;

private:
    void collectPhraseLines(TextView t, std::vector<std::uint32_t> &lines) const;

    // Keys are the line's letter followed by a lemma text between two "#".
    TextHashTable words_;
    std::vector<std::uint32_t> wordBegin_, wordLines_;
    // Phrase lemmas (trimmed, holding a space), each with its lines (once per occurrence).
    TextHashTable phrases_;
    std::vector<std::uint32_t> phraseBegin_, phraseLines_;
    // Groups of phrases by their text up to the first space and one character more.
    TextHashTable groups_;
    // One bit per hash slice of the group keys, small enough to stay in cache: most positions of
    // a title start no phrase and are passed over without touching the tables.
    std::vector<std::uint64_t> groupFilter_;
    std::vector<std::uint32_t> groupBegin_, groupPhrases_;
    // Per line, the index of its score pair.
    std::vector<std::uint32_t> lineScore_;
    std::vector<Extended> positive_, negative_;
    std::size_t lineCount_ = 0;
    std::size_t validLines_ = 0;
};

} // namespace quillora
