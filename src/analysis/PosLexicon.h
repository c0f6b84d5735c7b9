#pragma once
// The part-of-speech lexicon as an index: word -> its first entry.

#include "analysis/TextHashTable.h"
#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillora {

struct PosEntry {
    TextView firstTag; // the entry's first tag, empty when the entry has none
    TextView tags;     // the whole text after the word's first space
};

class PosLexiconIndex {
public:
    // The index of a lexicon file's bytes: a UTF-8 or UTF-16 byte-order mark selects that encoding,
    // otherwise Windows-1252. Each line is trimmed; its word is the text before its first space
    // (the whole line when it has none), trimmed; the first line of a word wins.
    static PosLexiconIndex FromBytes(std::string_view bytes);

    // The first entry of word (letter case counts), or nothing when the lexicon lacks it. The
    // entry views the index's storage.
    std::optional<PosEntry> find(TextView word) const
    {
        const auto id = words_.find(word);
        if (id == TextHashTable::npos)
            return std::nullopt;
        const Span &s = entries_[id];
        const TextView all(tagText_);
        return PosEntry{all.substr(s.offset, s.firstLength), all.substr(s.offset, s.length)};
    }
    // Starts loading the memory the lookup of word touches first (see TextHashTable::prefetch).
    void prefetch(TextView word) const { words_.prefetch(word); }
    std::size_t memoryBytes() const;

    // The file's lines, and those that can tag a word (a word and a first tag of printable ASCII).
    std::size_t lineCount() const { return lineCount_; }
    std::size_t validLineCount() const { return validLines_; }

private:
    struct Span {
        std::uint32_t offset, length, firstLength; // in tagText_
    };
    TextHashTable words_;
    std::vector<Span> entries_; // by word id
    Text tagText_;
    std::size_t lineCount_ = 0;
    std::size_t validLines_ = 0;
};

} // namespace quillora
