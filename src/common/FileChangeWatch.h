#pragma once
// Cheap change detection for the files that caches keep. Each thread has its own inotify
// instance watching the folders of those files; the kernel queues a change event before the
// changing call returns, so a check made after a change always sees it, with one non-blocking
// read instead of examining every file.

#include <cstdint>
#include <filesystem>

namespace quillora {

class FileChangeWatch {
public:
    // Watches the folder that holds file on the calling thread (once per folder). False when no
    // watch can be set up (no inotify, limits reached); callers then examine the file each time.
    static bool Watch(const std::filesystem::path &file);

    // The calling thread's change count: it advances whenever anything changed in one of its
    // watched folders (or the event queue overflowed) since the previous call. Inside a
    // FileCheckScope the pending events are read only once.
    static std::uint64_t Generation();
};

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
