#pragma once
// A file written piece by piece and put in place atomically: the pieces go to a temporary file
// beside the target, which replaces the target only when the whole content is written and
// flushed; a failure, or an object dropped before Commit, leaves any old file intact.
//
// What the target is decides how it is written:
// - a regular file, or nothing yet: through the temporary file, renamed over it; the folder is
//   flushed after the rename, so the new file survives a power cut;
// - a symbolic link: its final target is replaced that way, in the final target's folder, and the
//   link stays;
// - a character device, FIFO or socket: written straight into (no temporary file, no rename);
// - anything else (a folder, a block device): refused.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace quillora {

class AtomicFileWriter {
public:
    // Opens path for writing as described above. Throws QuilloraError
    // "Cannot create file \"…\". reason" when path is a folder or another kind of file that cannot
    // be written, an existing file the user may not write, or cannot be created. Temporary files
    // of earlier runs whose process is gone are removed from the folder first.
    explicit AtomicFileWriter(const std::filesystem::path &path);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    // Appends bytes. Throws QuilloraError "Cannot write file …" on failure.
    void Write(std::string_view bytes);
    // Flushes the temporary file and renames it over the target (for a device, FIFO or socket:
    // closes it). Throws QuilloraError on failure, the target then untouched: "Cannot write
    // file …" when the bytes could not all be written, "Cannot create file …" when the file could
    // not be put in place.
    void Commit();

    // For a process that ends soon after Commit (the command-line tool): a large regular file that
    // Commit replaces is then freed by a short-lived helper process once this writer is gone,
    // rather than inside the rename (freeing a large file's cached pages and blocks takes a tenth
    // of a second or more). The replacement stays as atomic; the old file has no name from the
    // rename on and its space comes back moments later. Without a helper (none can be started, or
    // less than twice the old file's size is free), the rename frees it as before.
    void FreeReplacedFileAside() { freeAside_ = true; }
    // Replaced files smaller than this are freed in the rename all the same.
    static constexpr std::uint64_t FreeAsideMinBytes = 16ULL << 20;

    // True when the bytes go straight into the target (a device, FIFO or socket).
    bool WritesStraight() const { return straight_; }

    // Writes bytes at offset (from the file's start) of a file written through a temporary file,
    // from any thread, several at once; the pieces written so may come in any order. Throws
    // QuilloraError "Cannot write file …" on failure, which leaves the file to be discarded (the
    // target untouched).
    void WriteAt(std::uint64_t offset, std::string_view bytes);
    // After the pieces written at offsets: the file holds size bytes, and Write appends after them.
    void ContinueAfter(std::uint64_t size);

    // Files written through a temporary file reach the disk on a thread of their own from this
    // many bytes on, so the final flush finds little left to write.
    static constexpr std::uint64_t FlushStep = 4ULL << 20;

    // Removes the temporary files of every writer still open in this process. Safe to call from a
    // signal handler; the writers are unusable afterwards.
    static void RemoveTemporaryFilesNow() noexcept;

    // True when name is a temporary file of this writer whose process no longer runs.
    static bool IsAbandonedTemporaryName(std::string_view name);

private:
    // Discards the file and throws the message for err: a write that failed, or else (creating)
    // the file that could not be put in place.
    [[noreturn]] void Fail(int err, bool writing = true);
    // Flushes what is written so far on a thread of its own whenever enough is waiting.
    void FlushWhileWriting();
    // Counts bytes more written and has them flushed when enough are waiting.
    void CountWritten(std::uint64_t bytes);
    // Stops the flushing thread; returns the error of a flush it made (0: none).
    int StopFlushing();
    // Closes the file, removes the temporary file and lets a helper go.
    void Discard() noexcept;

    // Keeps the file about to be replaced open in a helper process until `holdEnd_` is closed (by
    // Discard); false when there is nothing worth keeping or no helper.
    bool KeepReplacedFileAside();

    std::string target_;  // the path as given, for messages
    std::string replace_; // the regular file replaced (the link's final target for a link)
    std::string temp_;    // the temporary file while it exists
    bool straight_ = false;
    int fd_ = -1;
    int slot_ = -1; // where temp_ is listed for RemoveTemporaryFilesNow
    bool freeAside_ = false;
    int holdEnd_ = -1; // the pipe whose closing lets the helper free the replaced file
    std::uint64_t written_ = 0;
    std::uint64_t flushAsked_ = 0; // bytes written when a flush was last asked for

    std::mutex mutex_;
    std::condition_variable wake_;
    bool flushWanted_ = false;
    bool stop_ = false;
    int flushError_ = 0;
    std::thread flusher_;
};

} // namespace quillora
