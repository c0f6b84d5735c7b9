#pragma once
// Whole-file reads and atomic whole-file writes (temporary file in the same folder, then rename).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// The whole file's bytes. Throws QuilloraError "Cannot open file \"…\". reason" when it cannot be
// opened or read, or when it is larger than maxBytes (reason "File too large").
std::string ReadFileBytes(const std::filesystem::path &path, std::uint64_t maxBytes = UINT64_MAX);

// Reads the file piece by piece: onChunk receives each piece as it arrives (at most 1 MiB) and
// totalBytes the file's size (0 when it is not a regular file); it may throw to stop the read.
// Throws as ReadFileBytes does, without holding the whole file.
void ReadFileChunks(const std::filesystem::path &path, std::uint64_t maxBytes,
                    const std::function<void(std::string_view chunk, std::uint64_t totalBytes)> &onChunk);

// Replaces path with bytes atomically: a temporary file beside it is written, flushed and renamed
// over the target, so a failure leaves any old file intact. Throws QuilloraError
// "Cannot create file \"…\". reason" (or "Cannot write file …" for bytes that could not all be
// written) on failure.
void WriteFileAtomic(const std::filesystem::path &path, std::string_view bytes);

// Writes all of bytes to the open descriptor fd, going on after interruptions and short writes.
// Returns 0, or the errno value of the write that failed.
int WriteAllBytes(int fd, std::string_view bytes);

// The identity of a file on disk, for caches that must notice every change.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    bool operator==(const FileIdentity &) const = default;
};

// The identity of path, or nothing when it cannot be examined (missing file).
std::optional<FileIdentity> GetFileIdentity(const std::filesystem::path &path);

// Path as UTF-8 text for messages.
std::string PathText(const std::filesystem::path &path);

} // namespace quillora
