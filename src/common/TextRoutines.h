#pragma once
// Substring routines shared by every unit: case-ignoring replace, last position, case-ignoring
// delete, digit grouping.

#include "common/Text.h"

namespace quillora {

// Simple per-code-unit upper-case mapping (Unicode letters, length-preserving), as used by the
// case-ignoring replace.
char16_t UnicodeUpperChar(char16_t c);

// Every occurrence of oldPattern (letter case ignored) replaced by newPattern, left to right;
// replaced text is not scanned again. An empty oldPattern leaves s unchanged.
Text myReplace(TextView s, TextView oldPattern, TextView newPattern);

// 1-based position of the last occurrence of sub in s (case-sensitive); 0 when none; the length
// of s for an empty sub.
std::size_t LastPos(TextView sub, TextView s);

// s with every occurrence of sub removed, ASCII letter case ignored, including occurrences that
// the removals join ("aabb" without "ab" is empty). An empty sub leaves s unchanged.
Text deletesub(TextView sub, TextView s);

// numStr with "," inserted before every third character from the right ("1234567" ->
// "1,234,567"); a text of 3 or fewer characters once its commas are removed is returned as given.
Text InsertNumberCommas(TextView numStr);

} // namespace quillora
