#include "analysis/PosLexicon.h"

#include "analysis/TextCleaning.h"
#include "common/Codecs.h"

namespace quillora {

namespace {

// A line that can tag a word: a word, then a first tag of printable ASCII (tags such as "NN",
// "VBZ", "PRP$", ","). A binary or UTF-16 file read as single bytes has next to no such lines.
bool IsValidEntry(TextView word, TextView tags)
{
    const TextView first = tags.substr(0, tags.find(u' '));
    if (word.empty() || first.empty())
        return false;
    for (const char16_t c : first)
        if (c < 0x21 || c > 0x7E)
            return false;
    return true;
}

} // namespace

PosLexiconIndex PosLexiconIndex::FromBytes(std::string_view bytes)
{
    PosLexiconIndex index;
    const Text text = DecodeDetectingBom(bytes).text;
    const auto lines = SplitLineViews(text);
    index.entries_.reserve(lines.size());
    index.tagText_.reserve(text.size() / 2);
    index.lineCount_ = lines.size();
    for (const TextView raw : lines) {
        const TextView line = TrimView(raw);
        const auto space = line.find(u' ');
        const TextView word = TrimView(line.substr(0, space));
        if (IsValidEntry(word, space == TextView::npos ? TextView() : line.substr(space + 1)))
            ++index.validLines_;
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

} // namespace quillora
