#include "cli/Warnings.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace quillora::cli {
namespace {

std::atomic<bool> warningsShown{true};

} // namespace

void SetWarningsShown(bool shown)
{
    warningsShown.store(shown, std::memory_order_relaxed);
}

void Warn(std::string_view message)
{
    if (!warningsShown.load(std::memory_order_relaxed))
        return;
    // One call, so that lines of several threads never mix.
    const std::string line = "quillora-cli: warning: " + std::string(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

} // namespace quillora::cli
