#include "cli/CliStartup.h"

#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "powerwords/PowerWordsFirstStart.h"

namespace quillora::cli {

DataPaths PrepareDataFolder()
{
    DataPaths paths = MakeDataPaths(ResolveCurDir(ExecutableDir()));
    WriteMissingDataFiles(CarriedDataSets(paths));
    WriteMissingPowerWordsFile(paths);
    return paths;
}

} // namespace quillora::cli
