#include "cli/AnalyzeCommand.h"

#include "cli/CliStartup.h"
#include "cli/OrderedRun.h"
#include "cli/Progress.h"
#include "cli/TitleInput.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

namespace quillora::cli {
namespace {

constexpr double OutputReserveMargin = 1.1;

unsigned JobCount(unsigned requested, std::size_t pieces)
{
    unsigned jobs = requested;
    if (jobs == 0)
        jobs = std::max(1u, std::thread::hardware_concurrency());
    return unsigned(std::min<std::size_t>(jobs, std::max<std::size_t>(pieces, 1)));
}

void WriteStdout(std::string_view bytes)
{
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw QuilloraError("cannot write standard output: " + SystemReason(errno));
}

} // namespace

void RunAnalyze(const AnalyzeOptions &options)
{
    const DataPaths paths = PrepareDataFolder();
    ScorerFiles files;
    files.powerWordsFile = options.powerWordsFile ? std::filesystem::path(*options.powerWordsFile) : paths.PowerWordsFile;
    files.sentiment.wordNetFile = paths.WordNetFile;
    files.sentiment.lexiconFile = paths.lexiconFile;
    // A list that cannot be read is reported once, before any input is taken.
    CheckReadable(files.powerWordsFile.string());

    const std::vector<Text> titles = ReadTitles(options.inputs);
    const std::size_t pieces = (titles.size() + TitlesPerPiece - 1) / TitlesPerPiece;
    const unsigned jobs = JobCount(options.jobs, pieces);
    const bool toFile = options.outputFile.has_value();

    std::string output = OutputHead(options.format, titles.size());
    if (!toFile) {
        WriteStdout(output);
        output.clear();
    }
    Progress progress(titles.size(), ProgressWanted(titles.size()));
    std::size_t done = 0;

    auto produce = [&](std::size_t piece) {
        std::string out;
        const std::size_t first = piece * TitlesPerPiece;
        const std::size_t last = std::min(titles.size(), first + TitlesPerPiece);
        for (std::size_t i = first; i < last; ++i)
            AppendTitleOutput(out, options.format, i, titles[i], AnalyzeTitle(titles[i], files));
        return out;
    };
    auto consume = [&](std::size_t piece, std::string &out) {
        if (toFile && piece == 0 && !out.empty()) {
            // Sized from the first piece, so the whole output is not copied over and over as it grows.
            const double perTitle = double(out.size()) / double(std::min(titles.size(), TitlesPerPiece));
            output.reserve(output.size() + std::size_t(perTitle * double(titles.size()) * OutputReserveMargin));
        }
        if (toFile)
            output += out;
        else
            WriteStdout(out);
        done = std::min(titles.size(), (piece + 1) * TitlesPerPiece);
        progress.Update(done);
    };
    RunInOrder(pieces, jobs, produce, consume);

    if (toFile)
        WriteFileAtomic(*options.outputFile, output);
    else if (std::fflush(stdout) != 0)
        throw QuilloraError("cannot write standard output: " + SystemReason(errno));
    progress.Finish();
}

} // namespace quillora::cli
