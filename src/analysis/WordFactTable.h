#pragma once
// A flat, read-only table of the words of the letters a-z with a small packed value each (the word
// facts): open addressing over one array of 64-bit slots and one array of the words in UTF-16,
// each padded with 0 to a whole number of four-code chunks. A word of a title is looked up in
// place in its lower-cased buffer, hashed and compared four codes at a time, and a slot's hash
// tag spares the comparison of the words it is not. Prepared at build time
// (tools/SyllableTableTool.cpp).

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillora {

// The longest word a slot holds, and the most a value can be.
inline constexpr std::size_t WordFactLongestWord = 31;
inline constexpr int WordFactLargestValue = 63;

// Four UTF-16 codes from p as one 64-bit chunk, as they lie in memory; those from the
// (count+1)th on cleared (count is 1 to 4). p must have four codes readable.
inline std::uint64_t WordFactChunk(const char16_t *p, std::size_t count)
{
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, p, sizeof chunk);
    if (count >= 4)
        return chunk;
    const std::uint64_t low = (std::uint64_t(1) << (16 * count)) - 1;
    // The codes kept are the first ones in memory: the low bits, or on a big-endian machine the
    // high ones.
    return chunk & (std::endian::native == std::endian::little ? low : ~(~std::uint64_t(0) >> (16 * count)));
}

// The hash a word is laid out by, from its chunks in order and its length.
inline constexpr std::uint64_t WordFactHashStart = 0x243F6A8885A308D3ull;
constexpr std::uint64_t WordFactHashStep(std::uint64_t h, std::uint64_t chunk)
{
    return (h ^ chunk) * 0x9E3779B97F4A7C15ull;
}
constexpr std::uint64_t WordFactHashEnd(std::uint64_t h, std::size_t length)
{
    h = (h ^ length) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

struct WordFactTableView {
    const std::uint64_t *slots = nullptr; // 1 << slotBits slots; 0 is an empty slot
    unsigned slotBits = 0;
    const char16_t *words = nullptr; // every word padded to whole chunks

    // The value of the word of n codes at w, or 0 when the table does not hold it (any word of
    // other codes than a-z, or longer than WordFactLongestWord). Three codes after the word must
    // be readable.
    int find(const char16_t *w, std::size_t n) const
    {
        if (n == 0 || n > WordFactLongestWord)
            return 0;
        // Most words fill one or two chunks, held in registers.
        if (n <= 8) {
            const std::uint64_t first = WordFactChunk(w, n);
            const std::uint64_t second = n > 4 ? WordFactChunk(w + 4, n - 4) : 0;
            std::uint64_t h = WordFactHashStep(WordFactHashStart, first);
            if (n > 4)
                h = WordFactHashStep(h, second);
            h = WordFactHashEnd(h, n);
            return probe(h, n, [first, second, n](const char16_t *held) {
                std::uint64_t a, b = 0;
                std::memcpy(&a, held, sizeof a);
                if (n > 4)
                    std::memcpy(&b, held + 4, sizeof b);
                return a == first && b == second;
            });
        }
        constexpr std::size_t kMostChunks = (WordFactLongestWord + 3) / 4;
        std::uint64_t chunks[kMostChunks];
        const std::size_t count = (n + 3) / 4;
        std::uint64_t h = WordFactHashStart;
        for (std::size_t k = 0; k + 1 < count; ++k) {
            chunks[k] = WordFactChunk(w + 4 * k, 4);
            h = WordFactHashStep(h, chunks[k]);
        }
        chunks[count - 1] = WordFactChunk(w + 4 * (count - 1), n - 4 * (count - 1));
        h = WordFactHashEnd(WordFactHashStep(h, chunks[count - 1]), n);
        return probe(h, n, [&chunks, count](const char16_t *held) {
            for (std::size_t k = 0; k < count; ++k) {
                std::uint64_t chunk;
                std::memcpy(&chunk, held + 4 * k, sizeof chunk);
                if (chunk != chunks[k])
                    return false;
            }
            return true;
        });
    }

    // The value of the first slot from hash h on whose tag and length match and whose word same
    // takes; 0 at the first empty slot.
    template <typename Same> int probe(std::uint64_t h, std::size_t n, const Same &same) const
    {
        const std::uint32_t tag = std::uint32_t(h);
        const std::uint32_t mask = (1u << slotBits) - 1;
        for (std::uint32_t i = std::uint32_t(h >> (64 - slotBits));; i = (i + 1) & mask) {
            const std::uint64_t slot = slots[i];
            if (slot == 0)
                return 0;
            if (std::uint32_t(slot >> SlotTagShift) == tag && ((slot >> SlotLengthShift) & SlotLengthMask) == n &&
                same(words + ((slot >> SlotOffsetShift) & SlotOffsetMask)))
                return int(slot & SlotValueMask);
        }
    }

    // A slot: the low 32 bits of the word's hash (32 bits), its offset in the words (21 bits,
    // in codes), its length (5 bits), its value (6).
    static constexpr unsigned SlotLengthShift = 6;
    static constexpr unsigned SlotOffsetShift = 11;
    static constexpr unsigned SlotTagShift = 32;
    static constexpr std::uint64_t SlotValueMask = (1u << SlotLengthShift) - 1;
    static constexpr std::uint64_t SlotLengthMask = (1u << (SlotOffsetShift - SlotLengthShift)) - 1;
    static constexpr std::uint64_t SlotOffsetMask = (std::uint64_t(1) << (SlotTagShift - SlotOffsetShift)) - 1;
};

// The hash of a word of the letters a-z, as find computes it.
std::uint64_t WordFactHash(std::string_view word);

struct WordFactTable {
    std::vector<std::uint64_t> slots;
    unsigned slotBits = 0;
    std::u16string words;

    WordFactTableView view() const { return {slots.data(), slotBits, words.data()}; }
};

// The table of entries (the first of a repeated word is kept), in slots at most half full.
// Throws QuilloraError for an empty word, a word longer than WordFactLongestWord or of codes
// other than a-z, or a value outside 1..WordFactLargestValue.
WordFactTable BuildWordFactTable(const std::vector<std::pair<std::string, int>> &entries);

} // namespace quillora
