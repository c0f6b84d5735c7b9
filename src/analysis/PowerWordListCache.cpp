#include "analysis/PowerWordListCache.h"

#include "powerwords/PowerWordStore.h"

namespace quillora {
namespace {

constexpr std::size_t MaxCachedLists = 4; // the program's own list plus a few others

std::shared_ptr<const PowerWordIndex> BuildIndex(const std::string &bytes)
{
    return std::make_shared<const PowerWordIndex>(bytes);
}

} // namespace

PowerWordListCache::PowerWordListCache() : cache_(ReadPowerWordsBytesForScoring, BuildIndex, MaxCachedLists) {}

PowerWordListCache &PowerWordListCache::Shared()
{
    static PowerWordListCache cache;
    return cache;
}

std::shared_ptr<const PowerWordIndex> PowerWordListCache::Get(const std::filesystem::path &path)
{
    // The write count is read before the file is examined, so a write of ours that ends after
    // this point makes the next call look again.
    return cache_.get(path, PowerWordsWriteGeneration());
}

void PowerWordListCache::Clear()
{
    cache_.clear();
}

} // namespace quillora
