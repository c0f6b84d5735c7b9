#include "cli/CliStartup.h"

#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "powerwords/PowerWordsFirstStart.h"

#include <exception>
#include <thread>
#include <vector>

namespace quillora::cli {

DataPaths PrepareDataFolder()
{
    DataPaths paths = MakeDataPaths(ResolveCurDir(ExecutableDir()));
    // The data sets are files of their own, so a first start writes them side by side; the first
    // failure in the usual order is the one reported.
    const std::vector<CarriedDataSet> sets = CarriedDataSets(paths);
    std::vector<std::exception_ptr> errors(sets.size());
    {
        std::vector<std::jthread> writers;
        writers.reserve(sets.size());
        for (std::size_t i = 0; i < sets.size(); ++i)
            writers.emplace_back([&, i] {
                try {
                    WriteMissingDataFiles({sets[i]});
                } catch (...) {
                    errors[i] = std::current_exception();
                }
            });
    }
    for (const std::exception_ptr &error : errors)
        if (error)
            std::rethrow_exception(error);
    WriteMissingPowerWordsFile(paths);
    return paths;
}

} // namespace quillora::cli
