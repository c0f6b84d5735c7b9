#include "cli/Signals.h"

#include "common/AtomicFileWriter.h"

#include <csignal>

namespace quillora::cli {
namespace {

void OnSignal(int signal)
{
    AtomicFileWriter::RemoveTemporaryFilesNow();
    // The handler was reset on entry and the signal is not blocked in it: raising it again ends
    // the process the way the signal itself would have.
    ::raise(signal);
}

} // namespace

void RemoveTemporaryFilesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction old {};
        // A signal the caller chose to ignore (nohup, a shell's background job) stays ignored.
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace quillora::cli
