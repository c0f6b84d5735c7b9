#include "carried/CarriedData.h"

#include "analysis/LexiconCache.h"
#include "common/Codecs.h"

extern "C" {
extern const char quillora_thes_begin[];
extern const char quillora_thes_end[];
extern const char quillora_senti_begin[];
extern const char quillora_senti_end[];
extern const char quillora_lexicon_begin[];
extern const char quillora_lexicon_end[];
extern const char quillora_senti_index_begin[];
extern const char quillora_senti_index_end[];
extern const char quillora_lexicon_index_begin[];
extern const char quillora_lexicon_index_end[];
extern const char quillora_senti_file_begin[];
extern const char quillora_senti_file_end[];
extern const char quillora_lexicon_file_begin[];
extern const char quillora_lexicon_file_end[];
}

namespace quillora {

std::string_view CarriedThesaurus()
{
    return {quillora_thes_begin, std::size_t(quillora_thes_end - quillora_thes_begin)};
}

std::string_view CarriedSentimentLexicon()
{
    return {quillora_senti_begin, std::size_t(quillora_senti_end - quillora_senti_begin)};
}

std::string_view CarriedPosLexicon()
{
    return {quillora_lexicon_begin, std::size_t(quillora_lexicon_end - quillora_lexicon_begin)};
}

std::string_view CarriedSentimentIndexImage()
{
    return {quillora_senti_index_begin, std::size_t(quillora_senti_index_end - quillora_senti_index_begin)};
}

std::string_view CarriedPosIndexImage()
{
    return {quillora_lexicon_index_begin, std::size_t(quillora_lexicon_index_end - quillora_lexicon_index_begin)};
}

std::string_view CarriedSentimentFileBytes()
{
    return {quillora_senti_file_begin, std::size_t(quillora_senti_file_end - quillora_senti_file_begin)};
}

std::string_view CarriedPosFileBytes()
{
    return {quillora_lexicon_file_begin, std::size_t(quillora_lexicon_file_end - quillora_lexicon_file_begin)};
}

namespace {

// Every program carrying the data sets uses the prepared indexes for the files first start
// writes from them.
[[maybe_unused]] const bool PreparedIndexesRegistered =
    (RegisterPreparedLexicons({CarriedSentimentFileBytes(), CarriedSentimentIndexImage()},
                              {CarriedPosFileBytes(), CarriedPosIndexImage()}),
     true);

} // namespace

std::vector<CarriedDataSet> CarriedDataSets(const DataPaths &paths)
{
    return {{"THES_US_V2", paths.ThesFile, CarriedThesaurus()},
            {"SENTIWORDNETCOMPRESSED", paths.WordNetFile, CarriedSentimentLexicon()},
            {"LEXICON", paths.lexiconFile, CarriedPosLexicon()}};
}

LexiconExpectation CarriedLexiconLines()
{
    // The prepared indexes know the line counts of the files first start writes, which are those
    // of the data sets.
    static const LexiconExpectation lines = [] {
        const auto sentiment = SentimentLexiconIndex::FromImage(CarriedSentimentIndexImage());
        const auto partOfSpeech = PosLexiconIndex::FromImage(CarriedPosIndexImage());
        if (sentiment && partOfSpeech)
            return LexiconExpectation{sentiment->lineCount(), partOfSpeech->lineCount()};
        return LexiconExpectation{SplitByteLineViews(CarriedSentimentLexicon()).size(),
                                  SplitByteLineViews(CarriedPosLexicon()).size()};
    }();
    return lines;
}

} // namespace quillora
