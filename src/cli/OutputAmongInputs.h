#pragma once
// The check that a command's output file is none of the files it reads: writing it would replace
// what is being read, and the user's list would be lost.

#include "common/QuilloraError.h"

#include <string>
#include <vector>

namespace quillora::cli {

// A mistake in the command line itself: the tool reports it and ends with the usage status.
class UsageError : public QuilloraError {
public:
    using QuilloraError::QuilloraError;
};

// Throws UsageError "Output file \"output\" is also an input." when the regular file that writing
// output replaces (the final target of its links) is one of inputs, compared by device and inode,
// so that another name, a symbolic link or a hard link for it is found too ("-": standard input).
// An output that does not exist yet, or is no regular file, reads nothing back and passes.
void RefuseOutputAmongInputs(const std::string &output, const std::vector<std::string> &inputs);

} // namespace quillora::cli
