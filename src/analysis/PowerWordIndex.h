#pragma once
// The power-word list as the scorer searches it: the distinct trimmed entries, each with the list
// position of its first line, found in a prepared title through a hash table of whole-word runs.

#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillora {

class PowerWordIndex {
public:
    // The index of the list whose file holds bytes, read as the scorer reads it: Windows-1252
    // lines split at CR LF, CR or LF, each trimmed.
    explicit PowerWordIndex(std::string_view bytes);

    // Appends to positions the list position of every entry found in the prepared title h (found
    // where h begins with the entry and a space, or holds a space, the entry and a space), once
    // for each distinct entry text, at its first line, in no particular order.
    void FindMatches(TextView h, std::vector<std::uint32_t> &positions) const;

    // The trimmed text of the line at a position returned by FindMatches.
    TextView EntryAt(std::uint32_t position) const;

    // Number of lines of the list.
    std::size_t LineCount() const { return lineCount_; }

private:
    struct Entry {
        Text text;
        std::uint32_t position = 0; // first line holding this text
        std::uint32_t next = kNone; // next entry whose text has the same hash
    };
    struct Slot {
        std::uint64_t key = 0;       // 0: empty
        std::uint32_t entry = kNone; // first entry with this full-text hash
        bool prefix = false;         // some longer entry begins with this run of words
    };
    static constexpr std::uint32_t kNone = UINT32_MAX;

    Slot &Insert(std::uint64_t key);
    const Slot *Find(std::uint64_t key) const;

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> entryOfPosition_; // position -> entry index, kNone for non-first lines
    std::vector<Slot> slots_;
    std::uint64_t mask_ = 0;
    std::optional<std::uint32_t> blankPosition_; // first line that is empty after trimming
    std::size_t lineCount_ = 0;
};

// The power score of title hd against an index already built, as GetPowerScore computes it.
long double GetPowerScoreWithIndex(TextView hd, Text &extra_data, const PowerWordIndex &index);

} // namespace quillora
