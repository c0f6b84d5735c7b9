/*
 * Keeps a set of words in an open-addressing hash table and tells whether a word, cut before its
 * first "(" and trimmed, is among them, ASCII letter case ignored. The constructor lower-cases the
 * entries into one Windows-1252 arena and fills the slots, which the queries only read. Both
 * queries end in Holds: one passes its bytes on as they are, the other encodes UTF-16 first.
 */
#include "editor/PowerWordKeys.h"

#include "common/ByteHash.h"
#include "common/Codecs.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quillora {
namespace {

bool IsTrimmedByte(char c)
{
    // Compared unsigned, since bytes from 0x80 up would be negative in a signed char and pass as
    // trimmed.
    return static_cast<unsigned char>(c) <= 32;
}

// The word's comparison text: cut before its first "(", trimmed (lower-casing is left to the
// comparison).
std::string_view KeyTextOf(std::string_view word)
{
    if (const void *open = std::memchr(word.data(), '(', word.size()))
        word = word.substr(0, std::size_t(static_cast<const char *>(open) - word.data()));
    while (!word.empty() && IsTrimmedByte(word.front()))
        word.remove_prefix(1);
    while (!word.empty() && IsTrimmedByte(word.back()))
        word.remove_suffix(1);
    return word;
}

} // namespace

PowerWordKeys::PowerWordKeys(const std::vector<Text> &entries)
{
    std::vector<std::uint64_t> hashes;
    for (const Text &entry : entries) {
        const Text key = AsciiLower(TrimView(entry));
        const std::string bytes = EncodeWindows1252(key);
        // An entry that does not survive the round trip is left out, as its bytes would stand for
        // another text.
        if (DecodeWindows1252(bytes) != key)
            continue;
        keys_.push_back({std::uint32_t(arena_.size()), std::uint32_t(bytes.size())});
        arena_ += bytes;
        hashes.push_back(ByteHash<false>(bytes));
    }
    if (keys_.empty())
        return;
    // This gives more than twice as many slots as keys, so a probe always meets an empty one: 100
    // keys give bit_width(200) = 8, hence 256 slots.
    slotBits_ = unsigned(std::max<std::size_t>(4, std::bit_width(keys_.size() * 2)));
    slots_.assign(std::size_t(1) << slotBits_, 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const std::string_view key(arena_.data() + keys_[i].begin, keys_[i].length);
        if (Holds(key))
            continue; // a repeated entry
        std::size_t s = SlotOf(hashes[i], slotBits_);
        while (slots_[s] != 0)
            s = (s + 1) & mask;
        // The index is stored plus one because 0 marks a free slot; the upper half keeps the
        // hash's low 32 bits as a tag.
        slots_[s] = (hashes[i] << 32) | (i + 1);
    }
}

bool PowerWordKeys::Holds(std::string_view key) const
{
    if (slots_.empty())
        return false;
    const std::uint64_t h = ByteHash<true>(key);
    const std::uint64_t tag = h << 32;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = SlotOf(h, slotBits_); slots_[s] != 0; s = (s + 1) & mask) {
        if ((slots_[s] & 0xFFFFFFFF00000000ULL) != tag)
            continue;
        const Key &k = keys_[std::uint32_t(slots_[s]) - 1];
        // Different keys can share a tag, so the bytes decide; only the query is lower-cased, as
        // the arena already is.
        if (k.length == key.size() && std::equal(key.begin(), key.end(), arena_.begin() + k.begin,
                                                 [](char a, char b) { return AsciiLowerByte(a) == b; }))
            return true;
    }
    return false;
}

bool PowerWordKeys::IsPowerWordBytes(std::string_view alternateWord) const
{
    return !slots_.empty() && Holds(KeyTextOf(alternateWord));
}

bool PowerWordKeys::IsPowerWord(TextView alternateWord) const
{
    if (slots_.empty())
        return false;
    if (const auto open = alternateWord.find(u'('); open != TextView::npos)
        alternateWord = alternateWord.substr(0, open);
    const Text key = AsciiLower(TrimView(alternateWord));
    // A key Windows-1252 cannot hold equals no entry kept.
    const std::string bytes = EncodeWindows1252(key);
    return DecodeWindows1252(bytes) == key && Holds(bytes);
}

} // namespace quillora
