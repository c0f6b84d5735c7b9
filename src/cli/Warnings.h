#pragma once
// The warnings of the command-line tool on standard error, which --quiet silences (errors are
// shown all the same).

#include <string_view>

namespace quillora::cli {

// Whether Warn shows anything (it does until told otherwise).
void SetWarningsShown(bool shown);
// Writes "quillora-cli: warning: " and message as one line on standard error. Any thread may
// call it.
void Warn(std::string_view message);

} // namespace quillora::cli
