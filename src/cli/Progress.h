#pragma once
// The progress bar of a long command, drawn on standard error when it is a terminal.

#include <chrono>
#include <cstddef>
#include <cstdio>

namespace quillora::cli {

// Fewer titles than this finish too fast for a bar to help.
inline constexpr std::size_t ProgressMinTitles = 5000;

class Progress {
public:
    // A bar for total items; it draws only when enabled (see ProgressWanted).
    Progress(std::size_t total, bool enabled);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    // Records that done items are finished; redraws at most a few times a second.
    void Update(std::size_t done);
    // Draws the finished bar and ends its line.
    void Finish();

private:
    void Draw(std::size_t done);

    std::size_t total_;
    bool enabled_;
    bool finished_ = false;
    std::chrono::steady_clock::time_point lastDraw_{};
};

// True when standard error is a terminal and total is more than ProgressMinTitles.
bool ProgressWanted(std::size_t total);

} // namespace quillora::cli
