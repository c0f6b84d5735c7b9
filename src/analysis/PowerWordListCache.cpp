#include "analysis/PowerWordListCache.h"

#include "powerwords/PowerWordStore.h"

#include <chrono>

namespace quillora {
namespace {

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

PowerWordListCache &PowerWordListCache::Shared()
{
    static PowerWordListCache cache;
    return cache;
}

std::shared_ptr<const PowerWordIndex> PowerWordListCache::Get(const std::filesystem::path &path)
{
    // The write count is taken before the file is examined, so a write of ours that ends after
    // this point makes the next call look again.
    const std::uint64_t generation = PowerWordsWriteGeneration();
    const std::optional<FileIdentity> identity = GetFileIdentity(path);
    if (!identity) {
        // The read reports why the file cannot be examined; should it succeed after all, the list
        // is used without being kept.
        return std::make_shared<const PowerWordIndex>(ReadPowerWordsBytesForScoring(path));
    }

    std::shared_ptr<const Snapshot> kept;
    {
        std::lock_guard lock(mutex_);
        kept = current_;
    }
    const bool sameFile =
        kept && kept->generation == generation && kept->identity == *identity && kept->path.native() == path.native();
    if (sameFile && kept->trusted)
        return kept->index;

    const std::int64_t readStartNs = NowNs();
    auto bytes = std::make_shared<const std::string>(ReadPowerWordsBytesForScoring(path));
    std::shared_ptr<const PowerWordIndex> index;
    if (sameFile && *kept->bytes == *bytes) {
        index = kept->index;
        bytes = kept->bytes;
    } else {
        index = std::make_shared<const PowerWordIndex>(*bytes);
    }
    // Every later change of the file sets its change time to the clock of that moment; once the
    // clock has moved well past the change time seen here, a later change shows in the identity.
    const bool trusted = readStartNs - kRacyWindowNs > identity->ctimeNs;
    auto fresh = std::make_shared<const Snapshot>(Snapshot{path, *identity, generation, bytes, index, trusted});
    {
        std::lock_guard lock(mutex_);
        current_ = std::move(fresh);
    }
    return index;
}

void PowerWordListCache::Clear()
{
    std::lock_guard lock(mutex_);
    current_.reset();
}

} // namespace quillora
