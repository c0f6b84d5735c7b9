#pragma once
// Open-addressing sets of texts: one that gives each text a dense id in insertion order while an
// index is built, one over flat arrays that an index is read with; and a polynomial hash that
// can also be rolled over the prefixes of a longer text.

#include "common/Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillora {

inline constexpr std::uint64_t TextHashBase = 0x9E3779B97F4A7C15ULL; // odd, so powers never vanish

// The hash of h followed by c.
constexpr std::uint64_t HashStep(std::uint64_t h, char16_t c)
{
    return h * TextHashBase + std::uint64_t(c) + 1;
}

// Whether the n codes at a and b are the same, for n up to 12: a few fixed-width loads instead
// of a call to compare memory. Every load stays within the n codes; GCC cannot tell on the paths
// a constant n rules out, and warns there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
inline bool SameShortCodes(const char16_t *a, const char16_t *b, std::size_t n)
{
    const auto same = [&](std::size_t at, auto width) {
        decltype(width) x, y;
        std::memcpy(&x, a + at, sizeof x);
        std::memcpy(&y, b + at, sizeof y);
        return x == y;
    };
    if (n >= 4) // [0, 4), [4, 8) when n > 8, and [n - 4, n) cover every code
        return same(0, std::uint64_t()) && (n <= 8 || same(4, std::uint64_t())) && same(n - 4, std::uint64_t());
    if (n >= 2)
        return same(0, std::uint32_t()) && same(n - 2, std::uint32_t());
    return n == 0 || a[0] == b[0];
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Starts loading the cache line holding p and the count - 1 lines after it, with the offsets in
// the instructions. An instruction of its own: the compiler drops a __builtin_prefetch whose
// address comes from a load or stands under a condition, as it deems the hint unused. A prefetch
// never faults, so lines past the end of an array do no harm.
template <int count> inline void PrefetchLines(const void *p)
{
    static_assert(count >= 1 && count <= 3);
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm volatile("prefetcht0 (%0)" : : "r"(p));
    if constexpr (count >= 2)
        asm volatile("prefetcht0 64(%0)" : : "r"(p));
    if constexpr (count >= 3)
        asm volatile("prefetcht0 128(%0)" : : "r"(p));
#elif defined(__GNUC__) && defined(__aarch64__)
    asm volatile("prfm pldl1keep, [%0]" : : "r"(p));
    if constexpr (count >= 2)
        asm volatile("prfm pldl1keep, [%0, #64]" : : "r"(p));
    if constexpr (count >= 3)
        asm volatile("prfm pldl1keep, [%0, #128]" : : "r"(p));
#else
    __builtin_prefetch(p);
#endif
}

// Starts loading the cache line holding p.
inline void PrefetchLine(const void *p)
{
    PrefetchLines<1>(p);
}

// The mixing of a text hash that picks a slot (low half) and its tag (high half).
constexpr std::uint64_t MixTextHash(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

// A text hash after MixTextHash, as the flat tables take it.
struct MixedHash {
    std::uint64_t value;
};

// The polynomial hash of s, continuing from h (0 for a fresh text).
inline std::uint64_t HashText(TextView s, std::uint64_t h = 0)
{
    for (char16_t c : s)
        h = HashStep(h, c);
    return h;
}

// Prefix hashes of a text, so that the hash of any of its sub-strings costs two multiplications.
class RollingHash {
public:
    // Prepares the prefixes of s; the object refers to no storage of s afterwards.
    void reset(TextView s);
    // The hash of s.substr(begin, end - begin), equal to HashText of that sub-string.
    std::uint64_t hashOf(std::size_t begin, std::size_t end) const
    {
        return prefix_[end] - prefix_[begin] * power_[end - begin];
    }

private:
    std::vector<std::uint64_t> prefix_;
    std::vector<std::uint64_t> power_;
};

// The growing set of texts an index is built with: each text gets a dense id.
class TextHashTable {
public:
    static constexpr std::uint32_t npos = UINT32_MAX;

    // The id of key, adding it when it is new (ids count from 0 in insertion order).
    std::uint32_t intern(TextView key) { return intern(key, HashText(key)); }
    std::uint32_t intern(TextView key, std::uint64_t hash);
    // The id of key, or npos.
    std::uint32_t find(TextView key) const { return find(key, HashText(key)); }
    // The id of the key whose hash (HashText) is hash and whose text equals key, or npos.
    std::uint32_t find(TextView key, std::uint64_t hash) const;
    // Makes room for keys texts in all, so that adding them never grows the table.
    void reserve(std::size_t keys);

    std::uint32_t size() const { return std::uint32_t(offsets_.size()); }
    TextView key(std::uint32_t id) const { return TextView(pool_).substr(offsets_[id], lengths_[id]); }
    // Bytes held by the table's storage.
    std::size_t memoryBytes() const;
    // Releases spare capacity once building is done.
    void shrink();

private:
    // The key's place in the pool is kept in the slot too, so a lookup touches the slot and the
    // key text only.
    struct Slot {
        std::uint32_t tag = 0; // high half of the mixed hash, to skip most key comparisons
        std::uint32_t id = npos;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    void grow();
    template <class Equal> std::uint32_t lookup(std::uint64_t hash, Equal &&equal) const;
    TextView slotKey(const Slot &slot) const { return TextView(pool_).substr(slot.offset, slot.length); }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> offsets_;
    std::vector<std::uint32_t> lengths_;
    Text pool_;
};

// One slot of a FlatTextTable: the key (inline when it is short) and a payload side by side, so
// a lookup touches one slot, or a slot and the pool for a long key.
struct FlatSlot {
    static constexpr std::uint16_t Empty = 0xFFFF;
    static constexpr std::uint16_t Long = 0xFFFE; // key[0..1]: offset in the pool, key[2..3]: length
    static constexpr std::size_t InlineChars = 10;

    std::uint32_t tag = 0; // high half of the mixed hash
    std::uint16_t length = Empty;
    std::uint16_t small = 0; // payload
    std::uint32_t value = 0; // payload
    char16_t key[InlineChars] = {};

    bool empty() const { return length == Empty; }
    std::uint32_t longWord(std::size_t at) const
    {
        std::uint32_t v;
        std::memcpy(&v, key + at, sizeof v);
        return v;
    }
};
static_assert(sizeof(FlatSlot) == 32);
static_assert(FlatSlot::InlineChars <= 12, "SameShortCodes compares inline keys");

// The slot where the lookup of a key with mixed hash m begins in a table of 2^(64 - shift) slots:
// the high bits, so that keys in the order of their mixed hashes have their slots in order too
// (the low half is the slot's tag).
constexpr std::size_t Home(std::uint64_t m, int shift)
{
    return std::size_t(m >> shift);
}

// Orders items (each with its mixed hash in the field mixed) by that hash, keeping the order of
// items with equal hashes: added in this order, keys fill a flat table's slots front to back.
template <class T> void SortByMixedHash(std::vector<T> &items)
{
    constexpr int BucketBits = 16;
    std::vector<std::uint32_t> end(std::size_t(1) << BucketBits, 0);
    for (const T &t : items)
        ++end[std::size_t(t.mixed >> (64 - BucketBits))];
    std::uint32_t total = 0;
    for (auto &e : end)
        e = total += e;
    std::vector<T> sorted(items.size());
    for (std::size_t i = items.size(); i-- > 0;)
        sorted[--end[std::size_t(items[i].mixed >> (64 - BucketBits))]] = items[i];
    const auto less = [](const T &a, const T &b) { return a.mixed < b.mixed; };
    for (std::size_t b = 0; b < end.size(); ++b) {
        const auto first = sorted.begin() + end[b];
        const auto last = b + 1 < end.size() ? sorted.begin() + end[b + 1] : sorted.end();
        std::stable_sort(first, last, less);
    }
    items.swap(sorted);
}

// Calls take(first, last) for each run [first, last) of items with equal keys (equal mixed hashes
// and equal texts, textOf(item)), the items of a run in their order, the runs in the order of
// their hashes: items must be sorted by SortByMixedHash. Texts with equal hashes are put in text
// order within their hash, which costs a sort only where hashes are equal.
template <class T, class TextOf, class Take> void ForEachEqualKey(std::vector<T> &items, TextOf textOf, Take take)
{
    const auto byText = [&](const T &a, const T &b) { return textOf(a) < textOf(b); };
    for (std::size_t a = 0; a < items.size();) {
        std::size_t b = a + 1;
        while (b < items.size() && items[b].mixed == items[a].mixed)
            ++b;
        if (b - a > 1)
            std::stable_sort(items.begin() + std::ptrdiff_t(a), items.begin() + std::ptrdiff_t(b), byText);
        for (std::size_t i = a; i < b;) {
            std::size_t j = i + 1;
            while (j < b && textOf(items[j]) == textOf(items[i]))
                ++j;
            take(i, j);
            i = j;
        }
        a = b;
    }
}

// A slot with more payload after the key: words 32-bit words, filling one cache line for 8.
template <std::size_t Words> struct alignas(64) FlatSlotWide : FlatSlot {
    std::int32_t words[Words] = {};
};
static_assert(sizeof(FlatSlotWide<8>) == 64);

// A read-only open-addressing table of texts over flat arrays (slots and a pool of long keys),
// which may be storage of its own or prepared data viewed in place.
template <class Slot = FlatSlot> class FlatTextTable {
public:
    FlatTextTable() = default;
    // The slot count is zero or a power of two with at least one empty slot.
    FlatTextTable(std::span<const Slot> slotArray, std::span<const char16_t> pool)
        : slots_(slotArray.data()), mask_(slotArray.empty() ? 0 : slotArray.size() - 1),
          shift_(slotArray.empty() ? 0 : 64 - std::countr_zero(slotArray.size())), pool_(pool.data()),
          empty_(slotArray.empty())
    {
    }

    // The slot of key, whose HashText is hash, or nullptr.
    const Slot *find(TextView key, std::uint64_t hash) const { return find(key, MixedHash{MixTextHash(hash)}); }
    // The same for the mixed hash of key, for a caller that mixes it once for several uses.
    const Slot *find(TextView key, MixedHash mixed) const
    {
        if (empty_)
            return nullptr;
        const std::uint64_t m = mixed.value;
        const auto tag = std::uint32_t(m);
        const bool inlineKey = key.size() <= FlatSlot::InlineChars;
        for (std::size_t i = Home(m, shift_);; i = (i + 1) & mask_) {
            const Slot &slot = slots_[i];
            if (slot.empty())
                return nullptr;
            if (slot.tag != tag)
                continue;
            if (inlineKey) {
                if (slot.length == key.size() && SameShortCodes(key.data(), slot.key, key.size()))
                    return &slot;
            } else if (slot.length == FlatSlot::Long && slot.longWord(2) == key.size() &&
                       std::equal(key.begin(), key.end(), pool_ + slot.longWord(0))) {
                return &slot;
            }
        }
    }
    const Slot *find(TextView key) const { return find(key, HashText(key)); }
    // Starts loading the slot where the lookup of a key with this hash begins, and the slots
    // after it in the next lines: a lookup that finds its home slot taken by another key goes on
    // there, and one for a key the table lacks goes on until an empty slot, a few slots on.
    void prefetch(std::uint64_t hash) const { prefetch(MixedHash{MixTextHash(hash)}); }
    void prefetch(MixedHash mixed) const
    {
        if (empty_)
            return;
        PrefetchLines<sizeof(Slot) >= 64 ? 3 : 2>(slots_ + Home(mixed.value, shift_));
    }
    // Starts loading the pool text of the long key in the slot where that lookup begins, once the
    // slot itself has been loaded.
    void prefetchKeyText(std::uint64_t hash) const { prefetchKeyText(MixedHash{MixTextHash(hash)}); }
    void prefetchKeyText(MixedHash mixed) const
    {
        if (empty_)
            return;
        const Slot &slot = slots_[Home(mixed.value, shift_)];
        if (slot.length == FlatSlot::Long)
            PrefetchLine(pool_ + slot.longWord(0));
    }

private:
    const Slot *slots_ = nullptr;
    std::size_t mask_ = 0;
    int shift_ = 0;
    const char16_t *pool_ = nullptr;
    bool empty_ = true;
};

// The arrays of a FlatTextTable, filled once with distinct keys; sized for their count up front.
template <class Slot = FlatSlot> struct FlatTextTableData {
    std::vector<Slot> slotArray;
    Text pool;

    explicit FlatTextTableData(std::size_t keys)
    {
        // At most two thirds full, so probes stay short.
        slotArray.assign(std::bit_ceil(std::max<std::size_t>(16, keys + keys / 2 + 1)), Slot{});
    }
    FlatTextTable<Slot> table() const { return FlatTextTable<Slot>(slotArray, pool); }
    // Adds key, which must not be in the table yet; the slot's payload is the caller's to fill.
    // Keys added in the order of their mixed hashes fill the slots front to back.
    Slot &add(TextView key, std::uint64_t hash) { return addMixed(key, MixTextHash(hash)); }
    Slot &addMixed(TextView key, std::uint64_t m)
    {
        const std::size_t mask = slotArray.size() - 1;
        std::size_t i = Home(m, 64 - std::countr_zero(slotArray.size()));
        while (!slotArray[i].empty())
            i = (i + 1) & mask;
        Slot &slot = slotArray[i];
        slot.tag = std::uint32_t(m);
        if (key.size() <= FlatSlot::InlineChars) {
            slot.length = std::uint16_t(key.size());
            std::copy(key.begin(), key.end(), slot.key);
            return slot;
        }
        if (pool.size() + key.size() > UINT32_MAX)
            throw std::length_error("lexicon keys too long");
        const auto offset = std::uint32_t(pool.size());
        const auto length = std::uint32_t(key.size());
        slot.length = FlatSlot::Long;
        std::memcpy(slot.key, &offset, sizeof offset);
        std::memcpy(slot.key + 2, &length, sizeof length);
        pool.append(key);
        return slot;
    }
};

} // namespace quillora
