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
// program does at first start. Throws QuilloraError when the folder cannot be used or a file
// cannot be written.
DataPaths PrepareDataFolder(NeededData needs = {});

} // namespace quillora::cli
