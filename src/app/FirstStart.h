#pragma once
// The data files written at first start from the data sets the program carries.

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

} // namespace quillora
