#include "analysis/TitleRecord.h"

#include "common/NumberFormat.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace quillora {
namespace {

constexpr std::size_t npos = TextView::npos;

constexpr std::size_t kBlock = 16;

// Whether the kBlock codes at p hold c; tested without branching, so that a block costs about
// as much as one mispredicted branch.
bool BlockHolds(const char16_t *p, char16_t c)
{
    std::uint16_t hits = 0;
    for (std::size_t k = 0; k < kBlock; ++k)
        hits |= std::uint16_t(p[k] == c);
    return hits != 0;
}

// Position of the first c in s at or after from; npos when none.
std::size_t FindCode(TextView s, char16_t c, std::size_t from)
{
    std::size_t i = from;
    while (i + kBlock <= s.size() && !BlockHolds(s.data() + i, c))
        i += kBlock;
    for (; i < s.size(); ++i)
        if (s[i] == c)
            return i;
    return npos;
}

// Leftmost position in [from, before) where lead + tag starts in s with s's letters A-Z folded
// to lower case (lead and tag are compared as given); npos when none. lead starts with "<", so
// only the places of a "<" are compared.
std::size_t FindFolded(TextView s, TextView lead, TextView tag, std::size_t from, std::size_t before = npos)
{
    const std::size_t length = lead.size() + tag.size();
    if (length > s.size())
        return npos;
    const TextView starts = s.substr(0, std::min(before, s.size() - length + 1));
    const auto matchesAt = [&](std::size_t at) {
        for (std::size_t j = 1; j < lead.size(); ++j)
            if (AsciiLowerChar(s[at + j]) != lead[j])
                return false;
        at += lead.size();
        for (std::size_t j = 0; j < tag.size(); ++j)
            if (AsciiLowerChar(s[at + j]) != tag[j])
                return false;
        return true;
    };
    for (std::size_t at = FindCode(starts, lead[0], from); at != npos; at = FindCode(starts, lead[0], at + 1))
        if (matchesAt(at))
            return at;
    return npos;
}

} // namespace

Text RecordNumberText(std::size_t n)
{
    // The numbers every title has are written once.
    static constexpr std::size_t kWritten = 256;
    static const std::vector<Text> written = [] {
        std::vector<Text> texts;
        for (std::size_t i = 0; i < kWritten; ++i)
            texts.push_back(Latin1ToText(std::to_string(i)));
        return texts;
    }();
    if (n < kWritten)
        return written[n];
    return Latin1ToText(std::to_string(n));
}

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
    constexpr TextView opening = u"<";
    constexpr TextView closing = u"</";

    const std::size_t open = FindFolded(s, opening, tag, 0);
    if (open == npos)
        return {};
    const std::size_t gt = s.find(u'>', open + 1);

    // Only openings before the next closing nest, so each stretch of s is searched once for
    // an opening and once for a closing.
    std::size_t pos = open + 1;
    std::size_t depth = 1;
    std::size_t nextClose = FindFolded(s, closing, tag, pos);
    for (;;) {
        if (nextClose == npos)
            return {};
        const std::size_t nested = FindFolded(s, opening, tag, pos, nextClose);
        if (nested != npos) {
            ++depth;
            pos = nested + 1;
            continue;
        }
        pos = nextClose + 1;
        if (--depth == 0)
            break;
        nextClose = FindFolded(s, closing, tag, pos);
    }
    const std::size_t end = pos - 1;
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
