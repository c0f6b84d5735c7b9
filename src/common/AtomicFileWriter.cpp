#include "common/AtomicFileWriter.h"

#include "common/FileDescriptor.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace quillora {
namespace {

constexpr std::string_view TempPrefix = ".quillora-";
constexpr std::string_view TempSuffix = ".tmp";
// Symbolic links followed before a chain counts as a loop, as the system itself counts.
constexpr int MaxLinkHops = 40;

// The open temporary files, listed where a signal handler can read them without locking.
struct TempSlot {
    std::atomic<int> state{0}; // 0 free, 1 being filled, 2 listed
    char path[PATH_MAX]{};
};
constexpr int TempSlotCount = 32;
TempSlot gTempSlots[TempSlotCount];

int ListTemporary(const std::string &path)
{
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < TempSlotCount; ++i) {
        int expected = 0;
        if (gTempSlots[i].state.compare_exchange_strong(expected, 1)) {
            std::memcpy(gTempSlots[i].path, path.c_str(), path.size() + 1);
            gTempSlots[i].state.store(2);
            return i;
        }
    }
    return -1; // not listed: a signal then leaves it for the next run to remove
}

void UnlistTemporary(int slot)
{
    if (slot >= 0)
        gTempSlots[slot].state.store(0);
}

std::string FolderOf(const std::string &path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A hidden name in the folder, short so that a long target name cannot push it past the file-name
// limit, holding the process id so that a later run can tell whether its writer still runs.
std::string TemporaryNameIn(const std::string &folder)
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    constexpr std::uint64_t SuffixRange = 1000000000ULL;
    std::string name(TempPrefix);
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(rng() % SuffixRange);
    name += TempSuffix;
    return (std::filesystem::path(folder) / name).string();
}

// The file a write to path replaces: path itself, or the final target of the symbolic links it
// names (a relative link counts from the link's own folder). Throws for a loop.
std::string FinalTarget(const std::string &path)
{
    std::string p = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        std::string link(std::size_t(PATH_MAX), '\0');
        const ssize_t got = ::readlink(p.c_str(), link.data(), link.size());
        if (got < 0)
            throw QuilloraError(CannotCreateFileMessage(path, SystemReason(errno)));
        link.resize(std::size_t(got));
        p = link.front() == '/' ? link : (std::filesystem::path(FolderOf(p)) / link).string();
    }
    throw QuilloraError(CannotCreateFileMessage(path, SystemReason(ELOOP)));
}

// Removes the temporary files of this writer in folder that the user owns and whose process is
// gone (a run killed, or a power cut).
void RemoveAbandonedTemporaries(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const int dfd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (!AtomicFileWriter::IsAbandonedTemporaryName(entry->d_name))
            continue;
        struct stat st {};
        if (::fstatat(dfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(dfd, entry->d_name, 0);
    }
    ::closedir(dir);
}

int ConnectSocket(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return -1;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return -1;
    return fd.release();
}

// Flushes the folder's entries, so a renamed file is found there after a power cut. Some file
// systems cannot flush a folder; the file itself is flushed already, so that is no failure.
void FlushFolder(const std::string &folder)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        (void)::fsync(fd.get());
}

// Closes every descriptor but a and b (a < b), in a process of one thread.
void CloseAllBut(int a, int b) noexcept
{
    if (a > 0)
        ::close_range(0, unsigned(a) - 1, 0);
    if (b > a + 1)
        ::close_range(unsigned(a) + 1, unsigned(b) - 1, 0);
    ::close_range(unsigned(b) + 1, ~0U, 0);
}

} // namespace

bool AtomicFileWriter::KeepReplacedFileAside()
{
    // O_PATH holds the file without reading it, so a file the user may only write is kept too.
    FileDescriptor old(::open(replace_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (old.get() < 0 || ::fstat(old.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        std::uint64_t(st.st_size) < FreeAsideMinBytes)
        return false;
    // On a nearly full disk the space comes back at once, so that a run right after this one
    // finds it: the helper is used only while twice the old file's size is free.
    struct statvfs disk {};
    if (::fstatvfs(old.get(), &disk) != 0 ||
        std::uint64_t(disk.f_bavail) * disk.f_frsize < 2 * std::uint64_t(st.st_size))
        return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    // Signals wait until the helper has dropped the handlers it inherits (they act for this
    // process: removing its temporary files); it then ends by a signal's default action, or when
    // the pipe's other end closes. Either way its descriptors close and the old file is freed.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The helper: only calls safe after forking a process of several threads.
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        for (int sig = 1; sig < NSIG; ++sig)
            ::sigaction(sig, &byDefault, nullptr);
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        const int held = old.get(), quit = ends[0];
        CloseAllBut(std::min(held, quit), std::max(held, quit));
        char byte;
        while (::read(quit, &byte, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(ends[0]);
    if (pid < 0) {
        ::close(ends[1]);
        return false;
    }
    holdEnd_ = ends[1];
    return true;
}

bool AtomicFileWriter::IsAbandonedTemporaryName(std::string_view name)
{
    if (!name.starts_with(TempPrefix) || !name.ends_with(TempSuffix))
        return false;
    name.remove_prefix(TempPrefix.size());
    name.remove_suffix(TempSuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size())
        return false;
    for (char c : name.substr(dash + 1))
        if (c < '0' || c > '9')
            return false;
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
    if (ec != std::errc{} || end != name.data() + dash || pid <= 0)
        return false;
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path &path) : target_(PathText(path))
{
    if (target_.empty())
        throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(ENOENT)));
    replace_ = FinalTarget(target_);
    // New files get the usual permissions; an existing file keeps its own.
    mode_t mode = 0666;
    bool exists = false;
    struct stat st {};
    if (::stat(replace_.c_str(), &st) == 0) {
        exists = true;
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
            straight_ = true;
            fd_ = S_ISSOCK(st.st_mode) ? ConnectSocket(replace_)
                                       : ::open(replace_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd_ < 0)
                throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(errno)));
            return;
        }
        if (S_ISDIR(st.st_mode))
            throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(EISDIR)));
        if (!S_ISREG(st.st_mode))
            throw QuilloraError(CannotCreateFileMessage(target_, "Not a regular file"));
        // A file the user may not write is not replaced behind their back.
        if (::access(replace_.c_str(), W_OK) != 0)
            throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(errno)));
        mode = st.st_mode & 07777;
    }
    const std::string folder = FolderOf(replace_);
    RemoveAbandonedTemporaries(folder);
    temp_ = TemporaryNameIn(folder);
    // Listed before it exists, so that a signal arriving at any moment from now on removes it.
    slot_ = ListTemporary(temp_);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ < 0) {
        const int err = errno;
        std::string reason = SystemReason(err);
        if (exists && (err == EACCES || err == EPERM))
            reason += " (the folder \"" + folder + "\" must be writable to replace the file safely)";
        temp_.clear();
        UnlistTemporary(slot_);
        slot_ = -1;
        throw QuilloraError(CannotCreateFileMessage(target_, reason));
    }
    if (exists)
        (void)::fchmod(fd_, mode); // the creation mask must not narrow an existing file's permissions
}

