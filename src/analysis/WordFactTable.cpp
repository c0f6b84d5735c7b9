/*
 * Builds the open-addressed table that WordFactTableView::find reads, so the hash, the probe order
 * and the slot layout here must match that reader. Each entry is checked, skipped when its word is
 * already held, then put in the first free slot from its home slot on. Letters after the eighth go
 * into one shared string.
 */
#include "analysis/WordFactTable.h"

#include "common/QuilloraError.h"

namespace quillora {
namespace {

constexpr std::size_t kLargestOffset = WordFactTableView::SlotOffsetMask;

// The word in UTF-16, padded with 0 to whole chunks.
std::u16string Padded(std::string_view word)
{
    std::u16string wide(word.begin(), word.end());
    wide.resize((word.size() + 3) / 4 * 4, u'\0');
    return wide;
}

} // namespace

WordFactTable BuildWordFactTable(const std::vector<std::pair<std::string, int>> &entries)
{
    WordFactTable table;
    table.slotBits = 4;
    // Slots stay at most half full, so a probe for a word not held ends at an empty slot. Nine
    // entries ask for 18 slots, which raises slotBits from 4 to 5, or 32 slots.
    while ((std::size_t(1) << table.slotBits) < entries.size() * 2)
        ++table.slotBits;
    table.slotTable.assign(2 * (std::size_t(1) << table.slotBits), 0);
    const std::uint32_t mask = (1u << table.slotBits) - 1;
    for (const auto &[word, value] : entries) {
        bool letters = !word.empty() && word.size() <= WordFactLongestWord;
        for (const char c : word)
            letters = letters && c >= 'a' && c <= 'z';
        if (!letters)
            throw QuilloraError("A word of the word-fact table is empty, longer than " +
                                std::to_string(WordFactLongestWord) + " letters or not of the letters a-z: \"" + word +
                                "\"");
        if (value < 1 || value > WordFactLargestValue)
            throw QuilloraError("The value of \"" + word + "\" is out of range: " + std::to_string(value));
        const std::u16string wide(word.begin(), word.end());
        const MixedHash hash{MixTextHash(HashText(wide))};
        if (table.view().find(wide) != 0)
            continue;
        // The letters after the slot's.
        const std::u16string rest =
            word.size() > WordFactSlotLetters ? Padded(word.substr(WordFactSlotLetters)) : std::u16string();
        if (table.words.size() + rest.size() > kLargestOffset)
            throw QuilloraError("The word-fact table's words exceed " + std::to_string(kLargestOffset) + " codes");
        std::uint32_t i = std::uint32_t(hash.value) & mask;
        while (table.slotTable[2 * i + 1] != 0)
            i = (i + 1) & mask;
        table.slotTable[2 * i] = WordFactLetters(wide.data(), wide.size(), wide.data() + wide.size());
        // The value is at least 1, so this word is never 0, the mark of an empty slot. The offset
        // is taken before the letters are appended: an 11-letter word records where its last three
        // letters, padded to four codes, will start.
        table.slotTable[2 * i + 1] = (hash.value >> 32) << WordFactTableView::SlotTagShift |
                                     std::uint64_t(table.words.size()) << WordFactTableView::SlotOffsetShift |
                                     std::uint64_t(word.size()) << WordFactTableView::SlotLengthShift |
                                     std::uint64_t(value);
        table.words += rest;
    }
    return table;
}

} // namespace quillora
