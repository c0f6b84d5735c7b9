#include "editor/Thesaurus.h"

#include "common/FileIndexCache.h"

namespace quillora {
namespace {

constexpr std::size_t MaxCachedFiles = 2; // the program's own file and one other

std::string ReadThesaurusBytes(const std::filesystem::path &file)
{
    return ReadFileBytes(file, MaxThesaurusFileBytes);
}

std::shared_ptr<const ThesaurusIndex> BuildThesaurusIndex(const std::string &bytes)
{
    return ThesaurusIndex::FromBytes(bytes);
}

FileIndexCache<ThesaurusIndex> &Cache()
{
    static FileIndexCache<ThesaurusIndex> cache(ReadThesaurusBytes, BuildThesaurusIndex, MaxCachedFiles);
    return cache;
}

} // namespace

std::shared_ptr<const ThesaurusIndex> CachedThesaurus(const std::filesystem::path &file)
{
    return Cache().get(file);
}

SynonymList SearchSynonyms(const std::filesystem::path &file, TextView query, const PowerWordKeys &powerWords)
{
    return CachedThesaurus(file)->Search(query, powerWords);
}

void InvalidateThesaurusCache()
{
    Cache().clear();
}

} // namespace quillora
