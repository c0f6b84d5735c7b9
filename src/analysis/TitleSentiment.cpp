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

    // The words as SplitTaggedWords cuts them, each hashed as written and lower-cased in the same
    // pass; a word the rule shortens (its full stops at the end, or codes to trim, which the
    // cleaner never leaves) is hashed again as it ends up. The lower-cased word stands at the
    // same place in plainLowered.
    const char16_t *const plain = cleanedPlain.data();
    const char16_t *const lower = plainLowered.data();
    const auto lowered = [&](TextView w) { return TextView(lower + (w.data() - plain), w.size()); };
    words.clear();
    hashes.clear();
    const std::size_t size = cleanedPlain.size();
    std::size_t start = 0;
    std::uint64_t h = 0, hl = 0;
    for (std::size_t i = 0;; ++i) {
        if (i < size && plain[i] != u' ') {
            h = HashStep(h, plain[i]);
            hl = HashStep(hl, lower[i]);
            continue;
        }
        TextView w(plain + start, i - start);
        if (!w.empty() && (w.back() == u'.' || IsTrimmed(w.front()) || IsTrimmed(w.back()))) {
            if (IsTrimmed(w.front()) || IsTrimmed(w.back()))
                w = TrimView(w);
            while (!w.empty() && w.back() == u'.')
                w.remove_suffix(1);
            h = HashText(w);
            hl = HashText(lowered(w));
        }
        words.push_back(w);
        hashes.push_back(h);
        hashes.push_back(hl);
        lexicon.prefetch(h);
        wordNet.prefetchWord(hl);
        if (i >= size)
            break;
        start = i + 1;
        h = hl = 0;
    }
    const std::size_t n = words.size();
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
