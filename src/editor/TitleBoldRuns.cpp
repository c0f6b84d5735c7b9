#include "editor/TitleBoldRuns.h"

#include "common/TextRoutines.h"

#include <cstdint>

namespace quillora {
namespace {

// The marked text: characters as their codes, the bold marks as values no character has, so an
// entry can never match a mark or the title's own text be read as one.
using Marked = std::vector<std::int32_t>;
constexpr std::int32_t BoldOn = -1;
constexpr std::int32_t BoldOff = -2;

bool SameIgnoringCase(std::int32_t code, char16_t c)
{
    return code >= 0 && UnicodeUpperChar(char16_t(code)) == UnicodeUpperChar(c);
}

// Every occurrence of entry (letter case ignored) replaced by BoldOn, entry, BoldOff; replaced
// text is not scanned again.
Marked BoldEntry(const Marked &text, TextView entry)
{
    if (entry.empty() || text.size() < entry.size())
        return text;
    Marked out;
    out.reserve(text.size() + entry.size() + 2);
    std::size_t at = 0;
    while (at < text.size()) {
        bool hit = at + entry.size() <= text.size();
        for (std::size_t j = 0; hit && j < entry.size(); ++j)
            hit = SameIgnoringCase(text[at + j], entry[j]);
        if (!hit) {
            out.push_back(text[at++]);
            continue;
        }
        out.push_back(BoldOn);
        out.insert(out.end(), entry.begin(), entry.end());
        out.push_back(BoldOff);
        at += entry.size();
    }
    return out;
}

} // namespace

std::vector<BoldRun> TitleBoldRuns(TextView title, TextView found)
{
    const Text lowered = AsciiLower(TrimView(title));
    Marked text(lowered.begin(), lowered.end());
    std::size_t start = 0;
    while (start <= found.size()) {
        std::size_t end = found.find(u',', start);
        if (end == TextView::npos)
            end = found.size();
        text = BoldEntry(text, found.substr(start, end - start));
        start = end + 1;
    }

    std::vector<BoldRun> runs;
    bool bold = false;
    for (const std::int32_t code : text) {
        if (code < 0) {
            bold = code == BoldOn;
            continue;
        }
        if (runs.empty() || runs.back().bold != bold)
            runs.push_back({Text(), bold});
        runs.back().text.push_back(char16_t(code));
    }
    if (!runs.empty() && !runs.back().bold)
        runs.back().text.push_back(u' ');
    else
        runs.push_back({Text(u" "), false});
    return runs;
}

Text BoldRunsText(const std::vector<BoldRun> &runs)
{
    Text out;
    for (const BoldRun &run : runs)
        out.append(run.text);
    return out;
}

} // namespace quillora
