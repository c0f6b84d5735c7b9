#pragma once
// The suggest command: rewrite suggestions for titles, each scored by the analyze command's
// engine, best first.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quillora::cli {

struct SuggestOptions {
    std::vector<std::string> titles;           // titles given as arguments, UTF-8
    std::optional<std::string> titlesFile;     // one title per line, read as the analyze command reads
    std::size_t count = 10;                    // suggestions per title at most
    bool jsonLines = false;                    // one JSON object per line instead of text lines
    std::optional<std::string> powerWordsFile; // instead of the program's power-word file
    std::optional<std::string> thesaurusFile;  // instead of the program's thesaurus
    unsigned jobs = 0;                         // workers; 0: one per core
};

// Adds the command and its options to app; returns it so the caller can tell it was chosen.
CLI::App *AddSuggestCommand(CLI::App &app, SuggestOptions &options);

// Runs the command: for each title a line for the title itself (rank 0), then one per suggestion.
// Throws QuilloraError with the one-line reason when a file cannot be read or standard output
// cannot be written.
void RunSuggest(const SuggestOptions &options);

} // namespace quillora::cli
