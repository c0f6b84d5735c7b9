#pragma once
// The lexicon indexes, built once per file version: each is kept with the identity of the file
// it was read from (device, inode, size, times) and rebuilt when any of them changes; for a file
// changed within the last two seconds, when times cannot tell two versions apart, the bytes are
// compared as well. Each thread skips the check while its folder watch reports no change in the
// file's folder (for at most a second). Safe to use from several threads; callers hold their
// snapshot for as long as they use it.

#include "analysis/PosLexicon.h"
#include "analysis/SentimentLexicon.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace quillora {

// Lexicon files larger than this are refused ("File too large").
inline constexpr std::uint64_t MaxLexiconFileBytes = 64ULL * 1024 * 1024;

// The index of the part-of-speech lexicon file as it is now. Throws QuilloraError naming the
// file when it cannot be read.
std::shared_ptr<const PosLexiconIndex> CachedPosLexicon(const std::filesystem::path &file);

// The index of the sentiment lexicon file as it is now. Throws QuilloraError naming the file
// when it cannot be read.
std::shared_ptr<const SentimentLexiconIndex> CachedSentimentLexicon(const std::filesystem::path &file);

// A lexicon carried inside the program with its index prepared when the program was built.
struct PreparedLexicon {
    std::string_view fileBytes; // the file first start writes for the carried data set
    std::string_view image;     // the flat image of that file's index
    std::string_view fileName;  // the name of that file in the data folder
    std::string_view version;   // names the carried data set, different for every other
};

// Makes the index of a lexicon file whose bytes equal a prepared lexicon's file the prepared one
// instead of building it. A data folder's own lexicon file found equal to it gets a cache file
// beside it ("lexicon.txt.index"), which stands for that file version in later processes as long
// as the file's identity (device, inode, size, times) is unchanged, so they need not read it. The
// program's carried data registers itself before main; the views must stay valid as long as the
// program runs.
void RegisterPreparedLexicons(const PreparedLexicon &sentiment, const PreparedLexicon &partOfSpeech);

// The magic of a lexicon's cache file.
inline constexpr std::uint64_t LexiconCacheMagic = 0x454843414358454CULL; // "LEXCACHE"

// The cache file of a lexicon file named like a prepared lexicon's file (else an empty path).
std::filesystem::path LexiconCacheFileFor(const std::filesystem::path &file);

// Forgets the indexes of file (both kinds), so the next use reads it again; for writers that may
// replace a file within one tick of its clock.
void InvalidateLexiconCache(const std::filesystem::path &file);
// Forgets every index.
void InvalidateLexiconCache();

} // namespace quillora
