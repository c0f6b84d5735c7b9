#include "analysis/TitleWords.h"

#include "analysis/PosTagger.h"
#include "analysis/PowerWordIndex.h"
#include "analysis/TextHashTable.h"

namespace quillora {

void TitleWords::tag(TextView plainLowered, const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon)
{
    cut(plainLowered, wordNet, lexicon);
    prefetchWordTexts(wordNet, lexicon);
    lookUp(wordNet, lexicon);
}

void TitleWords::cut(TextView plainLowered, const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon,
                     const PowerWordIndex *powerWords)
{
    // The words as SplitTaggedWords cuts them, each hashed as written and lower-cased in the same
    // pass; a word the rule shortens (its full stops at the end, or codes to trim, which the
    // cleaner never leaves) is hashed again as it ends up. The lower-cased word stands at the
    // same place in plainLowered.
    const char16_t *const text = plain.data();
    const char16_t *const low = plainLowered.data();
    lowered_ = low;
    words.clear();
    hashes.clear();
    mixed_.clear();
    const std::size_t size = plain.size();
    std::size_t start = 0;
    std::uint64_t h = 0, hl = 0;
    for (std::size_t i = 0;; ++i) {
        if (i < size && text[i] != u' ') {
            h = HashStep(h, text[i]);
            hl = HashStep(hl, low[i]);
            continue;
        }
        TextView w(text + start, i - start);
        if (!w.empty() && (w.back() == u'.' || IsTrimmed(w.front()) || IsTrimmed(w.back()))) {
            if (IsTrimmed(w.front()) || IsTrimmed(w.back()))
                w = TrimView(w);
            while (!w.empty() && w.back() == u'.')
                w.remove_suffix(1);
            h = HashText(w);
            hl = HashText(TextView(low + (w.data() - text), w.size()));
        }
        words.push_back(w);
        hashes.push_back(h);
        hashes.push_back(hl);
        const MixedHash m{MixTextHash(h)}, ml{MixTextHash(hl)};
        mixed_.push_back(m.value);
        mixed_.push_back(ml.value);
        lexicon.prefetch(m);
        wordNet.prefetchWord(ml);
        if (powerWords)
            powerWords->prefetchToken(hl);
        if (i >= size)
            break;
        start = i + 1;
        h = hl = 0;
    }
}

void TitleWords::prefetchWordTexts(const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon) const
{
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i].size() > FlatSlot::InlineChars) {
            lexicon.prefetchWordText(MixedHash{mixed_[2 * i]});
            wordNet.prefetchWordText(MixedHash{mixed_[2 * i + 1]});
        }
}

void TitleWords::lookUp(const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon)
{
    const std::size_t n = words.size();
    entries.resize(n);
    found.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        found[i] = wordNet.findWord(lowered(i), MixedHash{mixed_[2 * i + 1]});
        entries[i] = lexicon.find(words[i], MixedHash{mixed_[2 * i]});
    }
    letters.resize(n);
    ApplyTaggingRules(words, entries, letters);
}

void TagWithFirstLetterLowered(TextView t, const TitleWords &words, const PosLexiconIndex &lexicon,
                               FirstLetterLoweredTags &out)
{
    out.words.assign(words.words.begin(), words.words.end());
    out.entries.assign(words.entries.begin(), words.entries.end());
    out.firstWord.clear();
    // A capital at the start of a trimmed title is kept by every cleaning step and stays the
    // first code of the cleaned title, the start of its first word; the lower-cased first letter
    // is kept as well and changes nothing after it.
    if (t.empty() || AsciiLowerChar(t[0]) == t[0] || words.size() == 0 || words.words[0].empty() ||
        words.words[0][0] != t[0]) {
        out.letters.assign(words.letters.begin(), words.letters.end());
        return;
    }
    out.firstWord.assign(words.words[0]);
    out.firstWord[0] = AsciiLowerChar(out.firstWord[0]);
    out.words[0] = out.firstWord;
    out.entries[0] = lexicon.find(out.firstWord);
    out.letters.resize(out.words.size());
    ApplyTaggingRules(out.words, out.entries, out.letters);
}

} // namespace quillora
