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

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quillora {

// A score field read as the conversion of text to a floating-point number does it: blanks
// around it, optional sign, digits with an optional "." (at least one digit), optional exponent
// "e"/"E" with optional sign and digits. Nothing for any other text ("nan", "inf") and for a
// value that is not a finite number: one out of the extended format's range, or too large for the
// double format ("9e999"). A line with such a score is not a valid line.
std::optional<Extended> ParseScoreField(TextView field);

struct SentimentSums {
    Extended positive = 0;
    Extended negative = 0;
};

// A lemma's slot: its key, the offset of its record (the ends of its four letters' lists, two to
// a word, then the lists) in value, and per letter ("n", "v", "a", "r") the two sums of the
// list's lines in units of 2^-16 in words (positive n, v, a, r, then negative), each NotWhole
// when a score of the list is no whole number of units below 2^16 in size or the sum does not fit.
using SentimentSlot = FlatSlotWide<8>;

// A lemma's lines in the index: per letter the lines where it is a whole lemma, in file order,
// each as its line number (high half) and its score pair's id (low half), and their sums in
// units when they are whole.
class SentimentWordLines {
public:
    static constexpr std::int64_t NotWhole = INT64_MIN;
    static constexpr std::int32_t NotWholeWord = INT32_MIN;
    static constexpr std::size_t HeaderWords = 2; // the lists' ends

    SentimentWordLines() = default;
    SentimentWordLines(const SentimentSlot *slot, const std::uint64_t *data) : slot_(slot), data_(data) {}
    explicit operator bool() const { return slot_ != nullptr; }
    // 0 to 3 for "n", "v", "a", "r"; 4 for any other letter, which has no lines.
    static unsigned LetterIndex(char16_t letter)
    {
        return letter == u'n' ? 0 : letter == u'v' ? 1 : letter == u'a' ? 2 : letter == u'r' ? 3 : 4;
    }
    std::span<const std::uint64_t> of(unsigned k) const
    {
        if (k >= 4)
            return {};
        const std::uint64_t *record = data_ + slot_->value;
        const std::uint32_t begin = k == 0 ? 0 : end(record, k - 1);
        return {record + HeaderWords + begin, record + HeaderWords + end(record, k)};
    }
    std::int64_t positiveUnits(unsigned k) const { return k >= 4 ? 0 : Units(slot_->words[k]); }
    std::int64_t negativeUnits(unsigned k) const { return k >= 4 ? 0 : Units(slot_->words[4 + k]); }

private:
    static std::int64_t Units(std::int32_t w) { return w == NotWholeWord ? NotWhole : w; }
    static std::uint32_t end(const std::uint64_t *record, unsigned k)
    {
        return std::uint32_t(record[k / 2] >> (32 * (k % 2)));
    }
    const SentimentSlot *slot_ = nullptr;
    const std::uint64_t *data_ = nullptr;
};

// The lines of a title gathered word by word and phrase by phrase. While every list is whole
// (its scores whole numbers of 2^-16 below 2^16 in size, the sum of their sizes below 2^31
// units), every partial sum in any order is a whole number of units below 2^63 in size, exact in
// the 64-bit significand, so the sums equal those of file order bit for bit: they are kept as
// units. Otherwise the lists are read and summed in file order.
struct SentimentLineGather {
    std::vector<std::pair<SentimentWordLines, unsigned>> words; // found words with their letter
    std::vector<std::span<const std::uint64_t>> phrases;
    std::int64_t positiveUnits = 0;
    std::int64_t negativeUnits = 0;
    bool whole = true;

    // Scratch of the phrase search, which clear() leaves alone: the group keys the filter let
    // through (their group slots started), for the title searched, until the search ends.
    struct PhraseCandidate {
        std::size_t begin, end;
        MixedHash mixed;
        const FlatSlot *group;
    };
    struct FoundPhrase {
        std::uint32_t id;
        const char16_t *record;
    };
    std::vector<PhraseCandidate> candidates;
    std::vector<FoundPhrase> foundPhrases;
    TextView searched;                  // the title the candidates are of
    const void *searchedWith = nullptr; // the index that picked them; none when there are none

    void clear()
    {
        words.clear();
        phrases.clear();
        positiveUnits = negativeUnits = 0;
        whole = true;
    }
    void add(const SentimentWordLines &word, char16_t letter)
    {
        const unsigned k = SentimentWordLines::LetterIndex(letter);
        if (k >= 4)
            return;
        words.emplace_back(word, k);
        addUnits(word.positiveUnits(k), word.negativeUnits(k));
    }
    void addPhrase(std::span<const std::uint64_t> lines, std::int64_t positive, std::int64_t negative)
    {
        phrases.push_back(lines);
        addUnits(positive, negative);
    }

private:
    void addUnits(std::int64_t positive, std::int64_t negative)
    {
        if (positive == SentimentWordLines::NotWhole || negative == SentimentWordLines::NotWhole)
            whole = false;
        else {
            positiveUnits += positive;
            negativeUnits += negative;
        }
    }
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
    // True when the index uses an image it does not hold (a prepared one).
    bool isPrepared() const { return storage_.empty(); }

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
        return findWord(lowerWord, MixedHash{MixTextHash(hash)});
    }
    // The same for the mixed hash of lowerWord.
    SentimentWordLines findWord(TextView lowerWord, MixedHash mixed) const
    {
        const SentimentSlot *slot = words_.find(lowerWord, mixed);
        return slot ? SentimentWordLines(slot, wordData_.data()) : SentimentWordLines();
    }
    void prefetchWord(std::uint64_t hash) const { words_.prefetch(hash); }
    void prefetchWord(MixedHash mixed) const { words_.prefetch(mixed); }
    // Then the text of a long word (longer than FlatSlot::InlineChars).
    void prefetchWordText(std::uint64_t hash) const { words_.prefetchKeyText(hash); }
    void prefetchWordText(MixedHash mixed) const { words_.prefetchKeyText(mixed); }
    // Adds the lines of the phrase lemmas found in t to the words' lines and gives their sums,
    // as adding them in file order gives them.
    SentimentSums sumLines(TextView t, SentimentLineGather &gather) const;
    // Starts the phrase search of sumLines(t, gather) ahead of it: the phrase groups t may hold
    // are picked and their slots started, so that they have arrived when it runs. Optional.
    void startPhraseSearch(TextView t, SentimentLineGather &gather) const;

    std::size_t lineCount() const { return std::size_t(counts_[0]); }
    // Lines that can count: a part-of-speech letter and two numbers.
    std::size_t validLineCount() const { return std::size_t(counts_[1]); }
    std::size_t memoryBytes() const;

private:
    bool load(std::string_view image);
    void collectPhraseLines(TextView t, SentimentLineGather &gather) const;
    SentimentSums sumOf(const SentimentLineGather &gather) const;

    std::vector<ImageBlock> storage_; // empty when the image lies elsewhere
    std::span<const std::uint64_t> counts_ = NoLineCounts;
    std::span<const StoredScore> storedScores_; // positive, negative per score pair
    // Lemmas (the texts between two "#" of a line's term list) -> offset of their record in
    // wordData_: the ends of the four letters' lists, two to a word, then the lists.
    std::span<const SentimentSlot> wordSlots_;
    std::span<const char16_t> wordPool_;
    std::span<const std::uint64_t> wordData_;
    FlatTextTable<SentimentSlot> words_;
    // Phrase lemmas (trimmed, holding a space), each with its lines (once per occurrence in a
    // line), by group: their text up to the first space and one character more -> offset in
    // groupData_ of the group's record (its phrases with their texts and lines).
    std::span<const std::uint64_t> phraseLines_;
    std::span<const FlatSlot> groupSlots_;
    std::span<const char16_t> groupPool_;
    std::span<const char16_t> groupData_;
    FlatTextTable<> groups_;
    // Bits of one word per group key and per text a key ends with (see FilterOf): most words of a
    // title end no phrase's first word and are passed over without touching the tables.
    std::span<const std::uint64_t> phraseFilter_;
    // The score pairs, in the arithmetic of this machine.
    std::vector<Extended> positive_, negative_;
};

} // namespace quillora
