/*
 * Finds the index of a thesaurus file by trying the cheaper sources first: the list kept in
 * memory, then a cache record that the file's identity vouches for, then the file's own bytes.
 * Bytes that were read are hashed, so the carried index or the record's image can still serve
 * before a new index is built. The index is kept in memory only when the load is trusted;
 * otherwise the next call loads again. Registration has to come before the first load, because the
 * carried index is looked up once and that result, null included, stays.
 */
#include "editor/Thesaurus.h"

#include "common/FileChangeWatch.h"
#include "common/FileIO.h"
#include "editor/ThesaurusCacheFile.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace quillora {
namespace {

constexpr std::size_t MaxCachedFiles = 2; // the program's own file and one other

// A static inside the function is constructed at first use, so registration during another file's
// static initialisation already finds it.
PreparedThesaurus &Prepared()
{
    static PreparedThesaurus prepared;
    return prepared;
}

// The carried index, checked once; null when the program carries none.
std::shared_ptr<const ThesaurusIndex> PreparedIndex()
{
    static const std::shared_ptr<const ThesaurusIndex> index =
        Prepared().image.empty()
            ? nullptr
            : ThesaurusIndex::FromImage(Prepared().image, Prepared().bytes, ThesaurusOrigin::Carried);
    return index;
}

struct Loaded {
    std::shared_ptr<const ThesaurusIndex> index;
    bool trusted = false; // the identity alone may stand for this version from now on
};

// The index for a cache record that the file's identity vouches for, or null.
std::shared_ptr<const ThesaurusIndex> FromTrustedRecord(const std::filesystem::path &file, const FileIdentity &before,
                                                        ThesaurusCacheRecord &record)
{
    // An empty image marks a record of the carried index. Hash and size must still match, since
    // the program may now carry a different thesaurus; on a match the file is not read.
    if (record.image.empty()) {
        const auto prepared = PreparedIndex();
        if (prepared && prepared->FileHash() == record.fileHash && prepared->FileSize() == before.size)
            return prepared;
        return nullptr;
    }
    std::string bytes = ReadFileBytes(file, MaxThesaurusFileBytes);
    // The identity is taken again after the read, because a file replaced meanwhile would pair the
    // record's image with other bytes.
    const auto after = GetFileIdentity(file);
    if (!after || *after != before || bytes.size() != before.size)
        return nullptr;
    auto index = ThesaurusIndex::FromImage(std::move(record.image), std::move(bytes), ThesaurusOrigin::CacheFile);
    if (index && index->FileHash() == record.fileHash && index->FileSize() == before.size)
        return index;
    return nullptr;
}

Loaded Load(const std::filesystem::path &file, const std::optional<FileIdentity> &before)
{
    const std::filesystem::path cacheFile = ThesaurusCacheFileFor(file);
    std::optional<ThesaurusCacheRecord> record;
    if (before && !cacheFile.empty())
        record = ReadThesaurusCacheFile(cacheFile);
    if (record && RecordVouchesFor(*record, *before)) {
        if (auto index = FromTrustedRecord(file, *before, *record))
            return {index, true};
    }

    // Taken before the read, so the recorded time is not later than the bytes it goes with.
    const std::int64_t readStartNs = WallClockNs();
    std::string bytes = ReadFileBytes(file, MaxThesaurusFileBytes);
    const auto after = GetFileIdentity(file);
    // Without an identity on both sides, or with a size that differs from the bytes read, the
    // index still serves this call but is neither written to disk nor kept.
    const bool stable = before && after && *before == *after && after->size == bytes.size();
    const std::uint64_t hash = ThesaurusContentHash(bytes);
    std::shared_ptr<const ThesaurusIndex> index;
    bool carried = false;
    if (const auto prepared = PreparedIndex();
        prepared && prepared->FileSize() == bytes.size() && prepared->FileHash() == hash) {
        index = prepared;
        carried = true;
    } else if (record && !record->image.empty() && record->fileHash == hash) {
        // The same bytes under another identity (copied, touched, or changed too recently to tell).
        index = ThesaurusIndex::FromImage(std::move(record->image), bytes, ThesaurusOrigin::CacheFile);
        // The image carries its own hash and size, which can disagree with the record around it; a
        // mismatch falls through to a fresh build.
        if (index && (index->FileHash() != hash || index->FileSize() != bytes.size()))
            index = nullptr;
    }
    if (!index)
        index = ThesaurusIndex::FromBytes(bytes);
    // The result of the write is ignored: a failure only costs a later process the work again. The
    // carried index is stored as an empty image, which FromTrustedRecord understands.
    if (stable && !cacheFile.empty())
        WriteThesaurusCacheFile(cacheFile, {*after, readStartNs, hash, {}},
                                carried ? std::string_view() : index->Image());
    return {index, stable && RecordVouchesFor({*after, readStartNs, hash, {}}, *after)};
}

struct Kept {
    std::filesystem::path::string_type path;
    FileIdentity identity;
    std::shared_ptr<const ThesaurusIndex> index;
    std::uint64_t lastUse = 0;
};

class Cache {
public:
    std::shared_ptr<const ThesaurusIndex> get(const std::filesystem::path &file)
    {
        const auto before = GetFileIdentity(file);
        if (before) {
            std::lock_guard lock(mutex_);
            for (Kept &k : kept_) {
                if (k.path == file.native() && k.identity == *before) {
                    k.lastUse = ++clock_;
                    return k.index;
                }
            }
        }
        // One load at a time: threads asking for the same file wait for it instead of building it
        // again.
        std::lock_guard load(loadMutex_);
        // A thread that waited may find the index stored by the one before it. The load itself
        // runs without mutex_, so lookups of kept files go on meanwhile.
        if (before) {
            std::lock_guard lock(mutex_);
            for (const Kept &k : kept_)
                if (k.path == file.native() && k.identity == *before)
                    return k.index;
        }
        Loaded loaded = Load(file, before);
        // A trusted load implies that before holds a value, as both ways to trust require it.
        if (loaded.trusted)
            store(file.native(), *before, loaded.index);
        return loaded.index;
    }

