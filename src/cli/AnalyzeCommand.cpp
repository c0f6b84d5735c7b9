#include "cli/AnalyzeCommand.h"

#include "analysis/LexiconCache.h"
#include "analysis/PowerWordListCache.h"
#include "cli/CliStartup.h"
#include "cli/OrderedRun.h"
#include "cli/Progress.h"
#include "cli/TitleInput.h"
#include "common/AtomicFileWriter.h"
#include "common/FileChangeWatch.h"
#include "common/QuilloraError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <thread>

namespace quillora::cli {
namespace {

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

// Builds the indexes of the scorers' files on threads of their own, while the input is read. A
// file that cannot be read is left to the scoring, which reports it as it always does.
class IndexPreload {
public:
    explicit IndexPreload(const ScorerFiles &files)
    {
        threads_[0] =
            std::thread([path = files.sentiment.wordNetFile] { Quietly([&] { CachedSentimentLexicon(path); }); });
        threads_[1] = std::thread([path = files.sentiment.lexiconFile] { Quietly([&] { CachedPosLexicon(path); }); });
        threads_[2] =
            std::thread([path = files.powerWordsFile] { Quietly([&] { PowerWordListCache::Shared().Get(path); }); });
    }
    ~IndexPreload() { Wait(); }
    IndexPreload(const IndexPreload &) = delete;
    IndexPreload &operator=(const IndexPreload &) = delete;

    // Returns once every index is built or has failed.
    void Wait()
    {
        for (std::thread &t : threads_)
            if (t.joinable())
                t.join();
    }

private:
    template <class F> static void Quietly(F build)
    {
        try {
            build();
        } catch (...) {
        }
    }

    std::thread threads_[3];
};

} // namespace

void RunAnalyze(const AnalyzeOptions &options)
{
    const DataPaths paths = PrepareDataFolder();
    ScorerFiles files;
    files.powerWordsFile =
        options.powerWordsFile ? std::filesystem::path(*options.powerWordsFile) : paths.PowerWordsFile;
    files.sentiment.wordNetFile = paths.WordNetFile;
    files.sentiment.lexiconFile = paths.lexiconFile;
    // A list that cannot be read is reported once, before any input is taken.
    CheckReadable(files.powerWordsFile.string());

    IndexPreload preload(files);
    const std::vector<Text> titles = ReadTitles(options.inputs);
    const std::size_t pieces = (titles.size() + TitlesPerPiece - 1) / TitlesPerPiece;
    const unsigned jobs = JobCount(options.jobs, pieces);
    // The output goes straight to its file as it is made, so it is never held whole in memory.
    std::unique_ptr<AtomicFileWriter> file;
    if (options.outputFile)
        file = std::make_unique<AtomicFileWriter>(*options.outputFile);
    auto put = [&](std::string_view bytes) {
        if (file)
            file->Write(bytes);
        else
            WriteStdout(bytes);
    };

    put(OutputHead(options.format, titles.size()));
    Progress progress(titles.size(), ProgressWanted(titles.size()));
    preload.Wait();

    auto produce = [&](std::size_t piece) {
        // The scorers' files are checked for changes once per piece rather than once per title:
        // a list saved during a run counts from the next piece.
        const FileCheckScope oneCheckPerPiece;
        std::string out;
        const std::size_t first = piece * TitlesPerPiece;
        const std::size_t last = std::min(titles.size(), first + TitlesPerPiece);
        for (std::size_t i = first; i < last; ++i)
            AppendTitleOutput(out, options.format, i, titles[i], AnalyzeTitle(titles[i], files));
        return out;
    };
    auto consume = [&](std::size_t piece, std::string &out) {
        put(out);
        progress.Update(std::min(titles.size(), (piece + 1) * TitlesPerPiece));
    };
    RunInOrder(pieces, jobs, produce, consume);

    if (file)
        file->Commit();
    else if (std::fflush(stdout) != 0)
        throw QuilloraError("cannot write standard output: " + SystemReason(errno));
    progress.Finish();
}

} // namespace quillora::cli
