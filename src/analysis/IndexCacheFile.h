#pragma once
// A cache file of an index in the data folder: the identity and content hash of the data file
// version it stands for, then the image of that version's index (none where the program carries
// the index of that version). Each kind of cache file has its own magic. A cache file is used only
// when its size, layout, magic, version and checksum are right; anything else reads as none.

#include "analysis/FlatImage.h"
#include "common/FileIO.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace quillora {

// Cache files larger than this are neither written nor read.
inline constexpr std::uint64_t MaxIndexCacheBytes = 1ULL << 30;

struct IndexCacheRecord {
    FileIdentity identity;         // of the data file when it was read
    std::int64_t checkedAtNs = 0;  // the wall clock just before it was read
    std::uint64_t fileHash = 0;    // what the kind records of its bytes (a content hash)
    std::vector<ImageBlock> image; // its index; empty: the carried index stands for it
};

// A file's times prove it unchanged since a record was made only once the clock had moved well
// past its last change when it was read: two writes within one tick of the file clock leave the
// same times.
bool RecordVouchesFor(const IndexCacheRecord &record, const FileIdentity &identity);

// The record in cacheFile with this magic; nothing when it is missing, not a regular file, or
// damaged.
std::optional<IndexCacheRecord> ReadIndexCacheFile(const std::filesystem::path &cacheFile, std::uint64_t magic);

// Writes cacheFile whole and atomically with record's fields and image (record.image is not
// used). Returns false, leaving any old file, when it cannot be written.
bool WriteIndexCacheFile(const std::filesystem::path &cacheFile, std::uint64_t magic, const IndexCacheRecord &record,
                         std::string_view image);

} // namespace quillora
