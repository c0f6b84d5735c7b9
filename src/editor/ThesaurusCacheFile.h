#pragma once
// The cache file of a thesaurus index in the data folder: the identity and content hash of the
// thesaurus file version it stands for, then the image of that version's index (none for the file
// first start writes, whose index the program carries). A cache file is used only when its size,
// layout, version and checksum are right; anything else reads as no cache file.

#include "analysis/FlatImage.h"
#include "common/FileIO.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace quillora {

// Cache files larger than this are neither written nor read.
inline constexpr std::uint64_t MaxThesaurusCacheBytes = 1ULL << 30;

struct ThesaurusCacheRecord {
    FileIdentity identity;         // of the thesaurus file when it was read
    std::int64_t checkedAtNs = 0;  // the wall clock just before it was read
    std::uint64_t fileHash = 0;    // ThesaurusContentHash of its bytes
    std::vector<ImageBlock> image; // its index; empty: the carried index stands for it
};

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
