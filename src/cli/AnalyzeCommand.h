#pragma once
// The analyze command: scores titles read from files or standard input and writes one result per
// title in the chosen format.

#include "cli/OutputFormats.h"
#include "cli/Progress.h"

#include <optional>
#include <string>
#include <vector>

namespace quillora::cli {

struct AnalyzeOptions {
    std::vector<std::string> inputs; // file names, "-" for standard input; none: standard input
    OutputFormat format = OutputFormat::Csv;
    std::optional<std::string> powerWordsFile; // instead of the program's power-word file
    std::optional<std::string> outputFile;     // written atomically; none: standard output
    unsigned jobs = 0;                         // 0: one per core
    bool insights = false;                     // insights columns / object (csv, txt, jsonl)
    bool verbose = false;                      // notes on standard error (a data folder not used)
    CsvExtras csvExtras;                       // csv and txt only
    ProgressMode progress = ProgressMode::Auto;
    bool quiet = false;                     // no progress and no warnings: errors only
    std::optional<std::string> profileFile; // an audience profile: a predicted rate per title
};

// Titles handed to one worker at a time, at most (and no more than the bytes read at a time,
// unless one title is longer).
inline constexpr std::size_t TitlesPerPiece = 512;

// Runs the command. Throws QuilloraError with the one-line reason when an input, the power-word
// file, a data file or the output cannot be read or written.
void RunAnalyze(const AnalyzeOptions &options);

} // namespace quillora::cli
