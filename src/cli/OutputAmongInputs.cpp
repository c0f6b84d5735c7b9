/*
 * Compares device and inode numbers from stat to stop a command before its output file replaces
 * one of its own inputs.
 */
#include "cli/OutputAmongInputs.h"

#include "cli/TitleInput.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quillora::cli {

void RefuseOutputAmongInputs(const std::string &output, const std::vector<std::string> &inputs)
{
    struct stat out {};
    if (::stat(output.c_str(), &out) != 0 || !S_ISREG(out.st_mode))
        return;
    for (const std::string &input : inputs) {
        struct stat in {};
        // An input whose stat fails is passed over, not reported here.
        const int got = input == StdinName ? ::fstat(STDIN_FILENO, &in) : ::stat(input.c_str(), &in);
        if (got == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
            throw UsageError("Output file \"" + output + "\" is also an input.");
    }
}

} // namespace quillora::cli
