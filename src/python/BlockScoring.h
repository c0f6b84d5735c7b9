#pragma once
// The titles of a block of a text file (bytes from the start of a line to the end of one, as a
// cluster's reader cuts files at line feeds) scored into the command-line tool's output, with
// what the block shows of the file's encoding, so that a caller holding every block of a file
// decodes each as the tool decodes the whole file.

#include "analysis/ScorerIndexes.h"
#include "cli/OutputFormats.h"
#include "common/Codecs.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillora::python {

// How a block is to be read.
struct BlockReading {
    std::string name;     // the file's name, for messages
    bool atStart = false; // the block begins the file: a byte-order mark is looked for
    bool cut = true;      // the block was cut from the file at line feeds (a UTF-16 file is then not scored)
    std::optional<TextEncoding> encoding; // decided for the file already; else from this block alone
};

// What scoring a block found.
struct BlockReport {
    std::optional<TextEncoding> mark; // of the file, at its start
    bool ascii = true;                // no byte above 127 after the mark
    bool validUtf8 = true;
    TextEncoding encoding = TextEncoding::Windows1252; // the encoding read with (ASCII reads alike in all)
    bool scored = false;    // the titles were scored and written (else: a UTF-16 file cut in blocks, or a problem)
    std::size_t lines = 0;  // line breaks in the block (CR LF counts once)
    std::size_t titles = 0; // titles scored
    // A reason the file cannot be scored, as the tool words it: "Not a text file" (a zero
    // character), or a title longer than the tool takes at line problemLine of the block (from 1).
    std::string problem;
    std::size_t problemLine = 0;
};

// The words the tool stops with for a title longer than it takes at line `line` of file `name`.
std::string TitleTooLongMessage(const std::string &name, std::size_t line);

// Reads the block by the tool's rule for a file (a mark, else UTF-8 when valid, else
// Windows-1252; reading.encoding when given), splits it at CR LF, CR or LF, trims each line and
// skips blank ones, and hands write the output of the titles in format, a piece at a time (the
// heading first when asked for), scored with indexes on this thread.
BlockReport ScoreBlock(std::string_view bytes, const BlockReading &reading, cli::OutputFormat format, bool heading,
                       const ScorerIndexes &indexes, const std::function<void(std::string_view)> &write);

} // namespace quillora::python
