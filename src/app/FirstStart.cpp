/*
 * Supplies the data files that are missing, either on disk or as copies in this process's memory.
 * Both ways pass each carried data set through CarriedDataFileBytes, so a reader gets the same
 * bytes whichever was used. WriteMissingDataFiles leaves the paths as they are, while
 * UseCopiesInMemoryForMissingFiles redirects them, so it has to run before anything opens the
 * files through those paths.
 */
#include "app/FirstStart.h"

#include "common/Codecs.h"
#include "common/FileDescriptor.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <cerrno>
#include <sys/mman.h>

#include <system_error>

namespace quillora {

std::string CarriedDataFileBytes(std::string_view carried)
{
    // Windows-1252 decoding and encoding map every byte to itself, so the lines can be
    // re-terminated on the bytes directly.
    const std::vector<std::string_view> lines = SplitByteLineViews(carried);
    std::string out;
    // Room for the old breaks as well as the new ones, so appending never reallocates: "a\nb"
    // reserves 3 + 2 * 2 = 7 bytes and fills 6.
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
        // exists() follows links, so a link to a missing file looks absent; the second test keeps
        // such a link from being replaced.
        if (std::filesystem::exists(set.target, ec) || std::filesystem::is_symlink(set.target, ec))
            continue;
        WriteFileAtomic(set.target, CarriedDataFileBytes(set.bytes));
        written.push_back(set.target);
    }
    return written;
}

std::filesystem::path FileInMemory(const std::string &name, std::string_view bytes)
{
    FileDescriptor fd(::memfd_create(name.c_str(), MFD_CLOEXEC));
    if (fd.get() < 0)
        throw QuilloraError(CannotCreateFileMessage(name, SystemReason(errno)));
    if (const int err = WriteAllBytes(fd.get(), bytes); err != 0)
        throw QuilloraError(CannotCreateFileMessage(name, SystemReason(err)));
    // Kept open until the process ends: the path stays valid for every reader.
    return "/proc/self/fd/" + std::to_string(fd.release());
}

std::vector<std::filesystem::path> UseCopiesInMemoryForMissingFiles(DataPaths &paths,
                                                                    const std::vector<CarriedDataSet> &sets,
                                                                    std::string_view powerWordsBytes, bool noFolder)
{
    const auto missing = [noFolder](const std::filesystem::path &p) {
        std::error_code ec;
        return noFolder || (!std::filesystem::exists(p, ec) && !std::filesystem::is_symlink(p, ec));
    };
    std::vector<std::filesystem::path> given;
    for (std::filesystem::path *path : {&paths.ThesFile, &paths.WordNetFile, &paths.lexiconFile}) {
        for (const CarriedDataSet &set : sets) {
            // Once redirected, *path no longer equals the target, so a second set for the same
            // file is skipped even when noFolder makes everything missing.
            if (set.target != *path || !missing(*path))
                continue;
            // Recorded before the next statement overwrites *path, so the caller gets the original
            // name.
            given.push_back(*path);
            *path = FileInMemory(path->filename().string(), CarriedDataFileBytes(set.bytes));
        }
    }
    if (missing(paths.PowerWordsFile)) {
        given.push_back(paths.PowerWordsFile);
        paths.PowerWordsFile = FileInMemory(paths.PowerWordsFile.filename().string(), powerWordsBytes);
    }
    return given;
}

} // namespace quillora
