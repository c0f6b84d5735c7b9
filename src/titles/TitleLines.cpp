/*
 * Counts, lists and merges title lines by one rule, trimmed and not empty, and joins pasted text
 * to existing text. The merge keeps a set of folded titles beside its text, so an offered line is
 * checked without scanning the text again.
 */
#include "titles/TitleLines.h"

#include "common/Codecs.h"

namespace quillora {

std::size_t CountTitleLines(TextView text)
{
    std::size_t count = 0;
    for (TextView line : SplitLineViews(text))
        count += TrimView(line).empty() ? 0 : 1;
    return count;
}

std::vector<Text> TitleLinesOf(TextView text)
{
    std::vector<Text> lines;
    for (TextView line : SplitLineViews(text))
        if (const TextView title = TrimView(line); !title.empty())
            lines.emplace_back(title);
    return lines;
}

Text PasteTitleText(TextView text, TextView pasted)
{
    Text joined(TrimView(text));
    joined.push_back(TitleLineBreak);
    joined.append(TrimView(pasted));
    // With nothing before or after it, the line break added above goes here.
    return Trim(joined);
}

TitleLineMerge::TitleLineMerge(TextView text, CaseFold fold) : text_(text), fold_(std::move(fold))
{
    for (TextView line : SplitLineViews(text_))
        if (const TextView title = TrimView(line); !title.empty())
            present_.insert(fold_(title));
}

bool TitleLineMerge::Offer(TextView line)
{
    const TextView title = TrimView(line);
    if (title.empty() || !present_.insert(fold_(title)).second)
        return false;
    // An empty text gets no leading break, and one already ending in CR or LF gets no second.
    if (!text_.empty() && text_.back() != u'\n' && text_.back() != u'\r')
        text_.push_back(TitleLineBreak);
    text_.append(title);
    ++added_;
    return true;
}

} // namespace quillora
