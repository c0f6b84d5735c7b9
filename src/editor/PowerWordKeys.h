#pragma once
// The editor's power-word list prepared for the green flag of the synonym grid: each entry
// trimmed and lower-cased (ASCII) once, held in a hash set.

#include "common/Text.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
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
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Entries as Windows-1252 bytes; one that Windows-1252 cannot hold can match no thesaurus word
    // and is left out.
    std::unordered_set<std::string, Hash, std::equal_to<>> keys_;
};

} // namespace quillora
