#pragma once
// Indexes built from files, each kept with the identity of the file it was read from (device,
// inode, size, times) and rebuilt when any of them changes; for a file changed within
// kRacyWindowNs, when times cannot tell two versions apart, the bytes are compared as well. Each
// thread skips the check while its folder watch reports no change (ThreadFileCheck). Safe to use
// from several threads; callers hold their snapshot for as long as they use it.

#include "common/FileChangeWatch.h"
#include "common/FileIO.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quillora {

template <class Index> class FileIndexCache {
public:
    // Reads a file's bytes, throwing QuilloraError naming the file when it cannot.
    using Reader = std::string (*)(const std::filesystem::path &);
    // Builds the index of a file's bytes.
    using Builder = std::shared_ptr<const Index> (*)(const std::string &);

    // Optional: a record kept on disk that stands for a file version, so that later processes
    // need not read the file again.
    struct Voucher {
        // The index that a record vouches for while the file has identity id, or null.
        std::shared_ptr<const Index> (*vouch)(const std::filesystem::path &file, const FileIdentity &id) = nullptr;
        // Called after the file was read whole, unchanged at identity id during a read begun at
        // readStartNs, and its index built.
        void (*witness)(const std::filesystem::path &file, const FileIdentity &id, std::int64_t readStartNs,
                        const std::string &bytes) = nullptr;
    };

    FileIndexCache(Reader read, Builder build, std::size_t maxFiles, Voucher voucher = {})
        : read_(read), build_(build), maxFiles_(maxFiles), voucher_(voucher)
    {
    }
    FileIndexCache(const FileIndexCache &) = delete;
    FileIndexCache &operator=(const FileIndexCache &) = delete;

    // The index of file as it is now. writeCount is the program's own count of writes to such
    // files: a change of it makes every kept index stale, even one whose file looks the same.
    // Throws what the reader throws.
    std::shared_ptr<const Index> get(const std::filesystem::path &file, std::uint64_t writeCount = 0)
    {
        struct Held {
            const FileIndexCache *owner = nullptr;
            ThreadFileCheck check;
            std::shared_ptr<const Index> index;
        };
        static thread_local Held local;
        // Both counters only grow, so their sum changes whenever either does.
        const std::uint64_t epoch = epoch_.load(std::memory_order_acquire) + writeCount;
        if (local.owner == this && local.check.StillValid(epoch, file))
            return local.index;
        ThreadFileCheck check;
        check.Begin(epoch, file);
        auto index = validate(file, writeCount);
        local = Held{this, std::move(check), index};
        return index;
    }

    // Forgets the index of file, so the next use reads it again.
    void forget(const std::filesystem::path &file)
    {
        epoch_.fetch_add(1, std::memory_order_acq_rel);
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const Entry &e) { return e.path == file.native(); });
    }

    // Forgets every index.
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
        std::uint64_t writeCount = 0;
        std::shared_ptr<const Index> index;
        // The bytes the index was built from, kept only while the identity alone cannot prove
        // the file unchanged (it changed within kRacyWindowNs of being read).
        std::shared_ptr<const std::string> bytes;
        std::uint64_t lastUse = 0;
    };

    // The slow path: the identity check, and a read when the file may have changed.
    std::shared_ptr<const Index> validate(const std::filesystem::path &file, std::uint64_t writeCount)
    {
        const auto before = GetFileIdentity(file);
        if (before) {
            const Entry hit = lookup(file.native(), *before, writeCount);
            if (hit.index && !hit.bytes)
                return hit.index;
        }
        // One build at a time: threads asking for the same file wait for it instead of
        // building it again.
        std::lock_guard build(buildMutex_);
        Entry kept;
        if (before) {
            kept = lookup(file.native(), *before, writeCount);
            if (kept.index && !kept.bytes)
                return kept.index;
        }
        if (before && !kept.index && voucher_.vouch) {
            if (auto index = voucher_.vouch(file, *before)) {
                store(file.native(), *before, writeCount, index, nullptr);
                return index;
            }
        }
        const std::int64_t readStartNs = WallClockNs();
        auto bytes = std::make_shared<const std::string>(read_(file));
        std::shared_ptr<const Index> index;
        if (kept.index && kept.bytes && *kept.bytes == *bytes)
            index = kept.index;
        else
            index = build_(*bytes);
        // Kept only when the file did not change while it was read. Every later change sets the
        // change time to the clock of that moment; once the clock has moved well past the change
        // time seen here, a later change shows in the identity.
        const auto after = GetFileIdentity(file);
        if (before && after && *before == *after) {
            if (voucher_.witness)
                voucher_.witness(file, *after, readStartNs, *bytes);
            const bool trusted = readStartNs - kRacyWindowNs > after->ctimeNs;
            store(file.native(), *after, writeCount, index, trusted ? nullptr : std::move(bytes));
        }
        return index;
    }

    // The entry of path with identity id written under writeCount, or an empty one.
    Entry lookup(const std::filesystem::path::string_type &path, const FileIdentity &id, std::uint64_t writeCount)
    {
        std::lock_guard lock(mutex_);
        for (Entry &e : entries_) {
            if (e.path == path && e.identity == id && e.writeCount == writeCount) {
                e.lastUse = ++clock_;
                return e;
            }
        }
        return {};
    }

    void store(const std::filesystem::path::string_type &path, const FileIdentity &id, std::uint64_t writeCount,
               std::shared_ptr<const Index> index, std::shared_ptr<const std::string> bytes)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const Entry &e) { return e.path == path; });
        if (entries_.size() >= maxFiles_) {
            const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                                 [](const Entry &a, const Entry &b) { return a.lastUse < b.lastUse; });
            entries_.erase(oldest);
        }
        entries_.push_back(Entry{path, id, writeCount, std::move(index), std::move(bytes), ++clock_});
    }

    const Reader read_;
    const Builder build_;
    const std::size_t maxFiles_;
    const Voucher voucher_;
    std::mutex mutex_;
    std::mutex buildMutex_;
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
    std::atomic<std::uint64_t> epoch_{0}; // advanced by every invalidation, so threads drop what they hold
};

} // namespace quillora
