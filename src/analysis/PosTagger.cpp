#include "analysis/PosTagger.h"

#include "analysis/LexiconCache.h"
#include "analysis/TextCleaning.h"

namespace quillora {
namespace {

constexpr TextView WordWould = u"would";

// A tag as the rules see it: one of the named tags, or another text with its first letter "N"
// or not and its lexicon letter.
struct TagState {
    PosTag tag = PosTag::NN;
    bool startsWithN = true;
    char16_t letter = u'n';

    static TagState Named(PosTag t)
    {
        switch (t) {
        case PosTag::NN:
        case PosTag::NNS:
            return {t, true, u'n'};
        case PosTag::DT:
        case PosTag::Other:
            return {t, false, u'n'};
        case PosTag::JJ:
            return {t, false, u'a'};
        case PosTag::RB:
            return {t, false, u'r'};
        default:
            return {t, false, u'v'};
        }
    }
    bool isNoun() const { return tag == PosTag::NN || tag == PosTag::NNS; }
};

} // namespace

void SplitTaggedWords(TextView cleaned, std::vector<TextView> &words)
{
    words.clear();
    const char16_t *const text = cleaned.data();
    const std::size_t n = cleaned.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        if (i < n && text[i] != u' ')
            continue;
        TextView word(text + start, i - start);
        start = i + 1;
        // The cleaner keeps no code of 32 or less but the space, so its words need no trimming;
        // other texts are trimmed as the rule says.
        if (!word.empty() && (IsTrimmed(word.front()) || IsTrimmed(word.back())))
            word = TrimView(word);
        while (!word.empty() && word.back() == u'.')
            word.remove_suffix(1);
        words.push_back(word);
    }
}

namespace {

// Whether word ends in the two characters a, b.
bool EndsIn(TextView word, char16_t a, char16_t b)
{
    const std::size_t n = word.size();
    return n >= 2 && word[n - 1] == b && word[n - 2] == a;
}

} // namespace

namespace {

// The tag of word, whose first entry is entry, after a word tagged previous (none before the first
// word), which is "would" when previousIsWould.
[[gnu::always_inline]] inline TagState NextTag(TextView word, const std::optional<PosEntry> &entry, bool first,
                                               TagState previous, bool previousIsWould)
{
    TagState tag;
    if (entry)
        tag = {entry->firstTag, entry->firstStartsWithN, entry->firstLetter};
    if (!first && previous.tag == PosTag::DT &&
        (tag.tag == PosTag::VBD || tag.tag == PosTag::VBP || tag.tag == PosTag::VB))
        tag = TagState::Named(PosTag::NN);
    if (tag.startsWithN && EndsIn(word, u'e', u'd'))
        tag = TagState::Named(PosTag::VBN);
    if (EndsIn(word, u'l', u'y'))
        tag = TagState::Named(PosTag::RB);
    if (tag.isNoun() && EndsIn(word, u'a', u'l'))
        tag = TagState::Named(PosTag::JJ);
    if (previousIsWould && tag.tag == PosTag::NN)
        tag = TagState::Named(PosTag::VB);
    if (tag.isNoun() && word.size() >= 3 && EndsIn(word, u'n', u'g') && word[word.size() - 3] == u'i')
        tag = TagState::Named(PosTag::VBG);
    if (!first && entry && tag.isNoun() && previous.isNoun()) {
        if (entry->tagsHoldVBN)
            tag = TagState::Named(PosTag::VBN);
        else if (entry->tagsHoldVBZ)
            tag = TagState::Named(PosTag::VBZ);
    }
    return tag;
}

bool operator==(const TagState &a, const TagState &b)
{
    return a.tag == b.tag && a.startsWithN == b.startsWithN && a.letter == b.letter;
}

} // namespace

void ApplyTaggingRules(std::span<const TextView> words, std::span<const std::optional<PosEntry>> entries,
                       std::span<char16_t> letters)
{
    bool previousIsWould = false;
    TagState previous;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const TagState tag = NextTag(words[i], entries[i], i == 0, previous, previousIsWould);
        letters[i] = tag.letter;
        previousIsWould = words[i] == WordWould;
        previous = tag;
    }
}

void ApplyTaggingRulesWithFirst(TextView first, const std::optional<PosEntry> &firstEntry,
                                std::span<const TextView> words, std::span<const std::optional<PosEntry>> entries,
                                std::span<char16_t> letters)
{
    if (words.empty())
        return;
    // Both taggings side by side: once a word's tag, and whether it is "would", come out the same
    // in both, every word after it is tagged the same as well.
    TagState was = NextTag(words[0], entries[0], true, TagState(), false);
    TagState now = NextTag(first, firstEntry, true, TagState(), false);
    letters[0] = now.letter;
    bool wasWould = words[0] == WordWould;
    bool nowWould = first == WordWould;
    for (std::size_t i = 1; i < words.size() && !(was == now && wasWould == nowWould); ++i) {
        was = NextTag(words[i], entries[i], false, was, wasWould);
        now = NextTag(words[i], entries[i], false, now, nowWould);
        letters[i] = now.letter;
        wasWould = nowWould = words[i] == WordWould;
    }
}

void TagTitle(TextView theTitle, const PosLexiconIndex &lexicon, std::vector<TaggedWord> &out)
{
    thread_local Text cleaned;
    MySpecialClean(theTitle, false, cleaned);
    TagCleanedTitle(cleaned, lexicon, out);
}

void TagCleanedTitle(TextView cleaned, const PosLexiconIndex &lexicon, std::vector<TaggedWord> &out)
{
    thread_local std::vector<TextView> words;
    thread_local std::vector<std::uint64_t> hashes;
    thread_local std::vector<std::optional<PosEntry>> entries;
    thread_local std::vector<char16_t> letters;
    SplitTaggedWords(cleaned, words);
    // All lookups are started before the first is used.
    hashes.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        hashes[i] = HashText(words[i]);
        lexicon.prefetch(hashes[i]);
    }
    entries.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        entries[i] = lexicon.find(words[i], hashes[i]);
    letters.resize(words.size());
    ApplyTaggingRules(words, entries, letters);
    out.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        TaggedWord &item = out[i];
        item.word.assign(words[i]);
        AsciiLowerInPlace(item.word);
        item.letter = letters[i];
    }
}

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
