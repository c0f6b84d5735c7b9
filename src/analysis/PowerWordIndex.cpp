#include "analysis/PowerWordIndex.h"

#include "common/Codecs.h"

#include <algorithm>
#include <bit>

namespace quillora {
namespace {

constexpr std::uint64_t kHashBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kHashPrime = 0x100000001b3ull;
// The table is kept at most half full.
constexpr std::size_t kSlotsPerKey = 2;

constexpr std::uint64_t Step(std::uint64_t hash, char16_t c)
{
    return (hash ^ c) * kHashPrime;
}

// The stored key of a run's hash; 0 marks an empty slot.
constexpr std::uint64_t Key(std::uint64_t hash)
{
    return hash == 0 ? 1 : hash;
}

constexpr std::uint64_t Spread(std::uint64_t key)
{
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return key;
}

// Per-thread marks of the entries already found in the current call: an entry is found once
// however many runs of the title equal it.
struct FoundMarks {
    std::vector<std::uint32_t> stamp;
    std::uint32_t call = 0;

    void Begin(std::size_t entries)
    {
        if (stamp.size() < entries)
            stamp.resize(entries, 0);
        if (++call == 0) {
            std::fill(stamp.begin(), stamp.end(), 0);
            call = 1;
        }
    }
    bool Marked(std::uint32_t entry) const { return stamp[entry] == call; }
    void Mark(std::uint32_t entry) { stamp[entry] = call; }
};

thread_local FoundMarks tFoundMarks;

} // namespace

PowerWordIndex::PowerWordIndex(std::string_view bytes)
{
    const Text decoded = DecodeWindows1252(bytes);
    const std::vector<TextView> lines = SplitLineViews(decoded);
    lineCount_ = lines.size();
    entryOfPosition_.assign(lineCount_, kNone);

    // Each line needs at most one key per word; the table is sized for all of them at once.
    std::size_t keys = 0;
    for (const TextView line : lines)
        keys += 1 + CountChar(line, u' ');
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, keys * kSlotsPerKey));
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;

    // Every run of whole words an entry begins with is hashed exactly as the title's runs are:
    // each word's characters, then the spaces that follow it. A text already listed keeps its
    // first line: later copies can never add to the found text.
    for (std::size_t pos = 0; pos < lines.size(); ++pos) {
        const TextView e = TrimView(lines[pos]);
        if (e.empty()) {
            if (!blankPosition_)
                blankPosition_ = std::uint32_t(pos);
            continue;
        }
        std::uint64_t hash = kHashBasis;
        std::size_t j = 0;
        for (;;) {
            while (j < e.size() && e[j] != u' ')
                hash = Step(hash, e[j++]);
            if (j == e.size())
                break;
            Insert(Key(hash)).prefix = true;
            while (j < e.size() && e[j] == u' ')
                hash = Step(hash, e[j++]);
        }
        Slot &slot = Insert(Key(hash));
        std::uint32_t idx = slot.entry;
        while (idx != kNone && entries_[idx].text != e)
            idx = entries_[idx].next;
        if (idx == kNone) {
            idx = std::uint32_t(entries_.size());
            entries_.push_back(Entry{Text(e), std::uint32_t(pos), slot.entry});
            slot.entry = idx;
        }
        entryOfPosition_[pos] = idx;
    }
}

PowerWordIndex::Slot &PowerWordIndex::Insert(std::uint64_t key)
{
    for (std::uint64_t i = Spread(key) & mask_;; i = (i + 1) & mask_) {
        Slot &slot = slots_[i];
        if (slot.key == key)
            return slot;
        if (slot.key == 0) {
            slot.key = key;
            return slot;
        }
    }
}

const PowerWordIndex::Slot *PowerWordIndex::Find(std::uint64_t key) const
{
    for (std::uint64_t i = Spread(key) & mask_;; i = (i + 1) & mask_) {
        const Slot &slot = slots_[i];
        if (slot.key == key)
            return &slot;
        if (slot.key == 0)
            return nullptr;
    }
}

void PowerWordIndex::FindMatches(TextView h, std::vector<std::uint32_t> &positions) const
{
    // The blank entry is found where h begins with a space or holds two spaces in a row.
    if (blankPosition_ && !h.empty() && (h[0] == u' ' || h.find(u"  ") != TextView::npos))
        positions.push_back(*blankPosition_);
    if (entries_.empty())
        return;

    FoundMarks &marks = tFoundMarks;
    marks.Begin(entries_.size());
    const std::size_t n = h.size();
    std::size_t i = 0;
    while (i < n) {
        if (h[i] == u' ') {
            ++i;
            continue;
        }
        // A trimmed entry neither begins nor ends with a space, so it can stand only from the start
        // of a word of h to the end of a word, with the same spaces between.
        std::uint64_t hash = kHashBasis;
        std::size_t j = i;
        for (;;) {
            while (j < n && h[j] != u' ')
                hash = Step(hash, h[j++]);
            if (j == n)
                break; // no space follows
            const Slot *slot = Find(Key(hash));
            if (slot == nullptr)
                break;
            for (std::uint32_t idx = slot->entry; idx != kNone; idx = entries_[idx].next) {
                const Entry &entry = entries_[idx];
                if (!marks.Marked(idx) && h.substr(i, j - i) == entry.text) {
                    marks.Mark(idx);
                    positions.push_back(entry.position);
                }
            }
            if (!slot->prefix)
                break;
            while (j < n && h[j] == u' ')
                hash = Step(hash, h[j++]);
            if (j == n)
                break;
        }
        while (i < n && h[i] != u' ')
            ++i;
    }
}

TextView PowerWordIndex::EntryAt(std::uint32_t position) const
{
    if (blankPosition_ && position == *blankPosition_)
        return {};
    return entries_[entryOfPosition_[position]].text;
}

} // namespace quillora
