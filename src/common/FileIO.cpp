#include "common/FileIO.h"

#include "common/FileDescriptor.h"
#include "common/QuilloraError.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quillora {
namespace {

// A hidden name in the target's folder; short, so that a long target name cannot push it past
// the file-name limit.
std::string TemporaryName(const std::filesystem::path &target)
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    const auto suffix = std::to_string(rng() % 1000000000ULL);
    const std::string name = ".quillora-" + std::to_string(::getpid()) + "-" + suffix + ".tmp";
    return (target.parent_path() / name).string();
}

} // namespace

std::string PathText(const std::filesystem::path &path) { return path.string(); }

std::string ReadFileBytes(const std::filesystem::path &path, std::uint64_t maxBytes)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw QuilloraError(CannotOpenFileMessage(PathText(path), SystemReason(errno)));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw QuilloraError(CannotOpenFileMessage(PathText(path), SystemReason(errno)));
    if (S_ISDIR(st.st_mode))
        throw QuilloraError(CannotOpenFileMessage(PathText(path), SystemReason(EISDIR)));
    if (S_ISREG(st.st_mode) && std::uint64_t(st.st_size) > maxBytes)
        throw QuilloraError(CannotOpenFileMessage(PathText(path), "File too large"));
    std::string data;
    if (S_ISREG(st.st_mode))
        data.reserve(std::size_t(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw QuilloraError(CannotOpenFileMessage(PathText(path), SystemReason(errno)));
        }
        if (got == 0)
            break;
        if (data.size() + std::uint64_t(got) > maxBytes)
            throw QuilloraError(CannotOpenFileMessage(PathText(path), "File too large"));
        data.append(buffer, std::size_t(got));
    }
    return data;
}

void WriteFileAtomic(const std::filesystem::path &path, std::string_view bytes)
{
    const std::string target = PathText(path);
    const std::string temp = TemporaryName(path);
    // New files get the usual permissions; an existing file keeps its own.
    mode_t mode = 0666;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
        // A file the user may not write is not replaced behind their back.
        if (S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) != 0)
            throw QuilloraError(CannotCreateFileMessage(target, SystemReason(errno)));
        if (S_ISDIR(st.st_mode))
            throw QuilloraError(CannotCreateFileMessage(target, SystemReason(EISDIR)));
    }
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.get() < 0)
        throw QuilloraError(CannotCreateFileMessage(target, SystemReason(errno)));
    auto fail = [&](int err) {
        ::close(fd.release());
        ::unlink(temp.c_str());
        throw QuilloraError(CannotCreateFileMessage(target, SystemReason(err)));
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        done += std::size_t(put);
    }
    if (::fsync(fd.get()) != 0)
        fail(errno);
    if (::close(fd.release()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw QuilloraError(CannotCreateFileMessage(target, SystemReason(err)));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw QuilloraError(CannotCreateFileMessage(target, SystemReason(err)));
    }
}

std::optional<FileIdentity> GetFileIdentity(const std::filesystem::path &path)
{
    struct stat st {};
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
