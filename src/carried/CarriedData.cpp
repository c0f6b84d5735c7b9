#include "carried/CarriedData.h"

#include "common/Codecs.h"

extern "C" {
extern const char quillora_thes_begin[];
extern const char quillora_thes_end[];
extern const char quillora_senti_begin[];
extern const char quillora_senti_end[];
extern const char quillora_lexicon_begin[];
extern const char quillora_lexicon_end[];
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

std::vector<CarriedDataSet> CarriedDataSets(const DataPaths &paths)
{
    return {{"THES_US_V2", paths.ThesFile, CarriedThesaurus()},
            {"SENTIWORDNETCOMPRESSED", paths.WordNetFile, CarriedSentimentLexicon()},
            {"LEXICON", paths.lexiconFile, CarriedPosLexicon()}};
}

LexiconExpectation CarriedLexiconLines()
{
    static const LexiconExpectation lines{SplitByteLineViews(CarriedSentimentLexicon()).size(),
                                          SplitByteLineViews(CarriedPosLexicon()).size()};
    return lines;
}

} // namespace quillora
