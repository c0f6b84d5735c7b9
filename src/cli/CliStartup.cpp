#include "cli/CliStartup.h"

#include "app/FirstStart.h"
#include "carried/CarriedData.h"

namespace quillora::cli {

DataPaths PrepareDataFolder()
{
    DataPaths paths = MakeDataPaths(ResolveCurDir(ExecutableDir()));
    WriteMissingDataFiles(CarriedDataSets(paths));
    return paths;
}

} // namespace quillora::cli
