#pragma once
// The sentiment lexicon as an index: per part of speech and whole lemma the lines holding it,
// the phrase lemmas with the lines holding them, and each line's two scores. Sums over it are
// added in file order so they equal a line-by-line scan bit for bit.

#include "analysis/FlatImage.h"
#include "analysis/PosLexicon.h"
#include "analysis/PosTagger.h"
#include "analysis/TextHashTable.h"
#include "common/Extended.h"
#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <span>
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

// A lemma's lines in the index: per letter ("n", "v", "a", "r") the lines where it is a whole
// lemma, in file order, each as its line number (high half) and its score pair's id (low half).
class SentimentWordLines {
public:
    explicit SentimentWordLines(const std::uint64_t *record = nullptr) : record_(record) {}
    explicit operator bool() const { return record_ != nullptr; }
    std::span<const std::uint64_t> of(char16_t letter) const
    {
        const unsigned k = letter == u'n' ? 0 : letter == u'v' ? 1 : letter == u'a' ? 2 : letter == u'r' ? 3 : 4;
        if (k == 4)
            return {};
        const std::uint32_t begin = k == 0 ? 0 : end(k - 1);
        return {record_ + 2 + begin, record_ + 2 + end(k)};
    }
    void prefetch() const { __builtin_prefetch(record_); }

private:
    std::uint32_t end(unsigned k) const { return std::uint32_t(record_[k / 2] >> (32 * (k % 2))); }
    const std::uint64_t *record_;
};

class SentimentLexiconIndex {
public:
    SentimentLexiconIndex() = default;
    SentimentLexiconIndex(SentimentLexiconIndex &&) = default;
    SentimentLexiconIndex &operator=(SentimentLexiconIndex &&) = default;
    SentimentLexiconIndex(const SentimentLexiconIndex &) = delete;
    SentimentLexiconIndex &operator=(const SentimentLexiconIndex &) = delete;

    // The index of a lexicon file's bytes (Windows-1252 lines). A line takes part only when its
    // second and third "|"-separated fields are both numbers; any other line adds nothing.
    static SentimentLexiconIndex FromBytes(std::string_view bytes);
    // The index held by image (see image()), used in place: image must outlive it. Nothing when
    // image is not such an image.
    static std::optional<SentimentLexiconIndex> FromImage(std::string_view image);
    // The index's flat image.
    std::vector<ImageBlock> image() const;

    // The sums for the trimmed title t and its tagged words: every line where a word with its
    // letter is a whole lemma ("#word#") counts once per word, every phrase lemma found in t
    // (equal to t, or followed or preceded by a space in t) counts once per occurrence in a line.
    SentimentSums sum(TextView t, const std::vector<TaggedWord> &words) const;

    // The sums of the lines where word with its letter is a whole lemma (no phrases), in file
    // order: what that one tagged word adds to a title's sums.
    SentimentSums wordSums(const TaggedWord &word) const;

    // The lines of the lemma lowerWord (whose HashText is hash), for every letter at once, so the
    // lookup can start before the word's letter is known.
    SentimentWordLines findWord(TextView lowerWord, std::uint64_t hash) const
    {
        const FlatSlot *slot = words_.find(lowerWord, hash);
        return SentimentWordLines(slot ? wordData_.data() + slot->value : nullptr);
    }
    void prefetchWord(std::uint64_t hash) const { words_.prefetch(hash); }
    // Adds the lines of the phrase lemmas found in t to lines (the words' lines, see
    // SentimentWordLines) and sums them all in file order; lines is reordered.
    SentimentSums sumLines(TextView t, std::vector<std::uint64_t> &lines) const;

    std::size_t lineCount() const { return std::size_t(counts_[0]); }
    // Lines that can count: a part-of-speech letter and two numbers.
    std::size_t validLineCount() const { return std::size_t(counts_[1]); }
    std::size_t memoryBytes() const;

private:
    bool load(std::string_view image);
    void collectPhraseLines(TextView t, std::vector<std::uint64_t> &lines) const;

    std::vector<ImageBlock> storage_; // empty when the image lies elsewhere
    std::span<const std::uint64_t> counts_ = NoLineCounts;
    std::span<const StoredScore> storedScores_; // positive, negative per score pair
    // Lemmas (the texts between two "#" of a line's term list) -> offset of their record in
    // wordData_: the ends of the four letters' lists, two to a word, then the lists.
    std::span<const FlatSlot> wordSlots_;
    std::span<const char16_t> wordPool_;
    std::span<const std::uint64_t> wordData_;
    FlatTextTable words_;
    // Phrase lemmas (trimmed, holding a space), each with its lines (once per occurrence in a
    // line), by group: their text up to the first space and one character more -> offset in
    // groupData_ of the group's record (its phrases with their texts and lines).
    std::span<const std::uint64_t> phraseLines_;
    std::span<const FlatSlot> groupSlots_;
    std::span<const char16_t> groupPool_;
    std::span<const char16_t> groupData_;
    FlatTextTable groups_;
    // Three bits of one word per group key, small enough to stay in cache: most positions of a
    // title start no phrase and are passed over without touching the tables.
    std::span<const std::uint64_t> groupFilter_;
    // The score pairs, in the arithmetic of this machine.
    std::vector<Extended> positive_, negative_;
};

} // namespace quillora
