#include "analysis/LexiconCache.h"

#include "common/FileChangeWatch.h"
#include "common/FileIO.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace quillora {
namespace {

constexpr std::size_t MaxCachedFiles = 4; // per kind: the program's own file plus a few others

template <class Index> class IndexCache {
public:
    std::shared_ptr<const Index> get(const std::filesystem::path &file)
    {
        struct Held {
            ThreadFileCheck check;
            std::shared_ptr<const Index> index;
        };
        static thread_local Held local;
        const std::uint64_t epoch = epoch_.load(std::memory_order_acquire);
        if (local.check.StillValid(epoch, file))
            return local.index;
        ThreadFileCheck check;
        check.Begin(epoch, file);
        auto index = validate(file);
        local = Held{std::move(check), index};
        return index;
    }

    void forget(const std::filesystem::path &file)
    {
        epoch_.fetch_add(1, std::memory_order_acq_rel);
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const Entry &e) { return e.path == file.native(); });
    }

    void clear()
    {
        epoch_.fetch_add(1, std::memory_order_acq_rel);
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    struct Entry {
        std::filesystem::path::string_type path;
        FileIdentity identity;
        std::shared_ptr<const Index> index;
        // The bytes the index was built from, kept only while the identity alone cannot prove
        // the file unchanged (it changed within kRacyWindowNs of being read).
        std::shared_ptr<const std::string> bytes;
        std::uint64_t lastUse = 0;
    };

    // The slow path: the identity check, and a read when the file may have changed.
    std::shared_ptr<const Index> validate(const std::filesystem::path &file)
    {
        const auto before = GetFileIdentity(file);
        if (before) {
            const Entry hit = lookup(file.native(), *before);
            if (hit.index && !hit.bytes)
                return hit.index;
        }
        // One build at a time: threads asking for the same file wait for it instead of
        // building it again.
        std::lock_guard build(buildMutex_);
        Entry kept;
        if (before) {
            kept = lookup(file.native(), *before);
            if (kept.index && !kept.bytes)
                return kept.index;
        }
        const std::int64_t readStartNs = WallClockNs();
        auto bytes = std::make_shared<const std::string>(ReadFileBytes(file, MaxLexiconFileBytes));
        std::shared_ptr<const Index> index;
        if (kept.index && kept.bytes && *kept.bytes == *bytes)
            index = kept.index;
        else
            index = std::make_shared<const Index>(Index::FromBytes(*bytes));
        // Kept only when the file did not change while it was read. Every later change sets the
        // change time to the clock of that moment; once the clock has moved well past the change
        // time seen here, a later change shows in the identity.
        const auto after = GetFileIdentity(file);
        if (before && after && *before == *after) {
            const bool trusted = readStartNs - kRacyWindowNs > after->ctimeNs;
            store(file.native(), *after, index, trusted ? nullptr : std::move(bytes));
        }
        return index;
    }

    // The entry of path with identity id (index and bytes), or an empty one.
    Entry lookup(const std::filesystem::path::string_type &path, const FileIdentity &id)
    {
        std::lock_guard lock(mutex_);
        for (Entry &e : entries_) {
            if (e.path == path && e.identity == id) {
                e.lastUse = ++clock_;
                return e;
            }
        }
        return {};
    }

    void store(const std::filesystem::path::string_type &path, const FileIdentity &id,
               std::shared_ptr<const Index> index, std::shared_ptr<const std::string> bytes)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const Entry &e) { return e.path == path; });
        if (entries_.size() >= MaxCachedFiles) {
            const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                                 [](const Entry &a, const Entry &b) { return a.lastUse < b.lastUse; });
            entries_.erase(oldest);
        }
        entries_.push_back(Entry{path, id, std::move(index), std::move(bytes), ++clock_});
    }

    std::mutex mutex_;
    std::mutex buildMutex_;
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
    std::atomic<std::uint64_t> epoch_{0}; // advanced by every invalidation, so threads drop what they hold
};

IndexCache<PosLexiconIndex> &PosCache()
{
    static IndexCache<PosLexiconIndex> cache;
    return cache;
}

IndexCache<SentimentLexiconIndex> &SentimentCache()
{
    static IndexCache<SentimentLexiconIndex> cache;
    return cache;
}

} // namespace

std::shared_ptr<const PosLexiconIndex> CachedPosLexicon(const std::filesystem::path &file)
{
    return PosCache().get(file);
}

std::shared_ptr<const SentimentLexiconIndex> CachedSentimentLexicon(const std::filesystem::path &file)
{
    return SentimentCache().get(file);
}

void InvalidateLexiconCache(const std::filesystem::path &file)
{
    PosCache().forget(file);
    SentimentCache().forget(file);
}

void InvalidateLexiconCache()
{
    PosCache().clear();
    SentimentCache().clear();
}

} // namespace quillora
