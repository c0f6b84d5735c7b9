#pragma once
// Output held back in an unnamed temporary file until what must come before it is known (the row
// count that heads a data file), so that it is never held in memory.

#include "common/FileDescriptor.h"

#include <functional>
#include <string>
#include <string_view>

namespace quillora::cli {

class HeldOutput {
public:
    // An unnamed file in folder; it disappears with the process however it ends. Throws
    // QuilloraError "Cannot create a temporary file in \"folder\". reason".
    explicit HeldOutput(const std::string &folder);

    // Appends bytes. Throws QuilloraError on failure (a full disk).
    void Write(std::string_view bytes);
    // Hands everything written to put, in pieces, in order.
    void SendTo(const std::function<void(std::string_view)> &put);

private:
    [[noreturn]] void Fail(int err) const;

    std::string folder_;
    FileDescriptor fd_;
};

} // namespace quillora::cli