    void clear()
    {
        std::lock_guard lock(mutex_);
        kept_.clear();
    }

private:
    void store(const std::filesystem::path::string_type &path, const FileIdentity &identity,
               std::shared_ptr<const ThesaurusIndex> index)
    {
        std::lock_guard lock(mutex_);
        // The path's older version goes first, so another file is evicted only when two others are
        // kept: with last uses 3 and 7, the one with 3.
        std::erase_if(kept_, [&](const Kept &k) { return k.path == path; });
        if (kept_.size() >= MaxCachedFiles)
            kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                         [](const Kept &a, const Kept &b) { return a.lastUse < b.lastUse; }));
        kept_.push_back({path, identity, std::move(index), ++clock_});
    }

    // Guards kept_ and clock_. Where both mutexes are held, loadMutex_ is locked first; the
    // reverse order could deadlock.
    std::mutex mutex_;
    std::mutex loadMutex_;
    std::vector<Kept> kept_;
    std::uint64_t clock_ = 0;
};

Cache &TheCache()
{
    static Cache cache;
    return cache;
}

} // namespace

void RegisterPreparedThesaurus(const PreparedThesaurus &prepared)
{
    Prepared() = prepared;
}

std::shared_ptr<const ThesaurusIndex> CachedThesaurus(const std::filesystem::path &file)
{
    return TheCache().get(file);
}

SynonymList SearchSynonyms(const std::filesystem::path &file, TextView query, const PowerWordKeys &powerWords)
{
    // The rows own their strings, so they outlast the index, which may be released when this
    // statement ends.
    return CachedThesaurus(file)->Search(query, powerWords);
}

void InvalidateThesaurusCache()
{
    TheCache().clear();
}

} // namespace quillora
