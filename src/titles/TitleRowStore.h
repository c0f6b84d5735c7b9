#pragma once
// The rows of the titles table held compactly: each row's nine cells and the title as the user
// gave it (letter case kept) as UTF-8 bytes (CompactText) in large blocks, with one small entry
// per row. A row keeps its id for as long as it lives; ids of removed rows are given out again.
// Texts are read back as UTF-16 on demand.

#include "titles/TitleTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

class TitleRowStore {
public:
    using Id = std::uint32_t;
    // The nine cells, then the typed title.
    static constexpr std::size_t FieldCount = TitleColumnCount + 1;
    static constexpr std::size_t TypedTitleField = TitleColumnCount;

    TitleRowStore() = default;
    TitleRowStore(TitleRowStore &&) noexcept = default;
    TitleRowStore &operator=(TitleRowStore &&) noexcept = default;
    TitleRowStore(const TitleRowStore &) = delete;
    TitleRowStore &operator=(const TitleRowStore &) = delete;

    // Ids from 0 to slotCount() - 1 have been given out; some may be free.
    std::size_t slotCount() const { return entries_.size(); }
    std::size_t liveCount() const { return entries_.size() - free_.size(); }

    // Stores a new row and returns its id.
    Id add(const TitleRow &cells, TextView typedTitle = {});
    // Replaces every field of row id.
    void replace(Id id, const TitleRow &cells, TextView typedTitle);
    // Replaces one field of row id.
    void setField(Id id, std::size_t field, TextView text);
    // Gives the id back; its bytes become garbage until the blocks are compacted.
    void release(Id id);
    // Forgets every row.
    void clear();
    // Moves every row of other into this store; returns the id the first slot of other got (the
    // slots of other keep their order, so other's id i becomes the result + i).
    Id absorb(TitleRowStore &&other);

    std::string_view bytes(Id id, std::size_t field) const;
    Text field(Id id, std::size_t field) const;
    TitleRow cells(Id id) const;

    // The bytes held in blocks, garbage included, and the garbage alone.
    std::size_t heldBytes() const { return held_; }
    std::size_t garbageBytes() const { return garbage_; }

private:
    struct Entry {
        const char *data = nullptr;
        std::array<std::uint32_t, FieldCount> ends{};
        std::size_t size() const { return ends.back(); }
    };

    // Encodes the fields into scratch_ and sets the ends of entry.
    void encode(Entry &entry, const TitleRow &cells, TextView typedTitle);
    // Copies scratch_ into the blocks and returns where it went.
    const char *place();
    void compactIfWasteful();

    std::vector<Entry> entries_;
    std::vector<Id> free_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char *blockAt_ = nullptr;
    std::size_t blockRoom_ = 0;
    std::size_t held_ = 0;
    std::size_t garbage_ = 0;
    std::string scratch_;
};

} // namespace quillora
