#include "analysis/PowerWordListCache.h"

#include "common/FileChangeWatch.h"
#include "powerwords/PowerWordStore.h"

#include <chrono>

namespace quillora {
namespace {

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What one thread last validated: while its folder watch reports nothing and the program wrote
// nothing, the file is as it was then.
struct LocalCheck {
    const void *owner = nullptr;
    std::uint64_t epoch = 0;
    std::filesystem::path path;
    std::uint64_t writeGeneration = 0;
    std::uint64_t fileGeneration = 0;
    std::int64_t validatedNs = 0;
    bool watched = false;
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
    const std::uint64_t generation = PowerWordsWriteGeneration();
    const std::int64_t now = SteadyNs();
    const std::uint64_t epoch = epoch_.load(std::memory_order_acquire);
    if (local.watched && local.owner == this && local.epoch == epoch && local.writeGeneration == generation &&
        now - local.validatedNs < kFullCheckIntervalNs && local.path.native() == path.native() &&
        FileChangeWatch::Generation() == local.fileGeneration)
        return local.index;

    // The watch count is taken before the file is examined, so a change after this point shows
    // at the next call.
    const bool watched = FileChangeWatch::Watch(path);
    const std::uint64_t fileGeneration = FileChangeWatch::Generation();
    auto index = Validate(path, generation);
    local = LocalCheck{this, epoch, path, generation, fileGeneration, now, watched, index};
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
    epoch_.fetch_add(1, std::memory_order_acq_rel);
    std::lock_guard lock(mutex_);
    current_.reset();
}

} // namespace quillora
