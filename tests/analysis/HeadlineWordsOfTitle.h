#pragma once
// A title split as ClassifyHeadline takes it, for its tests and benchmarks.

#include "common/Text.h"

#include <vector>

namespace quillora::test {

// Codes stripped from both ends of a word: ASCII punctuation and the common typographic quotes,
// dashes and marks.
inline bool IsEdgePunctuation(char16_t c)
{
    if (c < 0x80)
        return (c >= u'!' && c <= u'/') || (c >= u':' && c <= u'@') || (c >= u'[' && c <= u'`') ||
               (c >= u'{' && c <= u'~');
    return (c >= 0x2010 && c <= 0x201F) || c == 0x2026 || c == 0x00AB || c == 0x00BB || c == 0x00A1 || c == 0x00BF;
}

// A title trimmed, its words as typed (tokens between blanks), and the same lower-cased (ASCII)
// without punctuation at their ends; a token of punctuation alone is no word. The views are into
// the object's own copies.
struct SplitTitle {
    Text trimmed;
    Text lower;
    std::vector<TextView> typed;
    std::vector<TextView> words;

    void split(TextView title)
    {
        trimmed.assign(TrimView(title));
        lower = trimmed;
        AsciiLowerInPlace(lower);
        typed.clear();
        words.clear();
        const TextView t = trimmed;
        std::size_t i = 0;
        while (i < t.size()) {
            while (i < t.size() && IsTrimmed(t[i]))
                ++i;
            const std::size_t start = i;
            while (i < t.size() && !IsTrimmed(t[i]))
                ++i;
            std::size_t b = start, e = i;
            while (b < e && IsEdgePunctuation(t[b]))
                ++b;
            while (e > b && IsEdgePunctuation(t[e - 1]))
                --e;
            if (e > b) {
                typed.push_back(t.substr(start, i - start));
                words.push_back(TextView(lower).substr(b, e - b));
            }
        }
    }
};

} // namespace quillora::test
