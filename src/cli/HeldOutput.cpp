/*
 * Spools bytes to a file without a name and replays them from the start. Write and SendTo share
 * one file position, so put must not call Write on the same object while SendTo is reading.
 */
#include "cli/HeldOutput.h"

#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace quillora::cli {
namespace {

constexpr std::size_t ReadBackBytes = std::size_t(1) << 20;

int OpenUnnamed(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Just these errors lead to the named file; others, such as a denied permission, go back with
    // errno set for the constructor to report.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    // A file system without unnamed files: a named one, removed at once.
    std::string name = folder + "/.quillora-held-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    // The open descriptor keeps the contents alive after the name is gone.
    if (named >= 0)
        ::unlink(name.c_str());
    return named;
}

} // namespace

HeldOutput::HeldOutput(const std::string &folder) : folder_(folder), fd_(OpenUnnamed(folder))
{
    if (fd_.get() < 0)
        Fail(errno);
}

void HeldOutput::Fail(int err) const
{
    throw QuilloraError("Cannot create a temporary file in \"" + folder_ + "\". " + SystemReason(err));
}

void HeldOutput::Write(std::string_view bytes)
{
    if (const int err = WriteAllBytes(fd_.get(), bytes); err != 0)
        Fail(err);
}

void HeldOutput::SendTo(const std::function<void(std::string_view)> &put)
{
    if (::lseek(fd_.get(), 0, SEEK_SET) != 0)
        Fail(errno);
    std::string buffer(ReadBackBytes, '\0');
    for (;;) {
        const ssize_t got = ::read(fd_.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        if (got == 0)
            return;
        // The view points into the buffer that the next read overwrites, so put must use or copy
        // the bytes before returning.
        put(std::string_view(buffer.data(), std::size_t(got)));
    }
}

} // namespace quillora::cli
