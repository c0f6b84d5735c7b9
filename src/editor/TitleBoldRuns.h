#pragma once
// The title as the editor shows it after a recalculation: lower-cased, the power words found in
// bold, one space at the end.

#include "common/Text.h"

#include <vector>

namespace quillora {

struct BoldRun {
    Text text;
    bool bold = false;
};

// The runs for title (trimmed, ASCII lower-cased) and found, the comma-separated power words of
// the power-word part of its record: for each entry in order, every occurrence in the text (letter
// case ignored, inside longer words too, left to right, not across a bold mark placed by an earlier
// entry) is replaced by the entry as listed and switched bold; a bold mark inside a bold entry does
// not nest, so the first end mark after it ends the bold. The last run is the closing space, not
// bold. Every character of the title, mark-up look-alikes included, stays literal text.
std::vector<BoldRun> TitleBoldRuns(TextView title, TextView found);

// The runs' text joined.
Text BoldRunsText(const std::vector<BoldRun> &runs);

} // namespace quillora
