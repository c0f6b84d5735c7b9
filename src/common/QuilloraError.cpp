/*
 * Builds the texts shown when a file or folder operation fails: each message quotes the path and
 * ends with the caller's reason unchanged, which SystemReason can supply from an errno value.
 */
#include "common/QuilloraError.h"

#include <cstring>

namespace quillora {

std::string CannotOpenFileMessage(const std::string &path, const std::string &reason)
{
    return "Cannot open file \"" + path + "\". " + reason;
}

std::string CannotCreateFileMessage(const std::string &path, const std::string &reason)
{
    return "Cannot create file \"" + path + "\". " + reason;
}

std::string CannotWriteFileMessage(const std::string &path, const std::string &reason)
{
    return "Cannot write file \"" + path + "\". " + reason;
}

std::string CannotCreateFolderMessage(const std::string &path, const std::string &reason)
{
    return "Cannot create folder \"" + path + "\". " + reason;
}

std::string SystemReason(int err)
{
    // Copied into a string at once, because a later strerror call may overwrite the buffer it
    // returns.
    return std::strerror(err);
}

} // namespace quillora
