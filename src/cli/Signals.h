#pragma once
// What the command-line tool does when it is interrupted.

namespace quillora::cli {

// On SIGINT, SIGTERM, SIGHUP and SIGPIPE: removes the temporary files of the output being
// written, then ends the process by the same signal, so the shell sees 130, 143, 129 or 141.
void RemoveTemporaryFilesOnSignals();

} // namespace quillora::cli
