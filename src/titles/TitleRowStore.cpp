/*
 * Packs each row's texts into one run of bytes inside large blocks and finds them again through
 * offsets in the row's entry. A write passes through encode, which fills scratch_, and then place,
 * which copies scratch_ into a block, so nothing may touch that buffer between the two. A changed
 * row is written anew and its old bytes count as garbage until compaction copies the live rows
 * into fresh blocks. Ids survive compaction, but views returned by bytes() do not.
 */
#include "titles/TitleRowStore.h"

#include "titles/CompactText.h"

#include <cstring>

namespace quillora {
namespace {

// Rows go into blocks of this size; a row larger than a quarter of it gets a block of its own,
// so at most a quarter of a block stays unused at its end.
constexpr std::size_t BlockBytes = std::size_t(4) << 20;
// The blocks are rewritten once garbage passes both the live bytes and this much.
constexpr std::size_t CompactAfterGarbage = std::size_t(64) << 20;

} // namespace

// ends[f] is the offset just past field f: fields of 0, 3 and 1 bytes give ends 0, 3 and 4. The
// offsets are 32-bit, so a row must encode to less than 4 GiB.
void TitleRowStore::encode(Entry &entry, const TitleRow &cells, TextView typedTitle)
{
    scratch_.clear();
    for (std::size_t f = 0; f < FieldCount; ++f) {
        AppendCompactText(scratch_, f < TitleColumnCount ? TextView(cells[f]) : typedTitle);
        entry.ends[f] = std::uint32_t(scratch_.size());
    }
}

const char *TitleRowStore::place()
{
    const std::size_t size = scratch_.size();
    // A row without text takes no bytes, and its null data makes compaction skip it.
    if (size == 0)
        return nullptr;
    char *at = nullptr;
    if (size <= blockRoom_) {
        at = blockAt_;
        blockAt_ += size;
        blockRoom_ -= size;
    } else if (size > BlockBytes / 4) {
        // blockAt_ and blockRoom_ stay untouched, so the shared block goes on filling after a
        // large row.
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        held_ += size;
        at = blocks_.back().get();
    } else {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(BlockBytes));
        held_ += BlockBytes;
        at = blocks_.back().get();
        blockAt_ = at + size;
        blockRoom_ = BlockBytes - size;
    }
    std::memcpy(at, scratch_.data(), size);
    return at;
}

TitleRowStore::Id TitleRowStore::add(const TitleRow &cells, TextView typedTitle)
{
    Entry entry;
    encode(entry, cells, typedTitle);
    entry.data = place();
    if (!free_.empty()) {
        const Id id = free_.back();
        free_.pop_back();
        entries_[id] = entry;
        return id;
    }
    entries_.push_back(entry);
    return Id(entries_.size() - 1);
}

void TitleRowStore::replace(Id id, const TitleRow &cells, TextView typedTitle)
{
    Entry entry;
    encode(entry, cells, typedTitle);
    entry.data = place();
    garbage_ += entries_[id].size();
    entries_[id] = entry;
    compactIfWasteful();
}

void TitleRowStore::setField(Id id, std::size_t field, TextView text)
{
    // cells() leaves out the typed title, so it is read separately; otherwise replace would lose
    // it.
    TitleRow cells = this->cells(id);
    Text typed = this->field(id, TypedTitleField);
    if (field < TitleColumnCount)
        cells[field] = Text(text);
    else
        typed = Text(text);
    replace(id, cells, typed);
}

void TitleRowStore::release(Id id)
{
    garbage_ += entries_[id].size();
    entries_[id] = Entry{};
    free_.push_back(id);
    compactIfWasteful();
}

void TitleRowStore::clear()
{
    *this = TitleRowStore();
}

TitleRowStore::Id TitleRowStore::absorb(TitleRowStore &&other)
{
    const Id first = Id(entries_.size());
    entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
    // With 10 slots already here, free id 2 of other becomes 12.
    for (const Id id : other.free_)
        free_.push_back(first + id);
    // Moving the owning pointers leaves the characters in place, so the data pointers copied above
    // stay valid.
    for (auto &block : other.blocks_)
        blocks_.push_back(std::move(block));
    held_ += other.held_;
    garbage_ += other.garbage_;
    other = TitleRowStore();
    return first;
}

std::string_view TitleRowStore::bytes(Id id, std::size_t field) const
{
    const Entry &e = entries_[id];
    const std::uint32_t begin = field == 0 ? 0 : e.ends[field - 1];
    return {e.data + begin, std::size_t(e.ends[field] - begin)};
}

Text TitleRowStore::field(Id id, std::size_t field) const
{
    return DecodeCompactText(bytes(id, field));
}

TitleRow TitleRowStore::cells(Id id) const
{
    TitleRow row;
    for (std::size_t c = 0; c < TitleColumnCount; ++c)
        AppendDecodedCompactText(row[c], bytes(id, c));
    return row;
}

void TitleRowStore::compactIfWasteful()
{
    // With 150 MiB held, 80 MiB of garbage outweighs the other 70 and compacts; with 200 MiB held
    // it does not.
    if (garbage_ <= CompactAfterGarbage || garbage_ <= held_ - garbage_)
        return;
    // The old blocks must outlive the loop, which still copies from them.
    std::vector<std::unique_ptr<char[]>> old = std::move(blocks_);
    blocks_.clear();
    blockAt_ = nullptr;
    blockRoom_ = 0;
    held_ = 0;
    garbage_ = 0;
    for (Entry &e : entries_) {
        if (!e.data)
            continue;
        scratch_.assign(e.data, e.size());
        e.data = place();
    }
}

} // namespace quillora
