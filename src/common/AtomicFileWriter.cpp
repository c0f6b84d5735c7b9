#include "common/AtomicFileWriter.h"

#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quillora {
namespace {

// The written bytes are flushed to the disk every this many bytes while the rest is made, so the
// final flush finds little left to write.
constexpr std::uint64_t FlushStep = 4ULL << 20;

// A hidden name in the target's folder; short, so that a long target name cannot push it past
// the file-name limit.
std::string TemporaryNameBeside(const std::filesystem::path &target)
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    constexpr std::uint64_t SuffixRange = 1000000000ULL;
    const std::string name =
        ".quillora-" + std::to_string(::getpid()) + "-" + std::to_string(rng() % SuffixRange) + ".tmp";
    return (target.parent_path() / name).string();
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path &path)
    : target_(PathText(path)), temp_(TemporaryNameBeside(path))
{
    // New files get the usual permissions; an existing file keeps its own.
    mode_t mode = 0666;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
        // A file the user may not write is not replaced behind their back.
        if (S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) != 0)
            throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(errno)));
        if (S_ISDIR(st.st_mode))
            throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(EISDIR)));
    }
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ < 0)
        throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(errno)));
}

AtomicFileWriter::~AtomicFileWriter()
{
    StopFlushing();
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

void AtomicFileWriter::FlushWhileWriting()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || flushWanted_; });
        if (stop_)
            return;
        flushWanted_ = false;
        lock.unlock();
        // Writes go on meanwhile; the final fsync covers whatever this one missed.
        const int err = ::fdatasync(fd_) == 0 ? 0 : errno;
        lock.lock();
        if (err != 0 && flushError_ == 0)
            flushError_ = err;
    }
}

int AtomicFileWriter::StopFlushing()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (flusher_.joinable())
        flusher_.join();
    return flushError_;
}

void AtomicFileWriter::Fail(int err)
{
    StopFlushing();
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(err)));
}

void AtomicFileWriter::Write(std::string_view bytes)
{
    if (fd_ < 0)
        throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(EBADF)));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        done += std::size_t(put);
    }
    written_ += bytes.size();
    if (written_ - flushAsked_ >= FlushStep) {
        flushAsked_ = written_;
        // Only a large file gets the flushing thread; a small one is flushed once at the end.
        if (!flusher_.joinable())
            flusher_ = std::thread([this] { FlushWhileWriting(); });
        {
            std::lock_guard lock(mutex_);
            flushWanted_ = true;
        }
        wake_.notify_one();
    }
}

void AtomicFileWriter::Commit()
{
    if (fd_ < 0)
        throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(EBADF)));
    // An error is reported by one flush only, so one the flushing thread saw fails the file too.
    if (const int err = StopFlushing(); err != 0)
        Fail(err);
    if (::fsync(fd_) != 0)
        Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp_.c_str());
        throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(err)));
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp_.c_str());
        throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(err)));
    }
}

} // namespace quillora
