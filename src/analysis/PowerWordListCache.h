#pragma once
// The decoded power-word list kept between scorings, keyed by the file's identity and the
// program's own write count, so every scoring sees the file as it is at that moment.

#include "analysis/PowerWordIndex.h"
#include "common/FileChangeWatch.h"
#include "common/FileIndexCache.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace quillora {

class PowerWordListCache {
public:
    PowerWordListCache();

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
    FileIndexCache<PowerWordIndex> cache_;
};

} // namespace quillora
