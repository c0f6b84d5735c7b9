#pragma once
// The titles the analyze command reads: one per line from files or standard input, read in
// bounded chunks so that memory follows the work in progress, not the size of the input.

#include "common/Codecs.h"
#include "common/Text.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillora::cli {

// The name that stands for standard input.
inline constexpr std::string_view StdinName = "-";
// Largest input read from one file or from standard input.
inline constexpr std::uint64_t MaxInputBytes = std::uint64_t(1) << 30;
// Longest title scored, in UTF-16 code units after trimming; a longer one stops the run.
inline constexpr std::size_t MaxTitleChars = std::size_t(1) << 20;
// Bytes read from an input at a time.
inline constexpr std::size_t InputChunkBytes = std::size_t(64) << 10;

// The titles of bytes, the whole input at once: decoded by the program's rule for a text file
// (DecodeTextFile: the mark, else UTF-8 when all of it is valid UTF-8, else Windows-1252), split at
// CR LF, CR or LF, each line trimmed, blank lines skipped; order and duplicates kept. Throws
// QuilloraError "Not a text file" when the text holds a zero character, as the desktop program
// refuses such a file. TitleStream gives the same titles chunk by chunk.
std::vector<Text> TitlesFromBytes(std::string_view bytes);

// Titles handed out together; they are views into text that the batch shares.
struct TitleBatch {
    std::shared_ptr<const Text> text;
    std::vector<TextView> titles;
    std::size_t firstIndex = 0; // position of titles[0] among all titles read, from 0
};

// Titles of one input not yet decoded: its bytes from the start of a line (or of a title) to the
// end of one, or one title decoded already (the title of a line too long to wait for whole). The
// reader counts the titles and lines as it cuts; decoding, the larger work, is left to DecodeInto,
// which any thread may call.
struct TitleChunk {
    std::string bytes;
    TextEncoding encoding = TextEncoding::Utf8;
    std::shared_ptr<const Text> decoded;     // the one title when set; bytes are then empty
    std::shared_ptr<const std::string> name; // the input's name, for messages (the input may be gone)
    std::size_t firstLine = 0;               // line breaks of the input before the chunk
    std::size_t firstIndex = 0;              // position of the chunk's first title among all titles read
    std::size_t titleCount = 0;

    // Fills batch with the chunk's titles (firstIndex included) and frees the bytes. Throws
    // QuilloraError for a title longer than MaxTitleChars, naming its line.
    void DecodeInto(TitleBatch &batch);
};

// The titles of the named inputs in order ("-": standard input, read once; a second "-" gives
// nothing; no names: standard input alone).
class TitleStream {
public:
    explicit TitleStream(std::vector<std::string> names, std::size_t chunkBytes = InputChunkBytes);
    ~TitleStream();
    TitleStream(const TitleStream &) = delete;
    TitleStream &operator=(const TitleStream &) = delete;

    // Throws QuilloraError "Cannot open file \"name\". reason" for the first input that cannot
    // be opened for reading (missing, a folder, no permission, over MaxInputBytes), without
    // reading any.
    void CheckInputs() const;

    // Fills batch with the next titles: at most maxTitles of them, and no more than about
    // maxChars characters unless a single title is longer. False once every input is read.
    // Throws QuilloraError when an input cannot be read, is larger than MaxInputBytes, holds a
    // zero character ("Cannot open file \"name\". Not a text file") or a title longer than
    // MaxTitleChars ("Line N of \"name\" holds a title longer than …"). An input without a mark is
    // read ahead once its first byte above ASCII comes, to tell UTF-8 from Windows-1252: a regular
    // file in place, anything else into a file of the reader's own, from which it is then read.
    bool Next(TitleBatch &batch, std::size_t maxTitles, std::size_t maxChars);

    // Fills chunk with the next bytes holding at least one title and at most maxTitles of them
    // (or with one long title); false once every input is read. Throws as Next does, except for
    // overlong titles in the bytes, which DecodeInto refuses.
    bool NextChunk(TitleChunk &chunk, std::size_t maxTitles);

    // Bytes read so far (from any thread), and the total size of the inputs when every one is a regular file.
    std::uint64_t BytesRead() const { return bytesRead_.load(std::memory_order_relaxed); }
    std::optional<std::uint64_t> TotalBytes() const;

private:
    struct Input;
    bool OpenNextInput();
    // Reads more of the current input into its pending bytes.
    void ReadMore();
    // Fixes the encoding of the current input, which has no mark, once its first byte above ASCII
    // is read: UTF-8 when the rest is valid UTF-8, else Windows-1252.
    void DecideEncoding();
    // Cuts the next chunk from the pending bytes; false when more bytes are needed first (or, at
    // the end of the input, none are left).
    bool TakeChunk(TitleChunk &chunk, std::size_t maxTitles);
    // Hands out the title of the long line just ended, as a chunk.
    void FinishLongLine(TitleChunk &chunk);

    std::vector<std::string> names_;
    std::size_t chunkBytes_;
    std::size_t nextName_ = 0;
    bool stdinTaken_ = false;
    std::unique_ptr<Input> input_;
    std::atomic<std::uint64_t> bytesRead_{0};
    std::size_t titleCount_ = 0;

    // For Next: the titles of the chunk decoded last, from readyNext_ on not yet handed out.
    TitleBatch ready_;
    std::size_t readyNext_ = 0;
};

// The number of titles TitleStream gives for names, read through once. Throws as TitleStream does.
std::size_t CountTitles(const std::vector<std::string> &names);

} // namespace quillora::cli
