// Fuzz target: the command-line tool's title input. Read in chunks of any size, in batches, in
// chunks of a few titles decoded one by one, or in chunks decoded by two or more workers while
// the reader goes on (over the input given twice, so that chunks outlive the input they come
// from), it gives the titles of the whole input read at once, or refuses it alike.
// Input: one byte choosing the chunk size, the titles per chunk and the workers, then the input's
// bytes.

#include "FuzzInput.h"

#include "cli/OrderedRun.h"
#include "cli/TitleInput.h"
#include "common/Codecs.h"
#include "common/QuilloraError.h"

#include <memory>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace quillora;

// The titles, or nothing when the input is refused.
using Outcome = std::optional<std::vector<Text>>;

template <class Read> Outcome Catching(Read read)
{
    try {
        return read();
    } catch (const QuilloraError &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t chunk = 1 + data[0] % 16;
    const std::size_t maxTitles = 1 + data[0] / 16 % 4;
    const unsigned jobs = 2 + data[0] / 64 % 3;
    const std::string_view bytes = fuzz::Bytes(data + 1, size - 1);

    const int fd = ::memfd_create("titles", MFD_CLOEXEC);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
        ::close(fd);
        return 0;
    }
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    const Outcome streamed = Catching([&] {
        std::vector<Text> titles;
        cli::TitleStream stream({name}, chunk);
        cli::TitleBatch batch;
        while (stream.Next(batch, 3, 64)) {
            QUILLORA_FUZZ_CHECK(batch.firstIndex == titles.size() && !batch.titles.empty());
            for (TextView t : batch.titles)
                titles.emplace_back(t);
        }
        return titles;
    });
    const Outcome chunked = Catching([&] {
        std::vector<Text> titles;
        cli::TitleStream stream({name}, chunk);
        cli::TitleChunk piece;
        while (stream.NextChunk(piece, maxTitles)) {
            QUILLORA_FUZZ_CHECK(piece.firstIndex == titles.size() && piece.titleCount >= 1 &&
                                piece.titleCount <= maxTitles);
            cli::TitleBatch batch;
            piece.DecodeInto(batch);
            for (TextView t : batch.titles)
                titles.emplace_back(t);
        }
        return titles;
    });
    // As a run does it: the workers decode while the reader goes on to the next input or ends.
    const Outcome parallel = Catching([&] {
        cli::TitleStream stream({name, name}, chunk);
        auto next = [&]() -> cli::PieceTask {
            auto piece = std::make_shared<cli::TitleChunk>();
            if (!stream.NextChunk(*piece, maxTitles))
                return {};
            return [piece, &name](std::string &out) {
                cli::TitleBatch batch;
                piece->DecodeInto(batch);
                QUILLORA_FUZZ_CHECK(*piece->name == name && batch.titles.size() == piece->titleCount);
                for (TextView t : batch.titles) { // a title holds no line break
                    out += EncodeUtf16LE(t);
                    out += EncodeUtf16LE(u"\n");
                }
            };
        };
        std::vector<Text> all;
        cli::RunInOrder(jobs, next, [&](std::size_t, std::string &out) {
            const Text text = DecodeUtf16LE(out);
            for (TextView t : SplitLineViews(text))
                all.emplace_back(t);
        });
        return all;
    });
    ::close(fd);
    const Outcome whole = Catching([&] { return cli::TitlesFromBytes(bytes); });
    QUILLORA_FUZZ_CHECK(streamed == whole && chunked == whole);
    if (whole) {
        std::vector<Text> twice = *whole;
        twice.insert(twice.end(), whole->begin(), whole->end());
        QUILLORA_FUZZ_CHECK(parallel == twice);
    } else {
        QUILLORA_FUZZ_CHECK(!parallel);
    }
    return 0;
}