AtomicFileWriter::~AtomicFileWriter()
{
    StopFlushing();
    Discard();
}

void AtomicFileWriter::Discard() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
    if (holdEnd_ >= 0)
        ::close(holdEnd_); // the helper ends, freeing the old file when it was replaced
    holdEnd_ = -1;
    UnlistTemporary(slot_);
    slot_ = -1;
}

void AtomicFileWriter::RemoveTemporaryFilesNow() noexcept
{
    for (TempSlot &slot : gTempSlots)
        if (slot.state.load() == 2)
            ::unlink(slot.path);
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

void AtomicFileWriter::Fail(int err, bool writing)
{
    StopFlushing();
    Discard();
    throw QuilloraError(writing ? CannotWriteFileMessage(target_, SystemReason(err))
                                : CannotCreateFileMessage(target_, SystemReason(err)));
}

void AtomicFileWriter::Write(std::string_view bytes)
{
    if (fd_ < 0)
        throw QuilloraError(CannotWriteFileMessage(target_, SystemReason(EBADF)));
    if (const int err = WriteAllBytes(fd_, bytes); err != 0)
        Fail(err);
    CountWritten(bytes.size());
}

void AtomicFileWriter::CountWritten(std::uint64_t bytes)
{
    std::unique_lock lock(mutex_);
    written_ += bytes;
    if (straight_ || written_ - flushAsked_ < FlushStep)
        return;
    flushAsked_ = written_;
    // Only a large file gets the flushing thread; a small one is flushed once at the end, and so
    // is a large one when no thread can be started.
    if (!flusher_.joinable()) {
        try {
            flusher_ = std::thread([this] { FlushWhileWriting(); });
        } catch (const std::exception &) { // std::system_error, or std::bad_alloc
            return;
        }
    }
    flushWanted_ = true;
    lock.unlock();
    wake_.notify_one();
}

void AtomicFileWriter::WriteAt(std::uint64_t offset, std::string_view bytes)
{
    if (fd_ < 0 || straight_)
        throw QuilloraError(CannotWriteFileMessage(target_, SystemReason(EBADF)));
    // The file is not discarded here: other threads may still be writing into it. The owner's
    // destructor removes it.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw QuilloraError(CannotWriteFileMessage(target_, SystemReason(errno)));
        }
        if (n == 0)
            throw QuilloraError(CannotWriteFileMessage(target_, SystemReason(ENOSPC)));
        done += std::size_t(n);
    }
    CountWritten(bytes.size());
}

void AtomicFileWriter::ContinueAfter(std::uint64_t size)
{
    if (fd_ < 0 || straight_)
        throw QuilloraError(CannotWriteFileMessage(target_, SystemReason(EBADF)));
    if (::lseek(fd_, off_t(size), SEEK_SET) < 0)
        Fail(errno);
}

void AtomicFileWriter::Commit()
{
    if (fd_ < 0)
        throw QuilloraError(CannotCreateFileMessage(target_, SystemReason(EBADF)));
    if (straight_) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            throw QuilloraError(CannotWriteFileMessage(target_, SystemReason(errno)));
        return;
    }
    // An error is reported by one flush only, so one the flushing thread saw fails the file too.
    if (const int err = StopFlushing(); err != 0)
        Fail(err);
    if (::fsync(fd_) != 0)
        Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        Fail(errno);
    // The helper, when there is one, holds the old file from before the rename to after it.
    if (freeAside_)
        KeepReplacedFileAside();
    if (::rename(temp_.c_str(), replace_.c_str()) != 0)
        Fail(errno, false);
    temp_.clear();
    UnlistTemporary(slot_);
    slot_ = -1;
    FlushFolder(FolderOf(replace_));
}

} // namespace quillora
