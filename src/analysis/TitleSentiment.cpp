#include "analysis/TitleSentiment.h"

#include "analysis/PosTagger.h"
#include "analysis/TextCleaning.h"

#include <optional>
#include <vector>

namespace quillora {

SentimentSums SumTitleSentiment(TextView t, const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon)
{
    thread_local Text cleaned;
    MySpecialClean(t, false, cleaned);
    return SumTitleSentiment(t, cleaned, wordNet, lexicon);
}

SentimentSums SumTitleSentiment(TextView t, TextView cleanedPlain, const SentimentLexiconIndex &wordNet,
                                const PosLexiconIndex &lexicon)
{
    thread_local Text lower;
    lower.assign(cleanedPlain);
    AsciiLowerInPlace(lower);
    return SumTitleSentiment(t, cleanedPlain, lower, wordNet, lexicon);
}

SentimentSums SumTitleSentiment(TextView t, TextView cleanedPlain, TextView plainLowered,
                                const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon)
{
    thread_local std::vector<TextView> words;
    thread_local std::vector<std::uint64_t> hashes; // per word: as written, lower-cased
    thread_local std::vector<std::optional<PosEntry>> entries;
    thread_local std::vector<SentimentWordLines> found;
    thread_local std::vector<char16_t> letters;
    thread_local SentimentLineGather gather;

    SplitTaggedWords(cleanedPlain, words);
    const std::size_t n = words.size();
    // The lower-cased word stands at the same place in plainLowered.
    const auto lowered = [&](TextView w) {
        return TextView(plainLowered.data() + (w.data() - cleanedPlain.data()), w.size());
    };
    // Both lookups of every word are started before any is used, so the words wait for memory
    // together; each lookup reads one slot, and the pool for a long word, whose text is started
    // next.
    hashes.resize(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const TextView w = words[i];
        const TextView l = lowered(w);
        std::uint64_t h = 0, hl = 0;
        for (std::size_t k = 0; k < w.size(); ++k) {
            h = HashStep(h, w[k]);
            hl = HashStep(hl, l[k]);
        }
        hashes[2 * i] = h;
        hashes[2 * i + 1] = hl;
        lexicon.prefetch(h);
        wordNet.prefetchWord(hl);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (words[i].size() > FlatSlot::InlineChars) {
            lexicon.prefetchWordText(hashes[2 * i]);
            wordNet.prefetchWordText(hashes[2 * i + 1]);
        }
    entries.resize(n);
    found.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        found[i] = wordNet.findWord(lowered(words[i]), hashes[2 * i + 1]);
        entries[i] = lexicon.find(words[i], hashes[2 * i]);
    }
    letters.resize(n);
    ApplyTaggingRules(words, entries, letters);
    gather.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (found[i])
            gather.add(found[i], letters[i]);
    return wordNet.sumLines(t, gather);
}

} // namespace quillora
