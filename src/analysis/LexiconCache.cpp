#include "analysis/LexiconCache.h"

#include "common/FileIndexCache.h"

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

FileIndexCache<PosLexiconIndex> &PosCache()
{
    static FileIndexCache<PosLexiconIndex> cache(ReadLexiconBytes, BuildIndex<PosLexiconIndex>, MaxCachedFiles);
    return cache;
}

FileIndexCache<SentimentLexiconIndex> &SentimentCache()
{
    static FileIndexCache<SentimentLexiconIndex> cache(ReadLexiconBytes, BuildIndex<SentimentLexiconIndex>,
                                                       MaxCachedFiles);
    return cache;
}

} // namespace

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
