#pragma once
// A file written piece by piece and put in place atomically: the pieces go to a temporary file
// beside the target, which replaces the target only when the whole content is written and
// flushed; a failure, or an object dropped before Commit, leaves any old file intact.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillora::cli {

class AtomicOutputFile {
public:
    // Creates the temporary file for path. Throws QuilloraError "Cannot create file \"…\". reason"
    // when path is a folder, an existing file the user may not write, or cannot be created.
    explicit AtomicOutputFile(const std::filesystem::path &path);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile &) = delete;
    AtomicOutputFile &operator=(const AtomicOutputFile &) = delete;

    // Appends bytes to the temporary file. Throws QuilloraError "Cannot create file …" on failure.
    void Write(std::string_view bytes);
    // Flushes the temporary file and renames it over the target. Throws QuilloraError
    // "Cannot create file …" on failure, the target then untouched.
    void Commit();

private:
    [[noreturn]] void Fail(int err);

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    std::uint64_t written_ = 0;
    std::uint64_t flushStarted_ = 0; // bytes whose write-back to the disk has been started
};

} // namespace quillora::cli
