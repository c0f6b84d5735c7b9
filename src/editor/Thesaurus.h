#pragma once
// Thesaurus lookup for the title editor: the rows of the synonym grid for a query, from a
// thesaurus file in the MyThes text format (version 2), through an index built once per file
// version.
//
// The rows are those of a scan of the whole file: the first line is skipped; every other line,
// trimmed, that holds no "(" is a headword line "headword|count"; when its trimmed headword equals
// the trimmed query with ASCII letter case ignored and its count is a decimal integer (32-bit) of
// at least 1, the next count lines are read as the entry's meaning lines "(type)|word|word…",
// whatever they hold (past the end of the file they are empty), and the scan goes on after them,
// so a second entry with the same headword adds its words too. Each alternate word is listed once,
// in file order, with the part of speech of the meaning it was first met in.

#include "common/Text.h"
#include "editor/PowerWordKeys.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// One row of the synonym grid. Texts are UTF-8 (the file's Windows-1252 bytes decoded).
struct SynonymRow {
    std::string wordType;   // "Type": the text between "(" and ")" of the meaning line, e.g. "noun"
    std::string word;       // "Alternate Words": the word exactly as in the file, annotation included
    bool powerWord = false; // the row is coloured green: the word is in the power-word list
    bool operator==(const SynonymRow &) const = default;
};

struct SynonymList {
    std::vector<SynonymRow> rows; // in grid order
    // Alternate words met in the matching entries, repeats included; 0 means "No synonyms found,
    // try a different word" (also when an entry's only words were empty ones).
    std::size_t wordsMet = 0;
    bool operator==(const SynonymList &) const = default;
};

// A row as the index holds it: views of the file's Windows-1252 bytes, valid while the index lives.
struct SynonymRowView {
    std::string_view wordType;
    std::string_view word;
    bool powerWord = false;
};

struct SynonymViews {
    std::vector<SynonymRowView> rows; // in grid order
    std::size_t wordsMet = 0;         // as in SynonymList
};

// Thesaurus files larger than this are refused ("File too large").
inline constexpr std::uint64_t MaxThesaurusFileBytes = 256ULL * 1024 * 1024;

// The headword index of one version of a thesaurus file; holds a copy of the file's bytes.
class ThesaurusIndex {
public:
    // The index of a file's bytes (LF, CR LF or CR line ends). Any bytes are accepted; counts are
    // never used to reserve memory.
    static std::shared_ptr<const ThesaurusIndex> FromBytes(std::string_view bytes);

    // The synonym rows for query (trimmed here; empty finds nothing), green flags from powerWords.
    SynonymList Search(TextView query, const PowerWordKeys &powerWords) const;

    // The same rows as views into the index, without copies, into out (cleared first; its storage
    // is reused from one search to the next).
    void SearchViews(TextView query, const PowerWordKeys &powerWords, SynonymViews &out) const;

    // Headword lines with a count of at least 1 (the entries a query can find).
    std::size_t EntryCount() const;
    // Bytes held by the index, the file's copy included.
    std::size_t MemoryBytes() const;

private:
    struct Entry {
        std::uint32_t line = 0;     // line number in the file, 0 for the first line
        std::uint32_t keyBegin = 0; // trimmed headword: offset and length in the bytes
        std::uint32_t keyLength = 0;
        std::uint32_t bodyBegin = 0; // offset of the line after the headword line
        std::uint32_t count = 0;     // meaning lines that follow, at least 1
        std::uint32_t next = 0;      // next entry with an equal headword, in file order; 0 for none
    };

    std::string bytes_;
    std::vector<Entry> entries_;       // file order; index 0 is unused
    std::vector<std::uint64_t> slots_; // open addressing: hash bits above, first entry below
    unsigned slotBits_ = 0;
};

// The index of the thesaurus file as it is now: built again when the file's identity (folder
// entry, size, times) changes, so an edited or replaced file is noticed at the next search.
// Throws QuilloraError naming the file with the system's reason when it is missing, unreadable
// or too large.
std::shared_ptr<const ThesaurusIndex> CachedThesaurus(const std::filesystem::path &file);

// The synonym rows for query in the thesaurus file as it is now (CachedThesaurus, then Search).
SynonymList SearchSynonyms(const std::filesystem::path &file, TextView query, const PowerWordKeys &powerWords);

// Forgets every kept thesaurus index.
void InvalidateThesaurusCache();

} // namespace quillora
