#include "cli/TitleInput.h"

#include "common/Codecs.h"
#include "common/FileDescriptor.h"
#include "common/QuilloraError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillora::cli {
namespace {

std::string Quoted(const std::string &name)
{
    return name == StdinName ? "standard input" : "'" + name + "'";
}

[[noreturn]] void Fail(const char *what, const std::string &name, const std::string &reason)
{
    throw QuilloraError(std::string(what) + " " + Quoted(name) + ": " + reason);
}

std::string ReadAll(int fd, const std::string &name)
{
    std::string data;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot read", name, SystemReason(errno));
        }
        if (got == 0)
            return data;
        if (data.size() + std::uint64_t(got) > MaxInputBytes)
            Fail("cannot read", name, "File too large");
        data.append(buffer, std::size_t(got));
    }
}

} // namespace

std::vector<Text> TitlesFromBytes(std::string_view bytes)
{
    const Text text = DecodeDetectingBom(bytes, TextEncoding::Utf8).text;
    std::vector<Text> titles;
    for (TextView line : SplitLineViews(text)) {
        const TextView title = TrimView(line);
        if (!title.empty())
            titles.emplace_back(title);
    }
    return titles;
}

void CheckReadable(const std::string &name)
{
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        Fail("cannot open", name, SystemReason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode))
        Fail("cannot open", name, SystemReason(EISDIR));
}

std::string ReadInputBytes(const std::string &name, bool &stdinTaken)
{
    if (name == StdinName) {
        if (stdinTaken)
            return {};
        stdinTaken = true;
        return ReadAll(STDIN_FILENO, name);
    }
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        Fail("cannot open", name, SystemReason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            Fail("cannot open", name, SystemReason(EISDIR));
        if (S_ISREG(st.st_mode) && std::uint64_t(st.st_size) > MaxInputBytes)
            Fail("cannot read", name, "File too large");
    }
    return ReadAll(fd.get(), name);
}

std::vector<Text> ReadTitles(const std::vector<std::string> &names)
{
    const std::vector<std::string> stdinOnly{std::string(StdinName)};
    bool stdinTaken = false;
    std::vector<Text> titles;
    for (const std::string &name : names.empty() ? stdinOnly : names) {
        std::vector<Text> more = TitlesFromBytes(ReadInputBytes(name, stdinTaken));
        if (titles.empty())
            titles = std::move(more);
        else
            titles.insert(titles.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return titles;
}

} // namespace quillora::cli
