#pragma once
// A flat, read-only table of words and their syllables: open addressing over one array of packed
// slots and one string of the words' letters, so a look-up hashes the word once, reads a slot or
// two and compares the letters in place, without allocating. The carried table is prepared at
// build time (tools/SyllableTableTool.cpp); BuildSyllableTable makes the same layout at run time.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillora {

// The longest word and the most syllables a slot can hold.
inline constexpr std::size_t SyllableTableLongestWord = 31;
inline constexpr int SyllableTableMostSyllables = 63;

struct SyllableTableView {
    const std::uint32_t *slots = nullptr; // 1 << slotBits slots; 0 is an empty slot
    unsigned slotBits = 0;
    const char *words = nullptr; // the letters of every word, one after the other

    // The syllables of word, or 0 when the table does not hold it.
    int find(std::string_view word) const;
    // The same for a word whose SyllableTableHash is hash.
    int find(std::string_view word, std::uint32_t hash) const;
    // The same for a word of the letters a-z held in UTF-16 (hashed by its low bytes); inline,
    // since a title's words are looked up in several tables each.
    int find(std::u16string_view word, std::uint32_t hash) const
    {
        if (!slots || word.empty() || word.size() > SyllableTableLongestWord)
            return 0;
        const std::uint32_t mask = (1u << slotBits) - 1;
        for (std::uint32_t i = hash >> (32 - slotBits);; i = (i + 1) & mask) {
            const std::uint32_t slot = slots[i];
            if (slot == 0)
                return 0;
            if (((slot >> SlotLengthShift) & SlotLengthMask) != word.size())
                continue;
            const char *held = words + (slot >> SlotOffsetShift);
            std::size_t k = 0;
            while (k < word.size() && char16_t(std::uint8_t(held[k])) == word[k])
                ++k;
            if (k == word.size())
                return int(slot & SlotSyllablesMask);
        }
    }

    // A slot: the word's offset in the letters (21 bits), its length (5 bits), its syllables (6).
    static constexpr unsigned SlotLengthShift = 6;
    static constexpr unsigned SlotOffsetShift = 11;
    static constexpr std::uint32_t SlotSyllablesMask = (1u << SlotLengthShift) - 1;
    static constexpr std::uint32_t SlotLengthMask = (1u << (SlotOffsetShift - SlotLengthShift)) - 1;
};

// The hash the table is laid out by (the same at build and at run time): FNV-1a over the letters,
// then a multiplication that spreads its low bits into the high ones a slot is taken from. Its
// three steps, for callers that hash letters as they read them.
inline constexpr std::uint32_t SyllableTableHashStart = 2166136261u;
constexpr std::uint32_t SyllableTableHashStep(std::uint32_t h, char c)
{
    return (h ^ std::uint8_t(c)) * 16777619u;
}
constexpr std::uint32_t SyllableTableHashEnd(std::uint32_t h)
{
    return h * 0x9E3779B1u;
}
std::uint32_t SyllableTableHash(std::string_view word);

struct SyllableTable {
    std::vector<std::uint32_t> slots;
    unsigned slotBits = 0;
    std::string words;

    SyllableTableView view() const { return {slots.data(), slotBits, words.data()}; }
};

using SyllableEntries = std::vector<std::pair<std::string, int>>;

// The table of entries (the first of a repeated word is kept), in slots at most 40 % full.
// Throws QuilloraError for an empty word, a word longer than SyllableTableLongestWord or a count
// outside 1..SyllableTableMostSyllables.
SyllableTable BuildSyllableTable(const SyllableEntries &entries);

// The entries of a word list as data/syllables.txt holds it: lines "word count", lines starting
// with "#" and empty lines skipped. Throws QuilloraError naming the first malformed line.
SyllableEntries ParseSyllableList(std::string_view text);

} // namespace quillora
