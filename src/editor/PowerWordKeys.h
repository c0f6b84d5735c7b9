#pragma once
// The editor's power-word list prepared for the green flag of the synonym grid: each entry
// trimmed and lower-cased (ASCII) once, held in a hash set.

#include "common/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

class PowerWordKeys {
public:
    PowerWordKeys() = default;
    // The keys of entries (the editor's list as read, blank lines and repeats allowed).
    explicit PowerWordKeys(const std::vector<Text> &entries);

    // True when alternateWord, cut before its first "(" (its annotation), trimmed and lower-cased,
    // equals an entry trimmed and lower-cased: "bad (antonym)" is a power word when " Bad " is one.
    bool IsPowerWord(TextView alternateWord) const;

    // Same test for the Windows-1252 bytes of an alternate word as the thesaurus file holds them.
    bool IsPowerWordBytes(std::string_view alternateWord) const;

    bool empty() const { return keys_.empty(); }

private:
    // Whether the trimmed, lower-cased Windows-1252 key is held.
    bool Holds(std::string_view key) const;

    // Entries as Windows-1252 bytes, one after another; an entry that Windows-1252 cannot hold
    // can match no thesaurus word and is left out.
    std::string arena_;
    struct Key {
        std::uint32_t begin = 0;
        std::uint32_t length = 0;
    };
    std::vector<Key> keys_;
    // Open addressing: the hash's low 32 bits above, 1 + the key's index below; 0 is empty.
    std::vector<std::uint64_t> slots_;
    unsigned slotBits_ = 0;
};

} // namespace quillora
