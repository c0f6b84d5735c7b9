#include "common/FileChangeWatch.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <unordered_set>

namespace quillora {
namespace {

constexpr std::uint32_t kWatchedEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                                         IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;
// The file itself is watched too: a change made through a hard link in another folder reaches the
// watches of the file and of that other folder, not of this one.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

struct ThreadWatch {
    int fd = -1;
    bool failed = false;
    std::uint64_t generation = 0;
    std::unordered_set<std::string> folders;
    std::unordered_set<int> files; // watch descriptors of watched files
    int scopeDepth = 0;
    bool scopeRead = false;

    ThreadWatch() = default;
    ThreadWatch(const ThreadWatch &) = delete;
    ThreadWatch &operator=(const ThreadWatch &) = delete;
    ~ThreadWatch()
    {
        if (fd >= 0)
            ::close(fd);
    }

    void Drain()
    {
        if (fd < 0)
            return;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                ++generation;
                // A folder that went away loses its watch; forget it so it is watched again.
                for (ssize_t off = 0; off < got;) {
                    const auto *ev = reinterpret_cast<const inotify_event *>(buffer + off);
                    if (ev->mask & (IN_IGNORED | IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF))
                        folders.clear();
                    if (ev->mask & (IN_IGNORED | IN_Q_OVERFLOW))
                        files.clear();
                    off += ssize_t(sizeof(inotify_event) + ev->len);
                }
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            break;
        }
    }
};

ThreadWatch &Local()
{
    static thread_local ThreadWatch watch;
    return watch;
}

} // namespace

bool FileChangeWatch::Watch(const std::filesystem::path &file)
{
    ThreadWatch &w = Local();
    if (w.failed)
        return false;
    std::error_code ec;
    const auto folder = std::filesystem::absolute(file, ec).parent_path();
    if (ec)
        return false;
    // A link anywhere on the way could change behind the folder watch.
    if (std::filesystem::is_symlink(file, ec) || std::filesystem::canonical(folder, ec) != folder)
        return false;
    const std::string key = folder.string();
    if (w.fd < 0) {
        w.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (w.fd < 0) {
            w.failed = true;
            return false;
        }
    }
    if (!w.folders.count(key)) {
        if (::inotify_add_watch(w.fd, key.c_str(), kWatchedEvents | IN_ONLYDIR) < 0)
            return false;
        // Events from before the watch existed cannot be seen: count the watch itself as a change.
        ++w.generation;
        w.folders.insert(key);
    }
    // The file now at the path: the same descriptor comes back while it is the file already
    // watched, a new one once the path names another file (replaced by a rename). A missing file
    // is left to the folder watch, which sees it created.
    const int wd = ::inotify_add_watch(w.fd, file.c_str(), kFileEvents);
    if (wd < 0)
        return errno == ENOENT;
    if (w.files.insert(wd).second)
        ++w.generation;
    return true;
}

std::uint64_t FileChangeWatch::Generation()
{
    ThreadWatch &w = Local();
    if (w.scopeDepth > 0) {
        if (!w.scopeRead) {
            w.Drain();
            w.scopeRead = true;
        }
        return w.generation;
    }
    w.Drain();
    return w.generation;
}

namespace {

std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

bool ThreadFileCheck::StillValid(std::uint64_t epoch, const std::filesystem::path &file) const
{
    return watched_ && epoch_ == epoch && SteadyNs() - validatedNs_ < kFullCheckIntervalNs && path_ == file.native() &&
           FileChangeWatch::Generation() == generation_;
}

void ThreadFileCheck::Begin(std::uint64_t epoch, const std::filesystem::path &file)
{
    epoch_ = epoch;
    path_ = file.native();
    validatedNs_ = SteadyNs();
    watched_ = FileChangeWatch::Watch(file);
    generation_ = FileChangeWatch::Generation();
}

std::int64_t WallClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

FileCheckScope::FileCheckScope()
{
    ThreadWatch &w = Local();
    if (w.scopeDepth++ == 0)
        w.scopeRead = false;
}

FileCheckScope::~FileCheckScope()
{
    ThreadWatch &w = Local();
    if (--w.scopeDepth == 0)
        w.scopeRead = false;
}

} // namespace quillora
