#include "cli/Progress.h"

#include <string>
#include <unistd.h>

namespace quillora::cli {
namespace {

constexpr int BarWidth = 40;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

} // namespace

Progress::Progress(std::size_t total, bool enabled) : total_(total), enabled_(enabled && total > 0) {}

Progress::~Progress()
{
    if (enabled_ && !finished_)
        std::fputc('\n', stderr); // a failed run leaves its last bar on its own line
}

void Progress::Update(std::size_t done)
{
    if (!enabled_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDraw_ < RedrawInterval)
        return;
    lastDraw_ = now;
    Draw(done);
}

void Progress::Finish()
{
    if (!enabled_ || finished_)
        return;
    Draw(total_);
    std::fputc('\n', stderr);
    finished_ = true;
}

void Progress::Draw(std::size_t done)
{
    const int filled = int(double(done) / double(total_) * BarWidth);
    const int percent = int(double(done) * 100 / double(total_));
    std::string bar(std::size_t(filled), '=');
    bar.resize(BarWidth, ' ');
    std::fprintf(stderr, "\r[%s] %3d%% %zu/%zu titles", bar.c_str(), percent, done, total_);
    std::fflush(stderr);
}

bool ProgressWanted(std::size_t total)
{
    return total > ProgressMinTitles && ::isatty(STDERR_FILENO) == 1;
}

} // namespace quillora::cli
