#include "carried/CarriedData.h"

#include "analysis/LexiconCache.h"
#include "common/Codecs.h"
#include "editor/Thesaurus.h"

#include "carried/CarriedImage.h"

namespace quillora {

const CarriedImage &TheCarriedImage()
{
    static const CarriedImage image = [] {
        const QuilloraCarriedImage &carried = *QUILLORA_CARRIED_IMAGE();
        const auto view = [](const QuilloraCarriedBytes &bytes) { return std::string_view(bytes.data, bytes.size); };
        return CarriedImage{view(carried.thesaurus),      view(carried.sentimentFile), view(carried.posFile),
                            view(carried.sentimentIndex), view(carried.posIndex),      view(carried.thesaurusIndex)};
    }();
    return image;
}

std::string_view CarriedThesaurus()
{
    return TheCarriedImage().thesaurus;
}

std::string_view CarriedSentimentLexicon()
{
    // The file first start writes is the compressor's output with a break after its last line.
    std::string_view file = TheCarriedImage().sentimentFile;
    if (file.ends_with("\r\n"))
        file.remove_suffix(2);
    return file;
}

std::string_view CarriedPosLexicon()
{
    return TheCarriedImage().posFile;
}

std::string_view CarriedSentimentIndexImage()
{
    return TheCarriedImage().sentimentIndex;
}

std::string_view CarriedPosIndexImage()
{
    return TheCarriedImage().posIndex;
}

std::string_view CarriedThesaurusIndexImage()
{
    return TheCarriedImage().thesaurusIndex;
}

std::string_view CarriedSentimentFileBytes()
{
    return TheCarriedImage().sentimentFile;
}

std::string_view CarriedPosFileBytes()
{
    return TheCarriedImage().posFile;
}

namespace {

#define QUILLORA_NAME_OF(symbol) #symbol
#define QUILLORA_NAME(symbol) QUILLORA_NAME_OF(symbol)
// The carried image's symbol is named for the stamp of the files it was made from.
constexpr std::string_view CarriedDataVersion = QUILLORA_NAME(QUILLORA_CARRIED_IMAGE);
#undef QUILLORA_NAME
#undef QUILLORA_NAME_OF

// Every program carrying the data sets uses the prepared indexes for the files first start
// writes from them.
[[maybe_unused]] const bool PreparedIndexesRegistered =
    (RegisterPreparedLexicons(
         {CarriedSentimentFileBytes(), CarriedSentimentIndexImage(), WordNetFileName, CarriedDataVersion},
         {CarriedPosFileBytes(), CarriedPosIndexImage(), LexiconFileName, CarriedDataVersion}),
     RegisterPreparedThesaurus({CarriedThesaurus(), CarriedThesaurusIndexImage()}), true);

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
