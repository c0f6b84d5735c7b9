#include "analysis/PosLexicon.h"

#include "analysis/TextCleaning.h"
#include "common/Codecs.h"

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

PosLexiconIndex PosLexiconIndex::FromBytes(std::string_view bytes)
{
    PosLexiconIndex index;
    const Text text = DecodeDetectingBom(bytes).text;
    const auto lines = SplitLineViews(text);
    index.entries_.reserve(lines.size());
    index.tagText_.reserve(text.size() / 2);
    for (const TextView raw : lines) {
        const TextView line = TrimView(raw);
        const auto space = line.find(u' ');
        const TextView word = TrimView(line.substr(0, space));
        const auto id = index.words_.intern(word);
        if (id < index.entries_.size())
            continue; // an earlier line holds this word
        const TextView tags = space == TextView::npos ? TextView() : line.substr(space + 1);
        const auto firstSpace = tags.find(u' ');
        index.entries_.push_back({std::uint32_t(index.tagText_.size()), std::uint32_t(tags.size()),
                                  std::uint32_t(firstSpace == TextView::npos ? tags.size() : firstSpace)});
        index.tagText_.append(tags);
    }
    index.tagText_.shrink_to_fit();
    index.words_.shrink();
    index.entries_.shrink_to_fit();
    return index;
}

std::size_t PosLexiconIndex::memoryBytes() const
{
    return words_.memoryBytes() + entries_.capacity() * sizeof(Span) + tagText_.capacity() * sizeof(char16_t);
}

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

} // namespace quillora
