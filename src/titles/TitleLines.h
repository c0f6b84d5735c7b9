#pragma once
// The text rules of the multiple-input dialog: one title per line, blank lines and the blanks
// around a title ignored wherever lines are counted or used.

#include "common/Text.h"

#include <functional>
#include <unordered_set>
#include <vector>

namespace quillora {

// The line break the dialog's text uses between its lines.
inline constexpr char16_t TitleLineBreak = u'\n';

// The number of lines (split at CR LF, CR or LF) whose trimmed text is not empty.
std::size_t CountTitleLines(TextView text);

// The trimmed, non-empty lines of text, in order.
std::vector<Text> TitleLinesOf(TextView text);

// Paste: the text trimmed, a line break, the pasted text trimmed; the whole trimmed again (with
// nothing pasted only the blanks and line breaks at both ends go).
Text PasteTitleText(TextView text, TextView pasted);

// The key under which two lines count as equal without regard to letter case.
using CaseFold = std::function<Text(TextView)>;

// Adds lines to a text unless an equal line (trimmed, letter case ignored) is in it already;
// lines added earlier count, so repeats are added once. Each added line becomes a new last line.
class TitleLineMerge {
public:
    TitleLineMerge(TextView text, CaseFold fold);
    // Adds the trimmed line when it is not empty and not there yet; true when it was added.
    bool Offer(TextView line);
    std::size_t AddedCount() const { return added_; }
    // The text with the added lines.
    const Text &Result() const { return text_; }

private:
    Text text_;
    CaseFold fold_;
    std::unordered_set<Text> present_;
    std::size_t added_ = 0;
};

} // namespace quillora
