#include "analysis/PosTagger.h"

#include "analysis/LexiconCache.h"
#include "analysis/PosLexicon.h"

namespace quillora {

std::vector<Text> PartOfSpeechTagging(TextView theTitle, const std::filesystem::path &lexiconFile)
{
    const auto lexicon = CachedPosLexicon(lexiconFile);
    std::vector<TaggedWord> words;
    TagTitle(theTitle, *lexicon, words);
    std::vector<Text> d;
    d.reserve(words.size());
    for (const TaggedWord &w : words) {
        Text item = w.word;
        item.push_back(u'#');
        item.push_back(w.letter);
        d.push_back(std::move(item));
    }
    return d;
}

} // namespace quillora
