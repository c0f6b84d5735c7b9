#pragma once
// A compact open-addressing set of texts, each given a dense id in insertion order, with a
// polynomial hash that can also be rolled over the prefixes of a longer text.

#include "common/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillora {

inline constexpr std::uint64_t TextHashBase = 0x9E3779B97F4A7C15ULL; // odd, so powers never vanish

// The hash of h followed by c.
constexpr std::uint64_t HashStep(std::uint64_t h, char16_t c)
{
    return h * TextHashBase + std::uint64_t(c) + 1;
}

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
    // The id of the text prefix followed by rest, or npos.
    std::uint32_t findJoined(char16_t prefix, TextView rest) const;
    // Start loading the slot where the lookup of key (or of prefix followed by rest) begins, so
    // that several lookups wait for memory together instead of one after another.
    void prefetch(TextView key) const { prefetchHash(HashText(key)); }
    void prefetchJoined(char16_t prefix, TextView rest) const { prefetchHash(HashText(rest, HashStep(0, prefix))); }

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
    static constexpr std::uint64_t mix(std::uint64_t h)
    {
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ULL;
        h ^= h >> 33;
        return h;
    }
    void prefetchHash(std::uint64_t hash) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[std::size_t(mix(hash)) & (slots_.size() - 1)]);
    }
    void grow();
    template <class Equal> std::uint32_t lookup(std::uint64_t hash, Equal &&equal) const;
    TextView slotKey(const Slot &slot) const { return TextView(pool_).substr(slot.offset, slot.length); }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> offsets_;
    std::vector<std::uint32_t> lengths_;
    Text pool_;
};

} // namespace quillora
