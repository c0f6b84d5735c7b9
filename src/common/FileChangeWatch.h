#pragma once
// Cheap change detection for the files that caches keep. Each thread has its own inotify
// instance watching those files and their folders; the kernel queues a change event before the
// changing call returns, so a check made after a change always sees it, with one non-blocking
// read instead of examining every file.

#include <cstdint>
#include <filesystem>

namespace quillora {

class FileChangeWatch {
public:
    // Watches the folder that holds file on the calling thread (once per folder), and the file
    // itself (again whenever the path names another file). False when no watch can be set up (no
    // inotify, limits reached); callers then examine the file each time.
    static bool Watch(const std::filesystem::path &file);

    // The calling thread's change count: it advances whenever anything changed in one of its
    // watched folders (or the event queue overflowed) since the previous call. Inside a
    // FileCheckScope the pending events are read only once.
    static std::uint64_t Generation();
};

// What one thread last validated of one file, for a cache's fast path: while the thread's folder
// watch reports nothing, the cache's epoch (advanced by its own invalidations and writes) is the
// same, and less than kFullCheckIntervalNs has passed, the file is as it was then.
class ThreadFileCheck {
public:
    // How long the watch alone is trusted before the file is examined again anyway (a safety net
    // for changes no event reports, such as writes through a memory mapping).
    static constexpr std::int64_t kFullCheckIntervalNs = 1'000'000'000;

    // True while what was validated of file under epoch may still be used.
    bool StillValid(std::uint64_t epoch, const std::filesystem::path &file) const;
    // Starts a validation of file: watches its folder and takes the change count before the
    // caller examines the file, so a change after this point shows at the next call.
    void Begin(std::uint64_t epoch, const std::filesystem::path &file);

private:
    std::uint64_t epoch_ = 0;
    std::filesystem::path::string_type path_;
    std::uint64_t generation_ = 0;
    std::int64_t validatedNs_ = 0;
    bool watched_ = false;
};

// The wall clock in nanoseconds, as file times count.
std::int64_t WallClockNs();

// How long after its last change a file's times are not trusted to show a further change: two
// writes within one tick of the file clock leave the same times, so caches compare bytes too.
inline constexpr std::int64_t kRacyWindowNs = 2'000'000'000;

// While one exists on a thread, FileChangeWatch::Generation() reads the pending events once, so
// the analysis of one title checks all its files together. Scopes nest.
class FileCheckScope {
public:
    FileCheckScope();
    ~FileCheckScope();
    FileCheckScope(const FileCheckScope &) = delete;
    FileCheckScope &operator=(const FileCheckScope &) = delete;
};

} // namespace quillora
