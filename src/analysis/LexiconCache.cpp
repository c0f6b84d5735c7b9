#include "analysis/LexiconCache.h"

#include "analysis/IndexCacheFile.h"
#include "common/ByteHash.h"
#include "common/FileIndexCache.h"

#include <string>

namespace quillora {
namespace {

constexpr std::size_t MaxCachedFiles = 4; // per kind: the program's own file plus a few others

std::string ReadLexiconBytes(const std::filesystem::path &file)
{
    return ReadFileBytes(file, MaxLexiconFileBytes);
}

struct Prepared {
    PreparedLexicon sentiment, partOfSpeech;
};
Prepared &PreparedLexicons()
{
    static Prepared prepared;
    return prepared;
}
const PreparedLexicon &PreparedFor(const SentimentLexiconIndex *)
{
    return PreparedLexicons().sentiment;
}
const PreparedLexicon &PreparedFor(const PosLexiconIndex *)
{
    return PreparedLexicons().partOfSpeech;
}

template <class Index> std::shared_ptr<const Index> BuildIndex(const std::string &bytes)
{
    const PreparedLexicon &prepared = PreparedFor(static_cast<const Index *>(nullptr));
    if (!prepared.image.empty() && bytes.size() == prepared.fileBytes.size() && bytes == prepared.fileBytes)
        if (auto index = Index::FromImage(prepared.image))
            return std::make_shared<const Index>(std::move(*index));
    return std::make_shared<const Index>(Index::FromBytes(bytes));
}

// What a cache file records of a file equal to the prepared one: the carried data set and the
// file's name, so that another program's carried lexicons never pass for this one's.
std::uint64_t PreparedFileHash(const PreparedLexicon &prepared)
{
    std::string key(prepared.version);
    key.push_back('/');
    key.append(prepared.fileName);
    return ContentHash64(key);
}

template <class Index> std::shared_ptr<const Index> Vouched(const std::filesystem::path &file, const FileIdentity &id)
{
    const PreparedLexicon &prepared = PreparedFor(static_cast<const Index *>(nullptr));
    if (prepared.image.empty() || prepared.fileName.empty() || file.filename() != prepared.fileName)
        return nullptr;
    const auto record = ReadIndexCacheFile(LexiconCacheFileFor(file), LexiconCacheMagic);
    if (!record || !record->image.empty() || record->fileHash != PreparedFileHash(prepared) ||
        id.size != prepared.fileBytes.size() || !RecordVouchesFor(*record, id))
        return nullptr;
    if (auto index = Index::FromImage(prepared.image))
        return std::make_shared<const Index>(std::move(*index));
    return nullptr;
}

template <class Index>
void Witness(const std::filesystem::path &file, const FileIdentity &id, std::int64_t readStartNs,
             const std::string &bytes)
{
    const PreparedLexicon &prepared = PreparedFor(static_cast<const Index *>(nullptr));
    if (prepared.image.empty() || prepared.fileName.empty() || file.filename() != prepared.fileName ||
        bytes != prepared.fileBytes)
        return;
    // A record made while the file's times cannot yet prove it unchanged would vouch for nothing:
    // none is written then (a file just written is read again until it is old enough). A folder
    // that cannot be written keeps no cache file either.
    const IndexCacheRecord record{id, readStartNs, PreparedFileHash(prepared), {}};
    if (RecordVouchesFor(record, id))
        WriteIndexCacheFile(LexiconCacheFileFor(file), LexiconCacheMagic, record, {});
}

template <class Index> FileIndexCache<Index> &CacheOf()
{
    static FileIndexCache<Index> cache(ReadLexiconBytes, BuildIndex<Index>, MaxCachedFiles,
                                       {Vouched<Index>, Witness<Index>});
    return cache;
}

FileIndexCache<PosLexiconIndex> &PosCache()
{
    return CacheOf<PosLexiconIndex>();
}

FileIndexCache<SentimentLexiconIndex> &SentimentCache()
{
    return CacheOf<SentimentLexiconIndex>();
}

} // namespace

std::filesystem::path LexiconCacheFileFor(const std::filesystem::path &file)
{
    const Prepared &prepared = PreparedLexicons();
    const auto name = file.filename();
    if (name.empty() || (name != prepared.sentiment.fileName && name != prepared.partOfSpeech.fileName))
        return {};
    std::filesystem::path cache = file;
    cache += ".index";
    return cache;
}

void RegisterPreparedLexicons(const PreparedLexicon &sentiment, const PreparedLexicon &partOfSpeech)
{
    PreparedLexicons() = {sentiment, partOfSpeech};
}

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
