#pragma once
// Start-up shared by the command-line subcommands: the data folder and its first-start files.

#include "app/DataPaths.h"

namespace quillora::cli {

// The first-start files a command uses.
struct NeededData {
    bool scoring = true;   // both lexicons and the power-word file
    bool thesaurus = true; // the thesaurus
};

// Resolves CurDir and writes the missing data files that the command needs, as the desktop
// program does at first start. When the folder cannot be made or a file cannot be written there,
// the command reads copies in memory of the data the program carries instead (changing nothing on
// disk) and says why on standard error only when verbose. Throws QuilloraError when not even the
// copies can be made.
DataPaths PrepareDataFolder(NeededData needs = {}, bool verbose = false);

} // namespace quillora::cli
