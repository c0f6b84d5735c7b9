#pragma once
// The part-of-speech lexicon as an index: word -> what the tagger needs of its first entry,
// kept in the word's slot so that a lookup touches one slot.

#include "analysis/FlatImage.h"
#include "analysis/TextHashTable.h"
#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillora {

// The tags the tagging rules name; Other for any other text (the empty tag too).
enum class PosTag : std::uint8_t { NN, NNS, DT, VB, VBD, VBP, VBN, VBZ, VBG, JJ, RB, Other };

PosTag ClassifyTag(TextView tag);
// The lexicon letter of a tag: "n" when it holds "NN", "v" when it starts with "V", "a" when it
// holds "JJ", "r" when it holds "RB", otherwise "n".
char16_t LetterOfTag(TextView tag);

struct PosEntry {
    PosTag firstTag = PosTag::Other;
    bool firstStartsWithN = false; // the first tag's first letter is "N"
    char16_t firstLetter = u'n';   // LetterOfTag of the first tag
    bool tagsHoldVBN = false;      // the whole text after the word holds "VBN"
    bool tagsHoldVBZ = false;      // ... or "VBZ"

    // The entry of a word's tag text (everything after the word's first space).
    static PosEntry Of(TextView tags);
    std::uint16_t packed() const;
    static PosEntry Unpacked(std::uint16_t bits)
    {
        constexpr char16_t letters[4] = {u'n', u'v', u'a', u'r'};
        PosEntry e;
        e.firstTag = PosTag(bits & 0xFu);
        e.firstStartsWithN = (bits & 0x10u) != 0;
        e.firstLetter = letters[(bits >> 5) & 3u];
        e.tagsHoldVBN = (bits & 0x80u) != 0;
        e.tagsHoldVBZ = (bits & 0x100u) != 0;
        return e;
    }
    friend bool operator==(const PosEntry &, const PosEntry &) = default;
};

inline constexpr std::uint64_t NoLineCounts[2] = {0, 0};

class PosLexiconIndex {
public:
    PosLexiconIndex() = default;
    PosLexiconIndex(PosLexiconIndex &&) = default;
    PosLexiconIndex &operator=(PosLexiconIndex &&) = default;
    PosLexiconIndex(const PosLexiconIndex &) = delete;
    PosLexiconIndex &operator=(const PosLexiconIndex &) = delete;

    // The index of a lexicon file's bytes: a UTF-8 or UTF-16 byte-order mark selects that encoding,
    // otherwise Windows-1252. Each line is trimmed; its word is the text before its first space
    // (the whole line when it has none), trimmed; the first line of a word wins.
    static PosLexiconIndex FromBytes(std::string_view bytes);
    // The index held by image (see image()), used in place: image must outlive it. Nothing when
    // image is not such an image.
    static std::optional<PosLexiconIndex> FromImage(std::string_view image);
    // The index's flat image.
    std::vector<ImageBlock> image() const;
    // True when the index uses an image it does not hold (a prepared one).
    bool isPrepared() const { return storage_.empty(); }

    // The first entry of word (letter case counts), or nothing when the lexicon lacks it.
    std::optional<PosEntry> find(TextView word) const { return find(word, HashText(word)); }
    // The same for a word whose HashText is hash.
    std::optional<PosEntry> find(TextView word, std::uint64_t hash) const
    {
        return find(word, MixedHash{MixTextHash(hash)});
    }
    // The same for the mixed hash of word.
    std::optional<PosEntry> find(TextView word, MixedHash mixed) const
    {
        const FlatSlot *slot = words_.find(word, mixed);
        if (!slot)
            return std::nullopt;
        return PosEntry::Unpacked(slot->small);
    }
    // Starts loading the slot the lookup of a word with this hash touches first.
    void prefetch(std::uint64_t hash) const { words_.prefetch(hash); }
    void prefetch(MixedHash mixed) const { words_.prefetch(mixed); }
    // Then the text of a long word (longer than FlatSlot::InlineChars).
    void prefetchWordText(std::uint64_t hash) const { words_.prefetchKeyText(hash); }
    void prefetchWordText(MixedHash mixed) const { words_.prefetchKeyText(mixed); }
    std::size_t memoryBytes() const;

    // The file's lines, and those that can tag a word (a word and a first tag of printable ASCII).
    std::size_t lineCount() const { return std::size_t(counts_[0]); }
    std::size_t validLineCount() const { return std::size_t(counts_[1]); }

private:
    bool load(std::string_view image);

    std::vector<ImageBlock> storage_; // empty when the image lies elsewhere
    std::span<const std::uint64_t> counts_ = NoLineCounts;
    std::span<const FlatSlot> slots_;
    std::span<const char16_t> pool_;
    FlatTextTable<> words_;
};

} // namespace quillora
