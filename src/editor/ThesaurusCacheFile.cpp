/*
 * Binds the general index cache file to thesaurus indexes by passing one magic number to both
 * reading and writing, and derives the cache path from the thesaurus path.
 */
#include "editor/ThesaurusCacheFile.h"

#include "app/DataPaths.h"

namespace quillora {
namespace {

constexpr std::uint64_t CacheMagic = 0x4548434143534854ULL; // "THSCACHE"

} // namespace

std::filesystem::path ThesaurusCacheFileFor(const std::filesystem::path &thesaurus)
{
    if (thesaurus.filename() != ThesFileName)
        return {};
    std::filesystem::path cache = thesaurus;
    // Appends to the file name itself; /= would make a path below it.
    cache += ".index";
    return cache;
}

std::optional<ThesaurusCacheRecord> ReadThesaurusCacheFile(const std::filesystem::path &cacheFile)
{
    return ReadIndexCacheFile(cacheFile, CacheMagic);
}

bool WriteThesaurusCacheFile(const std::filesystem::path &cacheFile, const ThesaurusCacheRecord &record,
                             std::string_view image)
{
    return WriteIndexCacheFile(cacheFile, CacheMagic, record, image);
}

} // namespace quillora
