#pragma once
// A file written piece by piece and put in place atomically: the pieces go to a temporary file
// beside the target, which replaces the target only when the whole content is written and
// flushed; a failure, or an object dropped before Commit, leaves any old file intact.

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
    // Creates the temporary file for path. Throws QuilloraError "Cannot create file \"…\". reason"
    // when path is a folder, an existing file the user may not write, or cannot be created.
    explicit AtomicFileWriter(const std::filesystem::path &path);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    // Appends bytes to the temporary file. Throws QuilloraError "Cannot create file …" on failure.
    void Write(std::string_view bytes);
    // Flushes the temporary file and renames it over the target. Throws QuilloraError
    // "Cannot create file …" on failure, the target then untouched.
    void Commit();

private:
    [[noreturn]] void Fail(int err);
    // Flushes what is written so far on a thread of its own whenever enough is waiting.
    void FlushWhileWriting();
    // Stops the flushing thread; returns the error of a flush it made (0: none).
    int StopFlushing();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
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
