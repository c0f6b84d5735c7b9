#pragma once
// The cache file of a thesaurus index in the data folder (an index cache file of its own kind):
// the identity and content hash of the thesaurus file version it stands for, then the image of
// that version's index (none for the file first start writes, whose index the program carries).

#include "analysis/IndexCacheFile.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace quillora {

inline constexpr std::uint64_t MaxThesaurusCacheBytes = MaxIndexCacheBytes;

// fileHash is the ThesaurusContentHash of the thesaurus file's bytes.
using ThesaurusCacheRecord = IndexCacheRecord;

// The cache file of thesaurus: "thes_us_v2.fdat.index" beside the data folder's own thesaurus;
// an empty path for any other file (which is not cached on disk).
std::filesystem::path ThesaurusCacheFileFor(const std::filesystem::path &thesaurus);

// The record in cacheFile; nothing when it is missing, not a regular file, or damaged.
std::optional<ThesaurusCacheRecord> ReadThesaurusCacheFile(const std::filesystem::path &cacheFile);

// Writes cacheFile whole and atomically with record's fields and image (record.image is not
// used). Returns false, leaving any old file, when it cannot be written.
bool WriteThesaurusCacheFile(const std::filesystem::path &cacheFile, const ThesaurusCacheRecord &record,
                             std::string_view image);

} // namespace quillora
