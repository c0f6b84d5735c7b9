/*
 * Draws a one-line progress display on standard error, rewriting the same line after a carriage
 * return. Update stores the title count on every call but hands few of them to Draw, which notes
 * what it put on the screen; Finish compares that note with the last figures and draws again only
 * if they differ. ProgressWanted stands apart from the class and compares device numbers to learn
 * whether display and results would share a terminal.
 */
#include "cli/Progress.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace quillora::cli {
namespace {

constexpr int BarWidth = 40;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

} // namespace

// A known size of 0 turns the bar off, since Draw divides by it; an unknown size leaves it on.
Progress::Progress(std::optional<std::uint64_t> totalBytes, bool enabled, std::size_t minTitles)
    : totalBytes_(totalBytes), enabled_(enabled && totalBytes != std::uint64_t(0)), minTitles_(minTitles)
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
    if (!enabled_ || titles < minTitles_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDraw_ < RedrawInterval)
        return;
    lastDraw_ = now;
    Draw(bytes, titles);
}

void Progress::Finish()
{
    if (finished_ || !(drawn_ || (enabled_ && titles_ >= minTitles_)))
        return;
    const std::uint64_t bytes = totalBytes_.value_or(0);
    if (!drawn_ || drawnBytes_ != bytes || drawnTitles_ != titles_)
        Draw(bytes, titles_);
    std::fputc('\n', stderr);
    finished_ = true;
}

void Progress::Draw(std::uint64_t bytes, std::size_t titles)
{
    drawn_ = true;
    drawnBytes_ = bytes;
    drawnTitles_ = titles;
    if (!totalBytes_) {
        std::fprintf(stderr, "\r%zu titles", titles);
    } else {
        // Bytes beyond the total count as full, which keeps the bar within its width: 50 of 200
        // bytes give 10 of 40 marks and 25%.
        const double part = std::min(1.0, double(bytes) / double(*totalBytes_));
        std::string bar(std::size_t(part * BarWidth), '=');
        bar.resize(BarWidth, ' ');
        std::fprintf(stderr, "\r[%s] %3d%% %zu titles", bar.c_str(), int(part * 100), titles);
    }
    std::fflush(stderr);
}

bool ProgressWanted(const std::optional<std::string> &outputFile)
{
    struct stat err {};
    if (::isatty(STDERR_FILENO) != 1 || ::fstat(STDERR_FILENO, &err) != 0)
        return false;
    struct stat out {};
    if (outputFile ? ::stat(outputFile->c_str(), &out) != 0 : ::fstat(STDOUT_FILENO, &out) != 0)
        return true; // a file still to be made
    if (!S_ISCHR(out.st_mode))
        return true;
    // The same terminal under any name (/dev/pts/N, /dev/stdout), or the controlling terminal.
    return out.st_rdev != err.st_rdev && out.st_rdev != makedev(5, 0);
}

} // namespace quillora::cli
