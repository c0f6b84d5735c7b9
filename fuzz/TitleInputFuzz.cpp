// Fuzz target: the command-line tool's title input. Read in chunks of any size, in batches or
// in chunks of a few titles decoded one by one, it gives the titles of the whole input read at
// once.
// Input: one byte choosing the chunk size and the titles per chunk, then the input's bytes.

#include "FuzzInput.h"

#include "cli/TitleInput.h"
#include "common/QuilloraError.h"

#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quillora;
    if (size == 0)
        return 0;
    const std::size_t chunk = 1 + data[0] % 16;
    const std::size_t maxTitles = 1 + data[0] / 16 % 4;
    const std::string_view bytes = fuzz::Bytes(data + 1, size - 1);

    const int fd = ::memfd_create("titles", MFD_CLOEXEC);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
        ::close(fd);
        return 0;
    }
    std::vector<Text> streamed;
    {
        cli::TitleStream stream({"/proc/self/fd/" + std::to_string(fd)}, chunk);
        cli::TitleBatch batch;
        while (stream.Next(batch, 3, 64)) {
            QUILLORA_FUZZ_CHECK(batch.firstIndex == streamed.size() && !batch.titles.empty());
            for (TextView t : batch.titles)
                streamed.emplace_back(t);
        }
    }
    std::vector<Text> chunked;
    {
        cli::TitleStream stream({"/proc/self/fd/" + std::to_string(fd)}, chunk);
        cli::TitleChunk piece;
        while (stream.NextChunk(piece, maxTitles)) {
            QUILLORA_FUZZ_CHECK(piece.firstIndex == chunked.size() && piece.titleCount >= 1 &&
                                piece.titleCount <= maxTitles);
            cli::TitleBatch batch;
            piece.DecodeInto(batch);
            for (TextView t : batch.titles)
                chunked.emplace_back(t);
        }
    }
    ::close(fd);
    const std::vector<Text> whole = cli::TitlesFromBytes(bytes);
    QUILLORA_FUZZ_CHECK(streamed == whole && chunked == whole);
    return 0;
}
