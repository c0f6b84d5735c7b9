#include "cli/AnalyzeCommand.h"

#include "analysis/AudienceProfile.h"
#include "cli/PredictedRateOutput.h"

#include "analysis/LexiconCache.h"
#include "analysis/LexiconWarnings.h"
#include "analysis/PowerWordListCache.h"
#include "analysis/TitleWords.h"
#include "analysis/WordFacts.h"
#include "carried/CarriedData.h"
#include "cli/CliStartup.h"
#include "cli/HeldOutput.h"
#include "cli/OrderedRun.h"
#include "cli/OutputAmongInputs.h"
#include "cli/Progress.h"
#include "cli/TitleInput.h"
#include "cli/Warnings.h"
#include "common/AtomicFileWriter.h"
#include "common/FileChangeWatch.h"
#include "common/FileDescriptor.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"
#include "powerwords/PowerWordStore.h"
#include "titles/DataFileFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>

namespace quillora::cli {
namespace {

unsigned JobCount(unsigned requested)
{
    return requested != 0 ? requested : std::max(1u, std::thread::hardware_concurrency());
}

void WriteStdout(std::string_view bytes)
{
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw QuilloraError("Cannot write standard output. " + SystemReason(errno));
}

// Builds the indexes of the scorers' files on threads of their own (on the calling thread when
// none can be started), while the first titles are decoded.
class IndexPreload {
public:
    explicit IndexPreload(const ScorerFiles &files)
    {
        // The threads started are joined before a failure leaves, as they must be.
        try {
            const std::function<void()> builds[] = {
                [path = files.sentiment.wordNetFile] { CachedSentimentLexicon(path); },
                [path = files.sentiment.lexiconFile] { CachedPosLexicon(path); },
                [path = files.powerWordsFile] { PowerWordListCache::Shared().Get(path); },
                [] { CarriedLexiconLines(); }, // for the warnings, counted once
            };
            for (std::size_t i = 0; i < std::size(builds); ++i) {
                auto run = [this, i, build = builds[i]] {
                    try {
                        build();
                    } catch (...) {
                        errors_[i] = std::current_exception();
                    }
                };
                try {
                    threads_[i] = std::thread(run);
                } catch (const std::exception &) { // std::system_error, or std::bad_alloc
                    run();
                }
            }
        } catch (...) {
            Join();
            throw;
        }
    }
    ~IndexPreload() { Join(); }
    IndexPreload(const IndexPreload &) = delete;
    IndexPreload &operator=(const IndexPreload &) = delete;

    // Returns once every index is built; throws the first failure in the order the scoring would
    // meet it.
    void Wait()
    {
        Join();
        for (const std::exception_ptr &error : errors_)
            if (error)
                std::rethrow_exception(error);
    }

private:
    void Join() noexcept
    {
        for (std::thread &t : threads_)
            if (t.joinable())
                t.join();
    }

    std::thread threads_[4];
    std::exception_ptr errors_[4];
};

// The power-word file the run scores with. A list that is not a regular file (a pipe, a process
// substitution, standard input) can be read only once: it is read whole now and kept in an
// unnamed file of this process for the whole run.
class RunPowerWords {
public:
    explicit RunPowerWords(const std::string &name) : path_(name)
    {
        struct stat st {};
        if (::stat(name.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
            CheckReadable(name);
            return;
        }
        const std::string bytes = ReadFileBytes(name, kMaxPowerWordsFileBytes);
        kept_ = std::make_unique<FileDescriptor>(::memfd_create("power-words", MFD_CLOEXEC));
        if (kept_->get() < 0)
            throw QuilloraError(CannotOpenFileMessage(name, SystemReason(errno)));
        if (const int err = WriteAllBytes(kept_->get(), bytes); err != 0)
            throw QuilloraError(CannotOpenFileMessage(name, SystemReason(err)));
        path_ = "/proc/self/fd/" + std::to_string(kept_->get());
    }

    const std::filesystem::path &path() const { return path_; }

private:
    static void CheckReadable(const std::string &name)
    {
        // Reads nothing: a regular file is read by the scoring itself, as it changes.
        FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0)
            throw QuilloraError(CannotOpenFileMessage(name, SystemReason(errno)));
        struct stat st {};
        if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode))
            throw QuilloraError(CannotOpenFileMessage(name, SystemReason(EISDIR)));
    }

    std::filesystem::path path_;
    std::unique_ptr<FileDescriptor> kept_;
};

// True when the inputs can be read a second time: named files only, no standard input.
bool Rereadable(const std::vector<std::string> &inputs)
{
    return !inputs.empty() && std::find(inputs.begin(), inputs.end(), StdinName) == inputs.end();
}

