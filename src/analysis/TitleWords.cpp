#include "analysis/TitleWords.h"

#include "analysis/PosTagger.h"
#include "analysis/PowerWordIndex.h"
#include "analysis/TextHashTable.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillora {
namespace {

// The position of the first space in text[from, size), or size; eight codes are compared at once
// where the machine can.
std::size_t NextSpace(const char16_t *text, std::size_t from, std::size_t size)
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(short(u' '));
    for (; from + 8 <= size; from += 8) {
        const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from));
        const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(codes, space)));
        if (mask != 0)
            return from + unsigned(__builtin_ctz(mask)) / 2;
    }
#endif
    while (from < size && text[from] != u' ')
        ++from;
    return from;
}

} // namespace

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
    hasLongWords_ = false;
    const std::size_t size = plain.size();
    for (std::size_t start = 0;;) {
        const std::size_t end = NextSpace(text, start, size);
        std::uint64_t h = 0, hl = 0;
        for (std::size_t i = start; i < end; ++i) {
            h = HashStep(h, text[i]);
            hl = HashStep(hl, low[i]);
        }
        TextView w(text + start, end - start);
        if (!w.empty() && (w.back() == u'.' || IsTrimmed(w.front()) || IsTrimmed(w.back()))) {
            if (IsTrimmed(w.front()) || IsTrimmed(w.back()))
                w = TrimView(w);
            while (!w.empty() && w.back() == u'.')
                w.remove_suffix(1);
            h = HashText(w);
            hl = HashText(TextView(low + (w.data() - text), w.size()));
        }
        const MixedHash m{MixTextHash(h)}, ml{MixTextHash(hl)};
        hasLongWords_ |= w.size() > FlatSlot::InlineChars;
        words.push_back(w);
        hashes.push_back(m.value);
        hashes.push_back(ml.value);
        lexicon.prefetch(m);
        wordNet.prefetchWord(ml);
        if (powerWords)
            powerWords->prefetchToken(ml);
        if (end >= size)
            break;
        start = end + 1;
    }
}

void TitleWords::prefetchWordTexts(const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon) const
{
    if (!hasLongWords_)
        return;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i].size() > FlatSlot::InlineChars) {
            lexicon.prefetchWordText(hashAsWritten(i));
            wordNet.prefetchWordText(hashLowered(i));
        }
}

void TitleWords::lookUp(const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon)
{
    const std::size_t n = words.size();
    entries.resize(n);
    found.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        found[i] = wordNet.findWord(lowered(i), hashLowered(i));
        entries[i] = lexicon.find(words[i], hashAsWritten(i));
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
