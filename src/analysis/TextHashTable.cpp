/*
 * Computes the prefix hashes behind RollingHash and runs a linear-probing set that numbers
 * distinct texts from 0. Key texts lie end to end in one pool, located by id; the slots are an
 * index that grow() can rebuild from them. Lookup and insertion walk the same path from the low
 * bits of the mixed hash, so a hash passed in must be HashText of its key.
 */
#include "analysis/TextHashTable.h"

#include <bit>

namespace quillora {

void RollingHash::reset(TextView s)
{
    prefix_.resize(s.size() + 1);
    // Powers do not depend on the text, so they are kept between calls and only extended: after 5
    // codes, a text of 8 adds powers 6 to 8.
    if (power_.size() < s.size() + 1) {
        const std::size_t from = power_.empty() ? 1 : power_.size();
        power_.resize(s.size() + 1);
        power_[0] = 1;
        for (std::size_t i = from; i < power_.size(); ++i)
            power_[i] = power_[i - 1] * TextHashBase;
    }
    prefix_[0] = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        prefix_[i + 1] = HashStep(prefix_[i], s[i]);
}

template <class Equal> std::uint32_t TextHashTable::lookup(std::uint64_t hash, Equal &&equal) const
{
    if (slots_.empty())
        return npos;
    const std::uint64_t m = MixTextHash(hash);
    const auto tag = std::uint32_t(m >> 32);
    const std::size_t mask = slots_.size() - 1;
    // The walk ends because at least a quarter of the slots stay empty; keys are never removed, so
    // an empty slot proves absence.
    for (std::size_t i = std::size_t(m) & mask;; i = (i + 1) & mask) {
        const Slot &slot = slots_[i];
        if (slot.id == npos)
            return npos;
        if (slot.tag == tag && equal(slotKey(slot)))
            return slot.id;
    }
}

std::uint32_t TextHashTable::find(TextView key, std::uint64_t hash) const
{
    return lookup(hash, [&](TextView k) { return k == key; });
}

std::uint32_t TextHashTable::intern(TextView key, std::uint64_t hash)
{
    if (const auto found = find(key, hash); found != npos)
        return found;
    // With 16 slots the 12th key still fits (48 > 48 is false) and the 13th doubles them, before
    // the mask below is taken.
    if ((offsets_.size() + 1) * 4 > slots_.size() * 3)
        grow();
    const auto id = std::uint32_t(offsets_.size());
    offsets_.push_back(std::uint32_t(pool_.size()));
    lengths_.push_back(std::uint32_t(key.size()));
    const std::uint64_t m = MixTextHash(hash);
    pool_.append(key);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = std::size_t(m) & mask;
    while (slots_[i].id != npos)
        i = (i + 1) & mask;
    slots_[i] = Slot{std::uint32_t(m >> 32), id, offsets_[id], lengths_[id]};
    return id;
}

void TextHashTable::grow()
{
    const std::size_t capacity = slots_.empty() ? 16 : slots_.size() * 2;
    slots_.assign(capacity, Slot{});
    const std::size_t mask = capacity - 1;
    for (std::uint32_t id = 0; id < offsets_.size(); ++id) {
        // Slots keep only the high half of the mixed hash, but the position needs the low half, so
        // the key is hashed again.
        const std::uint64_t m = MixTextHash(HashText(key(id)));
        std::size_t i = std::size_t(m) & mask;
        while (slots_[i].id != npos)
            i = (i + 1) & mask;
        slots_[i] = Slot{std::uint32_t(m >> 32), id, offsets_[id], lengths_[id]};
    }
}

void TextHashTable::reserve(std::size_t keys)
{
    offsets_.reserve(keys);
    lengths_.reserve(keys);
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, keys + keys / 3 + 1));
    if (capacity <= slots_.size())
        return;
    // Growing to the final capacity once: grow() doubles, so start from half of it.
    slots_.assign(capacity / 2, Slot{});
    // Keys already interned keep their ids, as they are placed again from the pool.
    grow();
}

void TextHashTable::shrink()
{
    offsets_.shrink_to_fit();
    lengths_.shrink_to_fit();
    pool_.shrink_to_fit();
}

std::size_t TextHashTable::memoryBytes() const
{
    return slots_.capacity() * sizeof(Slot) + (offsets_.capacity() + lengths_.capacity()) * 4 +
           pool_.capacity() * sizeof(char16_t);
}

} // namespace quillora
