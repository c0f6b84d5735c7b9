#pragma once
// The data files written at first start from the data sets the program carries.

#include "app/DataPaths.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

struct CarriedDataSet {
    std::string resourceName; // THES_US_V2, SENTIWORDNETCOMPRESSED, LEXICON
    std::filesystem::path target;
    std::string_view bytes;
};

// The bytes written for a carried data set: its Windows-1252 lines (split at CR LF, CR or LF, a
// final break adding no empty line), each followed by CR LF, no byte-order mark.
std::string CarriedDataFileBytes(std::string_view carried);

// Writes each data set whose target does not exist, in the order given; an existing file is never
// touched, whatever it holds. Returns the files written. Throws QuilloraError when one cannot be
// written.
std::vector<std::filesystem::path> WriteMissingDataFiles(const std::vector<CarriedDataSet> &sets);

// A file holding bytes, in this process's memory, named by the path returned ("/proc/self/fd/N");
// it lasts as long as the process. Throws QuilloraError "Cannot create file \"name\". reason".
std::filesystem::path FileInMemory(const std::string &name, std::string_view bytes);

// For a program that cannot write its data folder: points every path of paths whose file is missing
// (every one when noFolder: there is no folder to look in) at a copy in memory of what first start
// writes there, the data sets given (their targets among paths) and the power-word list's bytes, so
// that it reads what it needs and changes nothing on disk. Returns the files so given.
std::vector<std::filesystem::path> UseCopiesInMemoryForMissingFiles(DataPaths &paths,
                                                                    const std::vector<CarriedDataSet> &sets,
                                                                    std::string_view powerWordsBytes,
                                                                    bool noFolder = false);

} // namespace quillora
