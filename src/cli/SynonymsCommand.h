#pragma once
// The synonyms command: the rows the title editor's synonym grid shows for each word, from the
// program's thesaurus, with the green flag of its power-word list.

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quillora::cli {

struct SynonymsOptions {
    std::vector<std::string> words;            // the queries, UTF-8
    bool jsonLines = false;                    // one JSON object per word instead of text lines
    std::optional<std::string> powerWordsFile; // instead of the program's power-word file
    std::optional<std::string> thesaurusFile;  // instead of the program's thesaurus
    bool verbose = false;                      // notes on standard error (a data folder not used)
};

// Adds the command and its options to app; returns it so the caller can tell it was chosen.
CLI::App *AddSynonymsCommand(CLI::App &app, SynonymsOptions &options);

// The command line args (the program's name first) as the parser is to read it: when command is
// chosen, every argument after its first word is a word too, even one that starts with "-" (the
// words are put after a "--"; a "--" among them is dropped once, as it was when given).
std::vector<std::string> ArgumentsWithLiteralWords(const CLI::App &command, std::vector<std::string> args);

// Runs the command. Throws QuilloraError with the one-line reason when the thesaurus or the
// power-word file cannot be read, or standard output cannot be written.
void RunSynonyms(const SynonymsOptions &options);

} // namespace quillora::cli
