// Fuzz target: both lexicon readers and their use by the tagger and the sentiment sums.
// Input: the sentiment lexicon's bytes, byte 0x01, the part-of-speech lexicon's bytes, byte 0x01,
// a title in UTF-8.

#include "FuzzInput.h"

#include "analysis/PosLexicon.h"
#include "analysis/PosTagger.h"
#include "analysis/SentimentLexicon.h"
#include "common/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quillora;
    std::string_view rest = fuzz::Bytes(data, size);
    const std::string_view sentimentBytes = fuzz::TakePart(rest);
    const std::string_view posBytes = fuzz::TakePart(rest);
    const Text title = Trim(DecodeUtf8(rest));

    const SentimentLexiconIndex sentiment = SentimentLexiconIndex::FromBytes(sentimentBytes);
    const PosLexiconIndex pos = PosLexiconIndex::FromBytes(posBytes);
    QUILLORA_FUZZ_CHECK(sentiment.validLineCount() <= sentiment.lineCount());
    QUILLORA_FUZZ_CHECK(pos.validLineCount() <= pos.lineCount());

    std::vector<TaggedWord> words;
    TagTitle(title, pos, words);
    (void)sentiment.sum(title, words);
    for (const TaggedWord &w : words)
        (void)pos.find(w.word);
    return 0;
}
