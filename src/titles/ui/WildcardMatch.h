#pragma once
// The search's pattern match: '*' matches any run of characters (the empty run included), '?' any
// one character, every other character itself, letter case ignored. No other character is special.

#include <QString>

namespace quillora {

// True when the whole of text matches pattern. Runs in O(pattern × text) at worst, never
// recursing, so hostile patterns cannot hang or overflow the stack.
bool WildcardMatch(QStringView pattern, QStringView text);

} // namespace quillora
