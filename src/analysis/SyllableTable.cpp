/*
 * Builds and searches the hash table that maps a word to its syllable count, and parses the list
 * it can be built from. ParseSyllableList yields the entries, BuildSyllableTable packs each new
 * word into a slot and a shared string of letters, and the look-ups follow the same hash and the
 * same wrap-around steps. Placement and search must therefore change together, and a table laid
 * out beforehand must be made again when the hash changes.
 */
#include "analysis/SyllableTable.h"

#include "common/QuilloraError.h"

namespace quillora {
namespace {

constexpr unsigned kLengthShift = SyllableTableView::SlotLengthShift;
constexpr unsigned kOffsetShift = SyllableTableView::SlotOffsetShift;
constexpr std::uint32_t kSyllablesMask = SyllableTableView::SlotSyllablesMask;
constexpr std::uint32_t kLengthMask = SyllableTableView::SlotLengthMask;
// Offsets get the 21 bits above the length and the syllables, so the largest is 2097151.
constexpr std::size_t kLargestOffset = (std::size_t(1) << (32 - kOffsetShift)) - 1;

// True when the letters at held are word's; words are short, so a plain loop beats a call.
template <typename Char> bool SameLetters(const char *held, std::basic_string_view<Char> word)
{
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Char(std::uint8_t(held[i])) != word[i])
            return false;
    return true;
}

// The syllables of word in the table, or 0.
template <typename Char> int FindIn(const SyllableTableView &t, std::basic_string_view<Char> word, std::uint32_t hash)
{
    if (!t.slots || word.empty() || word.size() > SyllableTableLongestWord)
        return 0;
    // slotBits has to be from 1 to 31 here, as shifting 32 bits by 32 is undefined.
    const std::uint32_t mask = (1u << t.slotBits) - 1;
    std::uint32_t i = hash >> (32 - t.slotBits);
    // A search for a word not held ends at an empty slot, so the table must never be full.
    for (;;) {
        const std::uint32_t slot = t.slots[i];
        if (slot == 0)
            return 0;
        if (((slot >> kLengthShift) & kLengthMask) == word.size() &&
            SameLetters(t.words + (slot >> kOffsetShift), word))
            return int(slot & kSyllablesMask);
        i = (i + 1) & mask;
    }
}

} // namespace

std::uint32_t SyllableTableHash(std::string_view word)
{
    std::uint32_t h = SyllableTableHashStart;
    for (char c : word)
        h = SyllableTableHashStep(h, c);
    return SyllableTableHashEnd(h);
}

int SyllableTableView::find(std::string_view word) const
{
    if (!slots || word.empty() || word.size() > SyllableTableLongestWord)
        return 0;
    return find(word, SyllableTableHash(word));
}

int SyllableTableView::find(std::string_view word, std::uint32_t hash) const
{
    return FindIn(*this, word, hash);
}

SyllableTable BuildSyllableTable(const SyllableEntries &entries)
{
    SyllableTable table;
    table.slotBits = 4;
    // 100 entries need 250 slots, so slotBits stops at 8, which gives 256. Starting at 4 leaves
    // empty slots to end a search even without entries.
    while ((std::size_t(1) << table.slotBits) * 2 < entries.size() * 5)
        ++table.slotBits;
    table.slots.assign(std::size_t(1) << table.slotBits, 0);
    const std::uint32_t mask = (1u << table.slotBits) - 1;
    for (const auto &[word, syllables] : entries) {
        if (word.empty() || word.size() > SyllableTableLongestWord)
            throw QuilloraError("A word of the syllable table is empty or longer than " +
                                std::to_string(SyllableTableLongestWord) + " letters: \"" + word + "\"");
        if (syllables < 1 || syllables > SyllableTableMostSyllables)
            throw QuilloraError("The syllables of \"" + word + "\" are out of range: " + std::to_string(syllables));
        // The view is taken anew for each word, because appending to words may move its letters.
        if (table.view().find(word) != 0)
            continue;
        if (table.words.size() + word.size() > kLargestOffset)
            throw QuilloraError("The syllable table's words exceed " + std::to_string(kLargestOffset) + " letters");
        std::uint32_t i = SyllableTableHash(word) >> (32 - table.slotBits);
        while (table.slots[i] != 0)
            i = (i + 1) & mask;
        // The offset is the length of words before this word is added, so the slot is written
        // ahead of the append. A first word "cat" with 1 syllable gives 3 << 6 | 1, which is 193.
        // As a count is at least 1, a filled slot is never 0.
        table.slots[i] = std::uint32_t(table.words.size()) << kOffsetShift |
                         std::uint32_t(word.size()) << kLengthShift | std::uint32_t(syllables);
        table.words += word;
    }
    return table;
}

SyllableEntries ParseSyllableList(std::string_view text)
{
    SyllableEntries entries;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Skipped lines are counted too, so an error gives the line's place in the whole text.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t space = line.find(' ');
        bool ok = space != std::string_view::npos && space > 0 && space + 1 < line.size();
        int count = 0;
        if (ok) {
            for (char c : line.substr(0, space))
                ok = ok && c >= 'a' && c <= 'z';
            for (char c : line.substr(space + 1)) {
                // The limit is tested before each digit is added, so 99 passes and is left for
                // BuildSyllableTable to refuse, while 1000 fails here.
                ok = ok && c >= '0' && c <= '9' && count <= SyllableTableMostSyllables;
                count = count * 10 + (c - '0');
            }
        }
        if (!ok)
            throw QuilloraError("Line " + std::to_string(lineNumber) +
                                " of the syllable list is not \"word count\": " + std::string(line.substr(0, 80)));
        entries.emplace_back(std::string(line.substr(0, space)), count);
    }
    return entries;
}

} // namespace quillora
