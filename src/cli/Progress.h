#pragma once
// The progress bar of a long command, drawn on standard error: by default only when that is a
// terminal which the output does not go to as well.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quillora::cli {

// Fewer titles than this finish too fast for a bar to help: the bar appears once this many are
// done.
inline constexpr std::size_t ProgressMinTitles = 5000;

class Progress {
public:
    // A bar for inputs of totalBytes bytes (nothing: a size not known in advance, such as a pipe's;
    // the count of titles done is shown alone then). It draws only when enabled, and once
    // minTitles titles are done.
    Progress(std::optional<std::uint64_t> totalBytes, bool enabled, std::size_t minTitles = ProgressMinTitles);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    // Records that titles are done and bytes of the input read; redraws at most a few times a
    // second.
    void Update(std::uint64_t bytes, std::size_t titles);
    // Draws the finished bar and ends its line.
    void Finish();

private:
    void Draw(std::uint64_t bytes, std::size_t titles);

    std::optional<std::uint64_t> totalBytes_;
    bool enabled_;
    std::size_t minTitles_;
    bool drawn_ = false;
    bool finished_ = false;
    std::size_t titles_ = 0;
    std::uint64_t drawnBytes_ = 0; // what the last bar drawn shows
    std::size_t drawnTitles_ = 0;
    std::chrono::steady_clock::time_point lastDraw_{};
};

enum class ProgressMode {
    Auto,   // when ProgressWanted says so
    Always, // on standard error, whatever it is, from the first title
    Never,
};

// True when standard error is a terminal and the output (outputFile, or standard output when
// there is none) is not that same terminal, where the bar would mix with the results.
bool ProgressWanted(const std::optional<std::string> &outputFile);

} // namespace quillora::cli
