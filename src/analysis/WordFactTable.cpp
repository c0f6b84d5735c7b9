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

std::uint64_t WordFactHash(std::string_view word)
{
    const std::u16string wide = Padded(word);
    std::uint64_t h = WordFactHashStart;
    for (std::size_t k = 0; 4 * k < word.size(); ++k)
        h = WordFactHashStep(h, WordFactChunk(wide.data() + 4 * k, 4));
    return WordFactHashEnd(h, word.size());
}

WordFactTable BuildWordFactTable(const std::vector<std::pair<std::string, int>> &entries)
{
    WordFactTable table;
    table.slotBits = 4;
    while ((std::size_t(1) << table.slotBits) < entries.size() * 2)
        ++table.slotBits;
    table.slots.assign(std::size_t(1) << table.slotBits, 0);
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
        const std::u16string padded = Padded(word);
        if (table.view().find(padded.data(), word.size()) != 0)
            continue;
        if (table.words.size() + padded.size() > kLargestOffset)
            throw QuilloraError("The word-fact table's words exceed " + std::to_string(kLargestOffset) + " codes");
        const std::uint64_t hash = WordFactHash(word);
        std::uint32_t i = std::uint32_t(hash >> (64 - table.slotBits));
        while (table.slots[i] != 0)
            i = (i + 1) & mask;
        table.slots[i] = std::uint64_t(std::uint32_t(hash)) << WordFactTableView::SlotTagShift |
                         std::uint64_t(table.words.size()) << WordFactTableView::SlotOffsetShift |
                         std::uint64_t(word.size()) << WordFactTableView::SlotLengthShift | std::uint64_t(value);
        table.words += padded;
    }
    return table;
}

} // namespace quillora
