#pragma once
// The project's one exception type: a message the user can read, and the system's reason.

#include <stdexcept>
#include <string>

namespace quillora {

class QuilloraError : public std::runtime_error {
public:
    // message is complete text for the user (already holding the reason, when there is one).
    explicit QuilloraError(const std::string &message) : std::runtime_error(message) {}
};

// "Cannot open file \"path\". reason" — the text the program shows for a file it cannot read.
std::string CannotOpenFileMessage(const std::string &path, const std::string &reason);
// "Cannot create file \"path\". reason" — the text for a file it cannot write.
std::string CannotCreateFileMessage(const std::string &path, const std::string &reason);
// "Cannot write file \"path\". reason" — the text for a file made that could not be written whole.
std::string CannotWriteFileMessage(const std::string &path, const std::string &reason);
// "Cannot create folder \"path\". reason" — the text for a folder that cannot be made or used.
std::string CannotCreateFolderMessage(const std::string &path, const std::string &reason);
// The system's text for errno value err ("No such file or directory").
std::string SystemReason(int err);

} // namespace quillora
