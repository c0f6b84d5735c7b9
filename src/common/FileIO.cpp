/*
 * Moves file contents between disk and memory and takes the identity that caches compare.
 * Whole-file reads are built on the chunked read, so the size limit and the error messages are
 * decided in one place. Failures surface in three ways: the readers throw, the descriptor write
 * returns an errno value, and the identity lookup returns nothing. No state is kept between calls.
 */
#include "common/FileIO.h"

#include "common/AtomicFileWriter.h"
#include "common/FileDescriptor.h"
#include "common/QuilloraError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillora {
std::string PathText(const std::filesystem::path &path)
{
    return path.string();
}

void ReadFileChunks(const std::filesystem::path &path, std::uint64_t maxBytes,
                    const std::function<void(std::string_view chunk, std::uint64_t totalBytes)> &onChunk)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw QuilloraError(CannotOpenFileMessage(PathText(path), SystemReason(errno)));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw QuilloraError(CannotOpenFileMessage(PathText(path), SystemReason(errno)));
    // Opening a directory read-only succeeds, so it is refused here before the first read.
    if (S_ISDIR(st.st_mode))
        throw QuilloraError(CannotOpenFileMessage(PathText(path), SystemReason(EISDIR)));
    if (S_ISREG(st.st_mode) && std::uint64_t(st.st_size) > maxBytes)
        throw QuilloraError(CannotOpenFileMessage(PathText(path), "File too large"));
    const std::uint64_t total = S_ISREG(st.st_mode) ? std::uint64_t(st.st_size) : 0;
    std::string buffer(std::size_t(1) << 20, '\0');
    std::uint64_t seen = 0;
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw QuilloraError(CannotOpenFileMessage(PathText(path), SystemReason(errno)));
        }
        if (got == 0)
            break;
        seen += std::uint64_t(got);
        // The size check above can't cover a pipe or a file that grows during the read. With
        // maxBytes 10 and two reads of 6 bytes, onChunk gets the first; the second makes seen 12
        // and throws undelivered.
        if (seen > maxBytes)
            throw QuilloraError(CannotOpenFileMessage(PathText(path), "File too large"));
        onChunk(std::string_view(buffer.data(), std::size_t(got)), total);
    }
}

std::string ReadFileBytes(const std::filesystem::path &path, std::uint64_t maxBytes)
{
    std::string data;
    ReadFileChunks(path, maxBytes, [&data](std::string_view chunk, std::uint64_t total) {
        // Reserves once, on the first chunk; total is only a hint, and append still grows data
        // past it.
        if (data.empty() && total > 0)
            data.reserve(std::size_t(total));
        data.append(chunk);
    });
    return data;
}

void WriteFileAtomic(const std::filesystem::path &path, std::string_view bytes)
{
    AtomicFileWriter file(path);
    file.Write(bytes);
    file.Commit();
}

int WriteAllBytes(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // After a short write only the rest is retried: 4 of 10 bytes written leaves 6.
        bytes.remove_prefix(std::size_t(put));
    }
    return 0;
}

std::optional<FileIdentity> GetFileIdentity(const std::filesystem::path &path)
{
    struct stat st {};
    // stat follows symbolic links, so the identity is the target's.
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    FileIdentity id;
    id.device = std::uint64_t(st.st_dev);
    id.inode = std::uint64_t(st.st_ino);
    id.size = std::uint64_t(st.st_size);
    id.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    id.ctimeNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return id;
}

} // namespace quillora
