#include "analysis/PosTagger.h"

#include "analysis/LexiconCache.h"
#include "analysis/PosLexicon.h"
#include "analysis/TextCleaning.h"

namespace quillora {
namespace {

constexpr TextView TagNN = u"NN";
constexpr TextView TagNNS = u"NNS";
constexpr TextView TagDT = u"DT";
constexpr TextView TagVB = u"VB";
constexpr TextView TagVBD = u"VBD";
constexpr TextView TagVBP = u"VBP";
constexpr TextView TagVBN = u"VBN";
constexpr TextView TagVBZ = u"VBZ";
constexpr TextView TagVBG = u"VBG";
constexpr TextView TagJJ = u"JJ";
constexpr TextView TagRB = u"RB";
constexpr TextView WordWould = u"would";

bool IsNoun(TextView tag)
{
    return tag == TagNN || tag == TagNNS;
}

char16_t LetterOf(TextView tag)
{
    if (tag.find(TagNN) != TextView::npos)
        return u'n';
    if (tag.starts_with(u'V'))
        return u'v';
    if (tag.find(TagJJ) != TextView::npos)
        return u'a';
    if (tag.find(TagRB) != TextView::npos)
        return u'r';
    return u'n';
}

} // namespace

void TagTitle(TextView theTitle, const PosLexiconIndex &lexicon, std::vector<TaggedWord> &out)
{
    thread_local Text cleaned;
    MySpecialClean(theTitle, false, cleaned);
    cleaned.push_back(u' ');
    const TextView all(cleaned);

    // The words are split off first so that all their lookups can be started at once.
    thread_local std::vector<TextView> words;
    words.clear();
    for (std::size_t start = 0;;) {
        const auto space = all.find(u' ', start);
        if (space == TextView::npos)
            break;
        TextView word = TrimView(all.substr(start, space - start));
        start = space + 1;
        while (!word.empty() && word.back() == u'.')
            word.remove_suffix(1);
        lexicon.prefetch(word);
        words.push_back(word);
    }

    TextView previousWord;
    TextView previousTag;
    out.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const TextView word = words[i];
        TextView tag = TagNN;
        const std::optional<PosEntry> entry = lexicon.find(word);
        if (entry)
            tag = entry->firstTag;
        if (i > 0 && previousTag == TagDT && (tag == TagVBD || tag == TagVBP || tag == TagVB))
            tag = TagNN;
        if (tag.starts_with(u'N') && word.ends_with(u"ed"))
            tag = TagVBN;
        if (word.ends_with(u"ly"))
            tag = TagRB;
        if (IsNoun(tag) && word.ends_with(u"al"))
            tag = TagJJ;
        if (i > 0 && previousWord == WordWould && tag == TagNN)
            tag = TagVB;
        if (IsNoun(tag) && word.ends_with(u"ing"))
            tag = TagVBG;
        if (i > 0 && entry && IsNoun(tag) && IsNoun(previousTag)) {
            if (entry->tags.find(TagVBN) != TextView::npos)
                tag = TagVBN;
            else if (entry->tags.find(TagVBZ) != TextView::npos)
                tag = TagVBZ;
        }

        TaggedWord &item = out[i];
        item.word.assign(word);
        AsciiLowerInPlace(item.word);
        item.letter = LetterOf(tag);
        previousWord = word;
        previousTag = tag;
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
