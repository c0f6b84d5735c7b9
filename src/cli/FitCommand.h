#pragma once
// The fit command: learns from the user's own history of titles and their clicks or opens which
// measured features predict their readers, reports it, and saves the model as a profile that
// `analyze --profile` predicts rates with.

#include "titles/AudienceHistory.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace quillora::cli {

struct FitOptions {
    std::string history;                // the CSV file
    std::optional<std::string> profile; // where the profile is written
    bool jsonLines = false;             // the report as JSON lines
    HistoryColumnNames columns;
    unsigned jobs = 0; // workers scoring the titles; 0: one per core
};

// Adds the command and its options to app; returns it so the caller can tell it was chosen.
CLI::App *AddFitCommand(CLI::App &app, FitOptions &options);

// Runs the command. Throws QuilloraError with the one-line reason when the history cannot be read
// or fitted (too few rows, a bad value), or a file cannot be written.
void RunFit(const FitOptions &options);

} // namespace quillora::cli
