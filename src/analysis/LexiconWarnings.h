#pragma once
// Warnings about lexicon files that cannot do their work: an empty, binary, UTF-16 or cut-short
// lexicon is read without an error, and every title then scores as neutral with no word said.

#include "analysis/SentimentScore.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quillora {

// The number of lines each lexicon is expected to hold (the program's own copies); 0: none known.
struct LexiconExpectation {
    std::size_t sentimentLines = 0;
    std::size_t posLines = 0;
};

// The warnings about the lexicons of files not given before in this process, one per file at
// most: a file with no valid line, with fewer valid lines than half its lines, or with fewer lines
// than half of those expected. Each names the file and the counts. A file that cannot be read gives
// none: the scoring reports it. Safe to call from several threads.
std::vector<std::string> TakeLexiconWarnings(const SentimentFiles &files, const LexiconExpectation &expected = {});

} // namespace quillora
