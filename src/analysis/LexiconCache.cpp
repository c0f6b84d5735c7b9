#include "analysis/LexiconCache.h"

#include "common/FileIO.h"

#include <algorithm>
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
        const auto before = GetFileIdentity(file);
        if (before) {
            if (auto hit = lookup(file.native(), *before))
                return hit;
        }
        // One build at a time: threads asking for the same file wait for it instead of
        // building it again.
        std::lock_guard build(buildMutex_);
        if (before) {
            if (auto hit = lookup(file.native(), *before))
                return hit;
        }
        const std::string bytes = ReadFileBytes(file, MaxLexiconFileBytes);
        auto index = std::make_shared<const Index>(Index::FromBytes(bytes));
        // Kept only when the file did not change while it was read.
        const auto after = GetFileIdentity(file);
        if (before && after && *before == *after)
            store(file.native(), *after, index);
        return index;
    }

    void forget(const std::filesystem::path &file)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const Entry &e) { return e.path == file.native(); });
    }

    void clear()
    {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    struct Entry {
        std::filesystem::path::string_type path;
        FileIdentity identity;
        std::shared_ptr<const Index> index;
        std::uint64_t lastUse = 0;
    };

    std::shared_ptr<const Index> lookup(const std::filesystem::path::string_type &path, const FileIdentity &id)
    {
        std::lock_guard lock(mutex_);
        for (Entry &e : entries_) {
            if (e.path == path && e.identity == id) {
                e.lastUse = ++clock_;
                return e.index;
            }
        }
        return nullptr;
    }

    void store(const std::filesystem::path::string_type &path, const FileIdentity &id,
               std::shared_ptr<const Index> index)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const Entry &e) { return e.path == path; });
        if (entries_.size() >= MaxCachedFiles) {
            const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                                 [](const Entry &a, const Entry &b) { return a.lastUse < b.lastUse; });
            entries_.erase(oldest);
        }
        entries_.push_back(Entry{path, id, std::move(index), ++clock_});
    }

    std::mutex mutex_;
    std::mutex buildMutex_;
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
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
