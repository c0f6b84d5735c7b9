#include "app/FirstStart.h"

#include "common/FileIO.h"

#include <system_error>

namespace quillora {

std::string DataFileBytes(std::string_view carried)
{
    // Windows-1252 decoding and encoding map every byte to itself, so the lines can be
    // re-terminated on the bytes directly.
    std::string out;
    out.reserve(carried.size() + carried.size() / 16 + 2);
    std::size_t start = 0;
    std::size_t i = 0;
    const std::size_t n = carried.size();
    while (i < n) {
        const char c = carried[i];
        if (c == '\r' || c == '\n') {
            out.append(carried.substr(start, i - start));
            out += "\r\n";
            i += (c == '\r' && i + 1 < n && carried[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) {
        out.append(carried.substr(start));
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
        WriteFileAtomic(set.target, DataFileBytes(set.bytes));
        written.push_back(set.target);
    }
    return written;
}

} // namespace quillora
