#pragma once
// The decoded power-word list kept between scorings, keyed by the file's identity and the
// program's own write count, so every scoring sees the file as it is at that moment.

#include "analysis/PowerWordIndex.h"
#include "common/FileChangeWatch.h"
#include "common/FileIO.h"

#include <filesystem>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace quillora {

class PowerWordListCache {
public:
    // The cache the scorer uses.
    static PowerWordListCache &Shared();

    // The index of the list in path as the file is now. The kept index is used while the file's
    // identity (folder entry, size, times) and the write count are unchanged; for a file changed
    // within the last kRacyWindowNs, when times cannot tell two versions apart, the bytes are read
    // and compared as well. Throws QuilloraError naming the file with the system's reason when it
    // is missing or cannot be read. Safe to call from several threads.
    std::shared_ptr<const PowerWordIndex> Get(const std::filesystem::path &path);

    // Forgets the kept index.
    void Clear();

    // How long after its last change a file's times are not trusted to show a further change.
    static constexpr std::int64_t kRacyWindowNs = quillora::kRacyWindowNs;

private:
    struct Snapshot {
        std::filesystem::path path;
        FileIdentity identity;
        std::uint64_t generation = 0;
        std::shared_ptr<const std::string> bytes;
        std::shared_ptr<const PowerWordIndex> index;
        bool trusted = false; // the identity alone proves the bytes unchanged
    };

    // The slow path: the identity check, and a read when the file may have changed.
    std::shared_ptr<const PowerWordIndex> Validate(const std::filesystem::path &path, std::uint64_t generation);

    std::mutex mutex_;
    std::shared_ptr<const Snapshot> current_;
    std::atomic<std::uint64_t> epoch_{0}; // advanced by Clear, so threads drop what they hold
};

} // namespace quillora
