#include "powerwords/PowerWordsFirstStart.h"

#include "powerwords/BuiltInPowerWords.h"
#include "powerwords/PowerWordStore.h"

#include <system_error>

namespace quillora {

std::string FirstStartPowerWordsBytes()
{
    return PowerWordsFileBytes(DefaultPowerWordsMemo());
}

bool WriteMissingPowerWordsFile(const DataPaths &paths)
{
    // A link is left alone even when it leads nowhere, as for the other data files.
    std::error_code ec;
    if (!IsMissingPowerWordsFile(paths.PowerWordsFile) || std::filesystem::is_symlink(paths.PowerWordsFile, ec))
        return false;
    WritePowerWordsFileBytes(paths.PowerWordsFile, FirstStartPowerWordsBytes());
    return true;
}

} // namespace quillora
