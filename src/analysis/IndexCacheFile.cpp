#include "analysis/IndexCacheFile.h"

#include "common/ByteHash.h"
#include "common/FileChangeWatch.h"
#include "common/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quillora {
namespace {

constexpr std::uint32_t CacheVersion = 1;

// The fixed start of a cache file; the image follows on the next 64-byte boundary.
struct Header {
    std::uint64_t magic = 0;
    std::uint32_t version = CacheVersion;
    std::uint32_t headerBytes = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    std::int64_t checkedAtNs = 0;
    std::uint64_t fileHash = 0;
    std::uint64_t imageBytes = 0;
    std::uint64_t checksum = 0; // of the header with this field 0, then of the image
    std::uint64_t unused[5] = {};
};
static_assert(sizeof(Header) == 2 * sizeof(ImageBlock));

std::uint64_t ChecksumOf(Header header, std::string_view image)
{
    header.checksum = 0;
    const std::uint64_t h = ContentHash64({reinterpret_cast<const char *>(&header), sizeof header});
    return h ^ (ContentHash64(image) * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL);
}

// Reads exactly bytes bytes at offset; false on a short read or an error.
bool ReadAt(int fd, void *out, std::size_t bytes, std::uint64_t offset)
{
    auto *p = static_cast<char *>(out);
    while (bytes > 0) {
        const ssize_t got = ::pread(fd, p, bytes, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        p += got;
        bytes -= std::size_t(got);
        offset += std::uint64_t(got);
    }
    return true;
}

} // namespace

bool RecordVouchesFor(const IndexCacheRecord &record, const FileIdentity &identity)
{
    return record.identity == identity && record.checkedAtNs - kRacyWindowNs > identity.ctimeNs;
}

std::optional<IndexCacheRecord> ReadIndexCacheFile(const std::filesystem::path &cacheFile, std::uint64_t magic)
{
    // Never waits on a FIFO or device put in the file's place.
    const FileDescriptor fd(::open(cacheFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const std::uint64_t size = std::uint64_t(st.st_size);
    if (size < sizeof(Header) || size > MaxIndexCacheBytes || size % sizeof(ImageBlock) != 0)
        return std::nullopt;
    Header header;
    if (!ReadAt(fd.get(), &header, sizeof header, 0))
        return std::nullopt;
    if (header.magic != magic || header.version != CacheVersion || header.headerBytes != sizeof(Header) ||
        header.imageBytes != size - sizeof(Header))
        return std::nullopt;
    // The size is that of the file itself, so no field can make this allocation larger.
    std::vector<ImageBlock> image(std::size_t(header.imageBytes / sizeof(ImageBlock)));
    if (!image.empty() && !ReadAt(fd.get(), image.data(), std::size_t(header.imageBytes), sizeof(Header)))
        return std::nullopt;
    if (ChecksumOf(header, ImageBytes(image)) != header.checksum)
        return std::nullopt;
    IndexCacheRecord record;
    record.identity = {header.device, header.inode, header.size, header.mtimeNs, header.ctimeNs};
    record.checkedAtNs = header.checkedAtNs;
    record.fileHash = header.fileHash;
    record.image = std::move(image);
    return record;
}

bool WriteIndexCacheFile(const std::filesystem::path &cacheFile, std::uint64_t magic, const IndexCacheRecord &record,
                         std::string_view image)
{
    if (image.size() % sizeof(ImageBlock) != 0 || image.size() > MaxIndexCacheBytes - sizeof(Header))
        return false;
    Header header;
    header.magic = magic;
    header.headerBytes = sizeof(Header);
    header.device = record.identity.device;
    header.inode = record.identity.inode;
    header.size = record.identity.size;
    header.mtimeNs = record.identity.mtimeNs;
    header.ctimeNs = record.identity.ctimeNs;
    header.checkedAtNs = record.checkedAtNs;
    header.fileHash = record.fileHash;
    header.imageBytes = image.size();
    header.checksum = ChecksumOf(header, image);
    // Only a regular file (or none) is replaced: a FIFO or device in its place would be written
    // straight into, and a link would carry the write elsewhere.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(cacheFile, ec);
    if (status.type() != std::filesystem::file_type::not_found &&
        (ec || status.type() != std::filesystem::file_type::regular))
        return false;
    std::string bytes(reinterpret_cast<const char *>(&header), sizeof header);
    bytes.append(image);
    try {
        WriteFileAtomic(cacheFile, bytes);
        return true;
    } catch (const std::exception &) {
        // A folder that cannot be written (or a full disk) keeps no cache: the index is built
        // again next time.
        return false;
    }
}

} // namespace quillora