std::string TemporaryFolder()
{
    const char *dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? std::string(dir) : std::string("/tmp");
}

} // namespace

void RunAnalyze(const AnalyzeOptions &options)
{
    const DataPaths paths = PrepareDataFolder(NeededData{.scoring = true, .thesaurus = false}, options.verbose);
    // Every input and list is checked before anything is written.
    const RunPowerWords powerWords(options.powerWordsFile ? *options.powerWordsFile : paths.PowerWordsFile.string());
    ScorerFiles files;
    files.powerWordsFile = powerWords.path();
    files.sentiment.wordNetFile = paths.WordNetFile;
    files.sentiment.lexiconFile = paths.lexiconFile;
    TitleStream input(options.inputs);
    input.CheckInputs();
    if (options.outputFile) {
        std::vector<std::string> read =
            options.inputs.empty() ? std::vector<std::string>{std::string(StdinName)} : options.inputs;
        for (const std::filesystem::path &f :
             {files.powerWordsFile, files.sentiment.wordNetFile, files.sentiment.lexiconFile})
            read.push_back(f.string());
        if (options.powerWordsFile)
            read.push_back(*options.powerWordsFile);
        if (options.profileFile)
            read.push_back(*options.profileFile);
        RefuseOutputAmongInputs(*options.outputFile, read);
    }

    const std::optional<AudiencePredictor> profile =
        options.profileFile ? std::optional<AudiencePredictor>(LoadAudienceProfile(*options.profileFile))
                            : std::nullopt;

    // The output goes to its file as it is made, so it is never held whole in memory.
    std::unique_ptr<AtomicFileWriter> file;
    if (options.outputFile) {
        file = std::make_unique<AtomicFileWriter>(*options.outputFile);
        // The process ends right after: the file replaced is freed beside it, not before it ends.
        file->FreeReplacedFileAside();
    }
    std::uint64_t bytesPut = 0;
    std::function<void(std::string_view)> put = [&](std::string_view bytes) {
        if (file)
            file->Write(bytes);
        else
            WriteStdout(bytes);
        bytesPut += bytes.size();
    };

    // The first titles are read and decoded before anything is written, so that an input failing
    // at once, or a scorer file that cannot be read, leaves no heading behind. Without titles the
    // scorers' indexes are not needed at all.
    TitleChunk firstChunk;
    TitleBatch first;
    const bool any = input.NextChunk(firstChunk, TitlesPerPiece);
    if (any) {
        IndexPreload preload(files);
        firstChunk.DecodeInto(first);
        preload.Wait();
        for (const std::string &warning : TakeLexiconWarnings(files.sentiment, CarriedLexiconLines()))
            Warn(warning);
    }

    // A data file begins with its row count. Files are read twice, once to count their titles;
    // from a pipe the rows are held in an unnamed file until the input is read to its end.
    std::unique_ptr<HeldOutput> held;
    std::optional<std::size_t> counted;
    if (options.format != OutputFormat::Qrlx) {
        std::string head = OutputHead(options.format, 0, options.insights, options.csvExtras);
        if (profile)
            AppendPredictedRateHeading(head, options.format);
        put(head);
    } else if (Rereadable(options.inputs) && input.TotalBytes()) {
        counted = CountTitles(options.inputs);
        put(OutputHead(options.format, *counted));
    } else {
        const std::string folder =
            options.outputFile ? std::filesystem::path(*options.outputFile).parent_path().string() : TemporaryFolder();
        held = std::make_unique<HeldOutput>(folder.empty() ? std::string(".") : folder);
    }
    auto putRows = [&](std::string_view bytes) {
        if (held)
            held->Write(bytes);
        else
            put(bytes);
    };

    const ProgressMode progressMode =
        options.quiet && options.progress == ProgressMode::Auto ? ProgressMode::Never : options.progress;
    Progress progress(input.TotalBytes(),
                      progressMode == ProgressMode::Always ||
                          (progressMode == ProgressMode::Auto && ProgressWanted(options.outputFile)),
                      progressMode == ProgressMode::Always ? 0 : ProgressMinTitles);
    bool firstTaken = !any;
    std::size_t titlesDone = 0;
    // The title count of each piece taken, in order, for the progress shown as they are consumed.
    std::mutex countsMutex;
    std::deque<std::size_t> counts;
    // Titles past what a data file may hold are only counted, for the message.
    std::size_t titlesTaken = 0;
    auto next = [&]() -> PieceTask {
        auto chunk = std::make_shared<TitleChunk>();
        if (!firstTaken) {
            firstTaken = true;
            chunk.reset();
        } else if (!input.NextChunk(*chunk, TitlesPerPiece)) {
            return {};
        }
        const std::size_t count = chunk ? chunk->titleCount : first.titles.size();
        titlesTaken += count;
        if (held && titlesTaken > MaxDataFileRows) {
            TitleChunk rest;
            while (input.NextChunk(rest, SIZE_MAX))
                titlesTaken += rest.titleCount;
            throw QuilloraError(DataFileTooManyTitlesMessage(titlesTaken));
        }
        {
            std::lock_guard lock(countsMutex);
            counts.push_back(count);
        }
        return [&, chunk](std::string &out) {
            // Decoding is the worker's part too; the first piece was decoded to check it.
            TitleBatch decoded;
            if (chunk)
                chunk->DecodeInto(decoded);
            const TitleBatch *batch = chunk ? &decoded : &first;
            // The scorers' files are checked for changes once per piece rather than once per
            // title: a list saved during a run counts from the next piece.
            const ScorerIndexes indexes = TakeScorerIndexes(files);
            TitleValues values;
            // Each title is prepared while the one before it is scored, so that the loading of
            // its lexicon slots, and then of what they lead to, overlaps that work instead of
            // stalling its look-ups.
            TitleWords wordTables[2];
            // Measured for the insights or the rate, the words' facts are loaded with their lexicon
            // slots.
            if (profile || options.insights)
                for (TitleWords &table : wordTables)
                    table.measuredFacts = &CarriedWordFactTable();
            InsightsScratch scratch;
            TitleInsights insights;
            const std::size_t titleCount = batch->titles.size();
            if (titleCount > 0) {
                PrepareTitleWords(batch->titles[0], indexes, wordTables[0]);
                PrefetchTitleEntries(indexes, wordTables[0]);
            }
            for (std::size_t i = 0; i < titleCount; ++i) {
                const TextView title = batch->titles[i];
                TitleWords &words = wordTables[i % 2];
                TitleWords &nextWords = wordTables[(i + 1) % 2];
                if (i + 1 < titleCount)
                    PrepareTitleWords(batch->titles[i + 1], indexes, nextWords);
                AnalyzePreparedTitle(indexes, values, words);
                if (i + 1 < titleCount)
                    PrefetchTitleEntries(indexes, nextWords);
                if (options.insights)
                    GetTitleInsights(title, FoundCellView(values, scratch.found), indexes, words, scratch, insights);
                AppendTitleOutput(out, options.format, batch->firstIndex + i, title, values,
                                  options.insights ? &insights : nullptr, options.csvExtras);
                // Without the insights the rate takes only the few measures its features need.
                if (profile)
                    AppendPredictedRate(out, options.format,
                                        options.insights
                                            ? profile->Predict(AudienceFeaturesOf(title, values, insights))
                                            : profile->PredictTitle(title, values, indexes, words, scratch));
            }
        };
    };
    // A file written through a temporary file takes each piece's rows at their place, written by
    // the worker that made them, so that writing is no serial stage; standard output, a device and
    // held rows take them in order from this thread.
    const bool atOffsets = file && !file->WritesStraight() && !held;
    std::uint64_t rowBytes = 0;
    auto consume = [&](std::size_t, std::string &out) {
        {
            std::lock_guard lock(countsMutex);
            titlesDone += counts.front();
            counts.pop_front();
        }
        if (atOffsets)
            rowBytes += out.size();
        else
            putRows(out);
        progress.Update(input.BytesRead(), titlesDone);
    };
    if (any && atOffsets) {
        const std::uint64_t rowsStart = bytesPut;
        RunInOrderAtOffsets(
            JobCount(options.jobs), next,
            [&](std::size_t, std::uint64_t offset, std::string_view bytes) {
                file->WriteAt(rowsStart + offset, bytes);
            },
            consume);
        file->ContinueAfter(rowsStart + rowBytes);
    } else if (any) {
        RunInOrder(JobCount(options.jobs), next, consume);
    }

    if (held) {
        put(OutputHead(options.format, titlesDone));
        held->SendTo(put);
    }
    if (counted && *counted != titlesDone)
        throw QuilloraError("The input changed while it was read (" + std::to_string(*counted) + " titles, then " +
                            std::to_string(titlesDone) + ").");
    if (file)
        file->Commit();
    else if (std::fflush(stdout) != 0)
        throw QuilloraError("Cannot write standard output. " + SystemReason(errno));
    progress.Finish();
}

} // namespace quillora::cli
