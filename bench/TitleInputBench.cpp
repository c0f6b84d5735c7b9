// The command-line tool's input reader on bytes of every kind, hostile ones included: each input
// of 64 MiB is read, cut into chunks and decoded into titles as a run does (one thread), and the
// bytes per second are reported. Inputs that hold no title (padding, breaks) cost reading alone;
// inputs with invalid UTF-8 are read as Windows-1252 after the check that decides it.

#include "cli/TitleInput.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

using namespace quillora;

constexpr std::size_t InputBytes = std::size_t(64) << 20;

std::string Repeated(std::string_view piece, std::size_t bytes)
{
    std::string s;
    s.reserve(bytes + piece.size());
    while (s.size() < bytes)
        s.append(piece);
    return s;
}

std::string InputOf(const std::string &kind)
{
    if (kind == "spaces_one_line")
        return std::string(InputBytes, ' ');
    if (kind == "line_breaks")
        return std::string(InputBytes, '\n');
    if (kind == "crlf_pairs")
        return Repeated("\r\n", InputBytes);
    if (kind == "padding_and_cr")
        return Repeated("\t \r", InputBytes);
    if (kind == "word_then_spaces")
        return "word" + std::string(InputBytes, ' ');
    if (kind == "ascii_titles")
        return Repeated("win a free holiday in the sun today\n", InputBytes);
    if (kind == "utf8_titles")
        return Repeated("caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC 5 \xF0\x9F\x98\x80 today\n", InputBytes);
    if (kind == "invalid_utf8_at_end")
        return Repeated("caf\xC3\xA9 today\n", InputBytes) + "\xFF\n";
    if (kind == "utf16_spaces") {
        std::string s("\xFF\xFE");
        s += Repeated(std::string(" \0", 2), InputBytes);
        return s;
    }
    // Random bytes other than zero, a line break now and then.
    std::mt19937 rng(7);
    std::string s(InputBytes, ' ');
    for (char &c : s)
        c = char(1 + rng() % 255);
    return s;
}

void BM_ReadInput(benchmark::State &state, const std::string &kind, bool decode)
{
    const auto file = std::filesystem::temp_directory_path() /
                      ("quillora-bench-input-" + std::to_string(::getpid()) + "-" + kind + ".txt");
    const std::string bytes = InputOf(kind);
    WriteFileAtomic(file, bytes);
    std::size_t titles = 0;
    for (auto _ : state) {
        try {
            cli::TitleStream stream({file.string()});
            cli::TitleChunk chunk;
            cli::TitleBatch batch;
            while (stream.NextChunk(chunk, 512)) {
                titles += chunk.titleCount;
                if (decode)
                    chunk.DecodeInto(batch);
            }
        } catch (const QuilloraError &) {
            ++titles; // a title too long: refused, as a run would be
        }
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
    benchmark::DoNotOptimize(titles);
}

} // namespace

// Cut into chunks, the reader's part (serial), and with every chunk decoded too, as the workers do.
BENCHMARK_CAPTURE(BM_ReadInput, spaces_one_line_cut, std::string("spaces_one_line"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, spaces_one_line_decoded, std::string("spaces_one_line"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, line_breaks_cut, std::string("line_breaks"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, line_breaks_decoded, std::string("line_breaks"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, crlf_pairs_cut, std::string("crlf_pairs"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, crlf_pairs_decoded, std::string("crlf_pairs"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, padding_and_cr_cut, std::string("padding_and_cr"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, padding_and_cr_decoded, std::string("padding_and_cr"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, word_then_spaces_cut, std::string("word_then_spaces"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, word_then_spaces_decoded, std::string("word_then_spaces"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, ascii_titles_cut, std::string("ascii_titles"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, ascii_titles_decoded, std::string("ascii_titles"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, utf8_titles_cut, std::string("utf8_titles"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, utf8_titles_decoded, std::string("utf8_titles"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, invalid_utf8_at_end_cut, std::string("invalid_utf8_at_end"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, invalid_utf8_at_end_decoded, std::string("invalid_utf8_at_end"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, utf16_spaces_cut, std::string("utf16_spaces"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, utf16_spaces_decoded, std::string("utf16_spaces"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, random_bytes_cut, std::string("random_bytes"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadInput, random_bytes_decoded, std::string("random_bytes"), true)->Unit(benchmark::kMillisecond);
