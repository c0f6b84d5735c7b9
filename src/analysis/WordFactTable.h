#pragma once
// A flat, read-only table of the words of the letters a-z with a small packed value each (the word
// facts): open addressing over one array of 16-byte slots, each with the first eight letters of
// its word as bytes, and one array of the letters after the eighth, in UTF-16, each word's padded
// with 0 to a whole number of four-code chunks. A word is laid out by the hash the lexicons' flat
// tables take (MixTextHash of HashText), so that a title's words, hashed once for the lexicons,
// are looked up here without hashing again, and their slots can be loaded early beside the
// lexicons'. A slot's hash tag spares the comparison of the words it is not, and a word of up to
// eight letters is compared within its slot. Prepared at build time (tools/SyllableTableTool.cpp).

#include "analysis/TextHashTable.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// The letters a slot holds of its word.
inline constexpr std::size_t WordFactSlotLetters = 8;

// The first codes of the n codes at w, up to eight, one byte each from the low byte on, codes
// above U+00FF (which no word of the table holds) as 0xFF, the bytes past n 0. No code from
// readableEnd on is read.
inline std::uint64_t WordFactLetters(const char16_t *w, std::size_t n, const char16_t *readableEnd)
{
    const std::size_t taken = n < WordFactSlotLetters ? n : WordFactSlotLetters;
#if defined(__SSE2__)
    if (readableEnd - w >= std::ptrdiff_t(WordFactSlotLetters)) {
        const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(w));
        // Codes above 0x7FFF saturate to 0, which no letter of a word is either.
        const std::uint64_t bytes = std::uint64_t(_mm_cvtsi128_si64(_mm_packus_epi16(codes, codes)));
        return taken == WordFactSlotLetters ? bytes : bytes & ((std::uint64_t(1) << (8 * taken)) - 1);
    }
#else
    (void)readableEnd;
#endif
    std::uint64_t bytes = 0;
    for (std::size_t k = 0; k < taken; ++k)
        bytes |= std::uint64_t(w[k] > 0xFF ? 0xFF : w[k]) << (8 * k);
    return bytes;
}

struct WordFactTableView {
    // 1 << slotBits slots of two words each: the letters (WordFactLetters of the word), then the
    // key and value (0 for an empty slot).
    const std::uint64_t *slotTable = nullptr;
    unsigned slotBits = 0;
    const char16_t *words = nullptr; // the letters after the eighth of each word, padded to whole chunks

    // The value of the word of n codes at w, whose hash is hash, or 0 when the table does not hold
    // it (any word of other codes than a-z, or longer than WordFactLongestWord). No code from
    // readableEnd on is read.
    int find(const char16_t *w, std::size_t n, MixedHash hash, const char16_t *readableEnd) const
    {
        // The tag and the length, compared at once.
        const std::uint64_t key = (hash.value >> 32) << SlotTagShift | std::uint64_t(n) << SlotLengthShift;
        constexpr std::uint64_t kKeyBits = ~std::uint64_t(0) << SlotTagShift | SlotLengthMask << SlotLengthShift;
        if (n > SlotLengthMask)
            return 0;
        const std::uint64_t letters = WordFactLetters(w, n, readableEnd);
        const std::uint32_t m = mask();
        for (std::uint32_t i = std::uint32_t(hash.value) & m;; i = (i + 1) & m) {
            const std::uint64_t *slot = slotTable + 2 * i;
            const std::uint64_t meta = slot[1];
            if (meta == 0)
                return 0;
            if (((meta ^ key) & kKeyBits) == 0 && slot[0] == letters &&
                (n <= WordFactSlotLetters || SameCodes(words + ((meta >> SlotOffsetShift) & SlotOffsetMask),
                                                       w + WordFactSlotLetters, n - WordFactSlotLetters)))
                return int(meta & SlotValueMask);
        }
    }
    int find(TextView w) const
    {
        return find(w.data(), w.size(), MixedHash{MixTextHash(HashText(w))}, w.data() + w.size());
    }

    // Starts loading the home slots of count words whose hashes lie stride apart from hashes.
    void prefetchEach(const std::uint64_t *hashes, std::size_t count, std::size_t stride) const
    {
        const std::uint64_t *const table = slotTable;
        const std::uint32_t m = mask();
        for (const std::uint64_t *end = hashes + count * stride; hashes != end; hashes += stride)
            PrefetchLines<1>(table + 2 * (std::uint32_t(*hashes) & m));
    }
    // A slot's key and value: the high 32 bits of the word's hash (32 bits), the offset of its
    // letters after the eighth in the words (21 bits, in codes), its length (5 bits), its value (6).
    static constexpr unsigned SlotLengthShift = 6;
    static constexpr unsigned SlotOffsetShift = 11;
    static constexpr unsigned SlotTagShift = 32;
    static constexpr std::uint64_t SlotValueMask = (1u << SlotLengthShift) - 1;
    static constexpr std::uint64_t SlotLengthMask = (1u << (SlotOffsetShift - SlotLengthShift)) - 1;
    static constexpr std::uint64_t SlotOffsetMask = (std::uint64_t(1) << (SlotTagShift - SlotOffsetShift)) - 1;

private:
    std::uint32_t mask() const { return (1u << slotBits) - 1; }
    // Whether the n codes at held (padded to whole chunks) and w are the same: four codes at a
    // time, the last four ending at the word's end.
    static bool SameCodes(const char16_t *held, const char16_t *w, std::size_t n)
    {
        if (n <= 8)
            return SameShortCodes(held, w, n);
        const auto same = [held, w](std::size_t at) {
            std::uint64_t x, y;
            std::memcpy(&x, held + at, sizeof x);
            std::memcpy(&y, w + at, sizeof y);
            return x == y;
        };
        for (std::size_t at = 0; at + 4 < n; at += 4)
            if (!same(at))
                return false;
        return same(n - 4);
    }
};

struct WordFactTable {
    std::vector<std::uint64_t> slotTable;
    unsigned slotBits = 0;
    std::u16string words;

    WordFactTableView view() const { return {slotTable.data(), slotBits, words.data()}; }
};

// The table of entries (the first of a repeated word is kept), in slots at most half full; two
// words of slotTable per slot.
// Throws QuilloraError for an empty word, a word longer than WordFactLongestWord or of codes
// other than a-z, or a value outside 1..WordFactLargestValue.
WordFactTable BuildWordFactTable(const std::vector<std::pair<std::string, int>> &entries);

} // namespace quillora
