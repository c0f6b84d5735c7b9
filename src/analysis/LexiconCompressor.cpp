#include "analysis/LexiconCompressor.h"

#include "analysis/LexiconCache.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/TextRoutines.h"

namespace quillora {
namespace {

// The text before the first TAB (empty when there is none), and s advanced past that TAB.
TextView TakeField(TextView &s)
{
    const auto tab = s.find(u'\t');
    if (tab == TextView::npos)
        return {};
    const TextView field = s.substr(0, tab);
    s.remove_prefix(tab + 1);
    return field;
}

// The text before the first TAB without consuming it (empty when there is none).
TextView PeekField(TextView s)
{
    const auto tab = s.find(u'\t');
    return tab == TextView::npos ? TextView{} : s.substr(0, tab);
}

} // namespace

Text CompressSentiWordNetLine(TextView s)
{
    Text o;
    o += TrimView(TakeField(s));
    o += u'|';
    TakeField(s); // the synset number
    o += TrimView(TakeField(s));
    o += u'|';
    o += TrimView(TakeField(s));
    o += u'|';
    TextView t = TrimView(PeekField(s));
    Text l = u"#";
    // Once the rest of t holds no space it never will again: the search is not repeated, so a
    // field of many "#" without spaces takes linear time.
    bool spaceLeft = true;
    for (;;) {
        const auto hash = t.find(u'#');
        if (hash == TextView::npos)
            break;
        l += myReplace(t.substr(0, hash), u"_", u" ");
        l += u'#';
        t.remove_prefix(hash + 1);
        const auto space = spaceLeft ? t.find(u' ') : TextView::npos;
        if (space != TextView::npos)
            t.remove_prefix(space + 1);
        else
            spaceLeft = false;
    }
    o += TrimView(l);
    return o;
}

std::vector<TextView> SentiWordNetDataLines(const std::vector<TextView> &lines)
{
    std::vector<TextView> data;
    data.reserve(lines.size());
    for (auto line : lines) {
        const auto t = TrimView(line);
        if (t.empty() || t.front() == u'#')
            continue;
        data.push_back(line);
    }
    return data;
}

std::size_t CompressSentiWordNetFile(const std::filesystem::path &input, const std::filesystem::path &output,
                                     bool dataLinesOnly)
{
    // The published file is about 13 MB; anything beyond the lexicon readers' own limit is not a
    // lexicon (reading a device such as /dev/zero would never end).
    const Text text = DecodeWindows1252(ReadFileBytes(input, MaxLexiconFileBytes));
    auto lines = SplitLineViews(text);
    if (dataLinesOnly)
        lines = SentiWordNetDataLines(lines);
    Text out;
    out.reserve(text.size() / 3);
    for (auto line : lines) {
        out += CompressSentiWordNetLine(line);
        out += u"\r\n";
    }
    WriteFileAtomic(output, EncodeWindows1252(out));
    // A replacement within one tick of the file clock may keep the old file's identity.
    InvalidateLexiconCache(output);
    return lines.size();
}

} // namespace quillora
