#include "cli/Progress.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace quillora::cli {
namespace {

constexpr int BarWidth = 40;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

} // namespace

Progress::Progress(std::optional<std::uint64_t> totalBytes, bool enabled)
    : totalBytes_(totalBytes), enabled_(enabled && totalBytes != std::uint64_t(0))
{
}

Progress::~Progress()
{
    if (drawn_ && !finished_)
        std::fputc('\n', stderr); // a failed run leaves its last bar on its own line
}

void Progress::Update(std::uint64_t bytes, std::size_t titles)
{
    titles_ = titles;
    if (!enabled_ || titles < ProgressMinTitles)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDraw_ < RedrawInterval)
        return;
    lastDraw_ = now;
    Draw(bytes, titles);
}

void Progress::Finish()
{
    if (!drawn_ || finished_)
        return;
    Draw(totalBytes_.value_or(0), titles_);
    std::fputc('\n', stderr);
    finished_ = true;
}

void Progress::Draw(std::uint64_t bytes, std::size_t titles)
{
    drawn_ = true;
    if (!totalBytes_) {
        std::fprintf(stderr, "\r%zu titles", titles);
    } else {
        const double part = std::min(1.0, double(bytes) / double(*totalBytes_));
        std::string bar(std::size_t(part * BarWidth), '=');
        bar.resize(BarWidth, ' ');
        std::fprintf(stderr, "\r[%s] %3d%% %zu titles", bar.c_str(), int(part * 100), titles);
    }
    std::fflush(stderr);
}

bool ProgressWanted()
{
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace quillora::cli
