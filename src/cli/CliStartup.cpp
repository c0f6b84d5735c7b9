#include "cli/CliStartup.h"

#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "common/QuilloraError.h"
#include "powerwords/PowerWordsFirstStart.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace quillora::cli {
namespace {

// Writes the data sets side by side, each on a thread of its own (on this thread when no thread
// can be started); the first failure in the usual order is the one reported.
void WriteSideBySide(const std::vector<CarriedDataSet> &sets)
{
    std::vector<std::exception_ptr> errors(sets.size());
    auto write = [&](std::size_t i) {
        try {
            WriteMissingDataFiles({sets[i]});
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> writers;
        writers.reserve(sets.size());
        for (std::size_t i = 0; i < sets.size(); ++i) {
            try {
                writers.emplace_back(write, i);
            } catch (const std::exception &) { // std::system_error, or std::bad_alloc
                write(i);
            }
        }
    }
    for (const std::exception_ptr &error : errors)
        if (error)
            std::rethrow_exception(error);
}

DataPaths PrepareDataFolderOrThrow(const DataPaths &paths, NeededData needs)
{
    std::vector<CarriedDataSet> sets;
    for (CarriedDataSet &set : CarriedDataSets(paths)) {
        const bool isThesaurus = set.target == paths.ThesFile;
        // A file already there is never touched: no thread is started for it.
        std::error_code ec;
        const bool present = std::filesystem::exists(set.target, ec) || std::filesystem::is_symlink(set.target, ec);
        if ((isThesaurus ? needs.thesaurus : needs.scoring) && !present)
            sets.push_back(std::move(set));
    }
    WriteSideBySide(sets);
    if (needs.scoring)
        WriteMissingPowerWordsFile(paths);
    return paths;
}

} // namespace

DataPaths PrepareDataFolder(NeededData needs, bool verbose)
{
    std::string problem;
    DataPaths paths;
    try {
        paths = MakeDataPaths(ResolveCurDir(ExecutableDir()));
        return PrepareDataFolderOrThrow(paths, needs);
    } catch (const std::filesystem::filesystem_error &e) {
        // A folder that cannot be examined (QUILLORA_HOME somewhere unreadable).
        problem = CannotCreateFolderMessage(e.path1().string(), e.code().message());
    } catch (const QuilloraError &e) {
        problem = e.what();
    }
    // Everything the command needs is carried in the program: what is missing is read from memory.
    const bool noFolder = paths.CurDir.empty();
    if (noFolder)
        paths = MakeDataPaths({}); // names only, none looked for
    std::vector<CarriedDataSet> needed;
    for (CarriedDataSet &set : CarriedDataSets(paths))
        if (set.target == paths.ThesFile ? needs.thesaurus : needs.scoring)
            needed.push_back(std::move(set));
    UseCopiesInMemoryForMissingFiles(paths, needed, FirstStartPowerWordsBytes(), noFolder);
    if (verbose)
        std::fprintf(stderr, "quillora-cli: %s. The data the program carries is used, read-only.\n", problem.c_str());
    return paths;
}

} // namespace quillora::cli
