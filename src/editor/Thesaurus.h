#pragma once
// Thesaurus lookup for the title editor: the rows of the synonym grid for a query, from a
// thesaurus file in the MyThes text format (version 2), through an index built once per file
// version (or prepared when the program was built, for the thesaurus it carries).
//
// The rows are those of a scan of the whole file: the first line is skipped; every other line,
// trimmed, that holds no "(" is a headword line "headword|count"; when its trimmed headword equals
// the trimmed query with ASCII letter case ignored and its count is a decimal integer (32-bit) of
// at least 1, the next count lines are read as the entry's meaning lines "(type)|word|word…",
// whatever they hold (past the end of the file they are empty), and the scan goes on after them,
// so a second entry with the same headword adds its words too. Each alternate word is listed once,
// in file order, with the part of speech of the meaning it was first met in.

#include "analysis/FlatImage.h"
#include "common/Text.h"
#include "editor/PowerWordKeys.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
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

// A hash of a thesaurus file's bytes that tells one version of the file from another (taken four
// words at a time, so a whole file is hashed at memory speed).
std::uint64_t ThesaurusContentHash(std::string_view bytes);

// Where an index came from, for the caches and their tests.
enum class ThesaurusOrigin {
    Built,     // indexed from the file's bytes
    CacheFile, // read from the cache file of the data folder
    Carried,   // the index prepared when the program was built, for the file first start writes
};

// The headword index of one version of a thesaurus file, as a flat image (FlatImage.h) that can
// be written to a file and used again, over the bytes of the file (held or borrowed).
class ThesaurusIndex {
public:
    // The index of a file's bytes (LF, CR LF or CR line ends). Any bytes are accepted; counts are
    // never used to reserve memory. Holds a copy of the bytes.
    static std::shared_ptr<const ThesaurusIndex> FromBytes(std::string_view bytes);

    // The index that image describes over bytes, which must stay alive as long as the index (as
    // must image, unless it is given as owned blocks). Nothing when image is not a thesaurus
    // image, or one of its headword lines does not start a line of bytes (not looked at for
    // the Carried origin, an image that comes with the program); a search of an index so checked
    // reads each line of bytes at most a few times, whatever the image holds.
    static std::shared_ptr<const ThesaurusIndex> FromImage(std::string_view image, std::string_view bytes,
                                                           ThesaurusOrigin origin = ThesaurusOrigin::Carried);
    static std::shared_ptr<const ThesaurusIndex> FromImage(std::vector<ImageBlock> image, std::string bytes,
                                                           ThesaurusOrigin origin = ThesaurusOrigin::CacheFile);

    // The image of this index. It stands for the file of FileSize() bytes with the hash
    // FileHash(): the indexed bytes themselves, or for the carried thesaurus the file first start
    // writes from it (the same lines with CR LF line ends).
    std::string_view Image() const;
    std::uint64_t FileSize() const { return fileSize_; }
    std::uint64_t FileHash() const { return fileHash_; }
    // A copy of this index that stands for another file with the same lines (the fields above).
    std::shared_ptr<const ThesaurusIndex> StandingFor(std::uint64_t fileSize, std::uint64_t fileHash) const;

    ThesaurusOrigin Origin() const { return origin_; }

    // The synonym rows for query (trimmed here; empty finds nothing), green flags from powerWords.
    SynonymList Search(TextView query, const PowerWordKeys &powerWords) const;

    // The same rows as views into the index, without copies, into out (cleared first; its storage
    // is reused from one search to the next).
    void SearchViews(TextView query, const PowerWordKeys &powerWords, SynonymViews &out) const;

    // Headword lines with a count of at least 1 (the entries a query can find).
    std::size_t EntryCount() const;
    // Bytes held by the index: its tables, and the file's bytes when it holds them.
    std::size_t MemoryBytes() const;

    // The first fields of an image; the image's other table is the start of every headword line
    // with a count of at least 1, ordered by the hash of the headword (ByteHash, ASCII letter case
    // ignored), then by the headword lower-cased, byte by byte; equal headwords in file order.
    struct Meta {
        std::uint64_t bytesSize = 0; // of the indexed bytes
        std::uint64_t fileSize = 0;  // of the file the index stands for
        std::uint64_t fileHash = 0;  // ThesaurusContentHash of that file
        std::uint64_t version = 0;
    };

private:
    // Takes the table from image (checked when check is set).
    bool Attach(std::string_view image, bool check);

    std::string ownedBytes_;
    std::string_view bytes_;
    std::vector<ImageBlock> ownedImage_;
    std::string_view image_;
    std::span<const std::uint32_t> entries_; // headword lines in headword order
    std::uint64_t fileSize_ = 0;
    std::uint64_t fileHash_ = 0;
    ThesaurusOrigin origin_ = ThesaurusOrigin::Built;
};

// The thesaurus carried inside the program with its index prepared when the program was built.
struct PreparedThesaurus {
    std::string_view bytes; // the carried thesaurus, as indexed
    std::string_view image; // its index, standing for the file first start writes
};

// Makes the index of a thesaurus file that equals the one first start writes from the carried
// thesaurus the prepared one instead of building it. The program's carried data registers itself
// before main; the views must stay valid as long as the program runs.
void RegisterPreparedThesaurus(const PreparedThesaurus &prepared);

// The index of the thesaurus file as it is now: checked against the file's identity (folder
// entry, size, times) at every call, so an edited or replaced file is noticed at the next search.
// For the data folder's own thesaurus (named thes_us_v2.fdat) the index of each version is kept
// in the cache file beside it (ThesaurusCacheFileFor), so later processes neither build it again
// nor, for the file first start writes, even read the file. Throws QuilloraError naming the file
// with the system's reason when it is missing, unreadable or too large.
std::shared_ptr<const ThesaurusIndex> CachedThesaurus(const std::filesystem::path &file);

// The synonym rows for query in the thesaurus file as it is now (CachedThesaurus, then Search).
SynonymList SearchSynonyms(const std::filesystem::path &file, TextView query, const PowerWordKeys &powerWords);

// Forgets every thesaurus index kept in this process (the cache files stay).
void InvalidateThesaurusCache();

} // namespace quillora
