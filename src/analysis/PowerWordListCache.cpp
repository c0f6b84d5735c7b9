#include "analysis/PowerWordListCache.h"

#include "common/FileChangeWatch.h"
#include "powerwords/PowerWordStore.h"


namespace quillora {
namespace {

// What one thread last validated.
struct LocalCheck {
    const void *owner = nullptr;
    ThreadFileCheck check;
    std::shared_ptr<const PowerWordIndex> index;
};

} // namespace

PowerWordListCache &PowerWordListCache::Shared()
{
    static PowerWordListCache cache;
    return cache;
}

std::shared_ptr<const PowerWordIndex> PowerWordListCache::Get(const std::filesystem::path &path)
{
    static thread_local LocalCheck local;
    // Both counters only grow, so their sum changes whenever either does.
    const std::uint64_t generation = PowerWordsWriteGeneration();
    const std::uint64_t epoch = epoch_.load(std::memory_order_acquire) + generation;
    if (local.owner == this && local.check.StillValid(epoch, path))
        return local.index;
    ThreadFileCheck check;
    check.Begin(epoch, path);
    auto index = Validate(path, generation);
    local = LocalCheck{this, std::move(check), index};
    return index;
}

std::shared_ptr<const PowerWordIndex> PowerWordListCache::Validate(const std::filesystem::path &path,
                                                                   std::uint64_t generation)
{
    // The write count is taken before the file is examined, so a write of ours that ends after
    // this point makes the next call look again.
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

    const std::int64_t readStartNs = WallClockNs();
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
    epoch_.fetch_add(1, std::memory_order_acq_rel);
    std::lock_guard lock(mutex_);
    current_.reset();
}

} // namespace quillora
