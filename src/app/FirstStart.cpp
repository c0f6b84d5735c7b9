#include "app/FirstStart.h"

#include "common/Codecs.h"
#include "common/FileIO.h"

#include <system_error>

namespace quillora {

std::string CarriedDataFileBytes(std::string_view carried)
{
    // Windows-1252 decoding and encoding map every byte to itself, so the lines can be
    // re-terminated on the bytes directly.
    const std::vector<std::string_view> lines = SplitByteLineViews(carried);
    std::string out;
    out.reserve(carried.size() + 2 * lines.size());
    for (const std::string_view line : lines) {
        out.append(line);
        out += "\r\n";
    }
    return out;
}

std::vector<std::filesystem::path> WriteMissingDataFiles(const std::vector<CarriedDataSet> &sets)
{
    std::vector<std::filesystem::path> written;
    for (const auto &set : sets) {
        std::error_code ec;
        if (std::filesystem::exists(set.target, ec) || std::filesystem::is_symlink(set.target, ec))
            continue;
        WriteFileAtomic(set.target, CarriedDataFileBytes(set.bytes));
        written.push_back(set.target);
    }
    return written;
}

} // namespace quillora
