#include "analysis/TitleRecord.h"

#include "common/NumberFormat.h"

#include <algorithm>
#include <string>

namespace quillora {
namespace {

constexpr std::size_t npos = TextView::npos;

// Leftmost position at or after from where pattern occurs in s with s's letters A-Z folded to
// lower case (the pattern is compared as given); npos when none.
std::size_t FindFolded(TextView s, TextView pattern, std::size_t from)
{
    if (from > s.size() || pattern.size() > s.size() - from)
        return npos;
    const auto it = std::search(s.begin() + std::ptrdiff_t(from), s.end(), pattern.begin(), pattern.end(),
                                [](char16_t a, char16_t b) { return AsciiLowerChar(a) == b; });
    return it == s.end() ? npos : std::size_t(it - s.begin());
}

} // namespace

void AppendElement(Text &record, TextView tag, TextView value)
{
    record.reserve(record.size() + 2 * tag.size() + value.size() + 5);
    record += u'<';
    record += tag;
    record += u'>';
    record += value;
    record += u"</";
    record += tag;
    record += u'>';
}

Text JoinTitleRecord(TextView powerPart, TextView lengthPart, TextView sentimentPart)
{
    Text record;
    record.reserve(powerPart.size() + lengthPart.size() + sentimentPart.size() + 7);
    record += u"<Z>";
    record += powerPart;
    record += lengthPart;
    record += sentimentPart;
    record += u"</Z>";
    return record;
}

Text ParseITags(TextView s, TextView tag)
{
    Text opening(u"<");
    opening += tag;
    Text closing(u"</");
    closing += tag;

    const std::size_t open = FindFolded(s, opening, 0);
    if (open == npos)
        return {};
    const std::size_t gt = s.find(u'>', open + 1);

    // The next opening and the next closing are remembered and looked up again only once the
    // reader has moved past them, so every character is searched a bounded number of times.
    std::size_t pos = open + 1;
    std::size_t depth = 1;
    std::size_t nextOpen = FindFolded(s, opening, pos);
    std::size_t nextClose = FindFolded(s, closing, pos);
    std::size_t end = npos;
    for (;;) {
        if (nextClose == npos)
            return {};
        if (nextOpen != npos && nextOpen < nextClose) {
            ++depth;
            pos = nextOpen + 1;
            nextOpen = FindFolded(s, opening, pos);
            continue;
        }
        --depth;
        pos = nextClose + 1;
        if (depth == 0) {
            end = nextClose;
            break;
        }
        nextClose = FindFolded(s, closing, pos);
        if (nextOpen != npos && nextOpen < pos)
            nextOpen = FindFolded(s, opening, pos);
    }
    // An opening whose ">" is missing or lies beyond the closing holds no value.
    if (gt == npos || gt + 1 > end)
        return {};
    return Text(TrimView(s.substr(gt + 1, end - gt - 1)));
}

WorkItem SplitWorkItem(TextView item)
{
    const auto at = item.find(DataSeparator);
    if (at == TextView::npos)
        return {std::nullopt, Text(item)};
    const auto row = ReadIntegerText(item.substr(0, at));
    return {row ? *row : 0, Text(item.substr(at + DataSeparator.size()))};
}

Text MakeWorkItem(long long row, TextView title)
{
    Text item = Latin1ToText(std::to_string(row));
    item += DataSeparator;
    item += title;
    return item;
}

} // namespace quillora
