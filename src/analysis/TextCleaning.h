#pragma once
// The title cleaner and the cleaning steps it is made of.

#include "common/Text.h"

namespace quillora {

// True for the characters the cleaner keeps: space, apostrophe, full stop, ASCII digits and
// letters, and every character above U+00FF.
constexpr bool IsKeptChar(char16_t c)
{
    return c == u' ' || c == u'\'' || c == u'.' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
           (c >= u'a' && c <= u'z') || c > 0xFF;
}

// Spans from "<" to the next ">" removed left to right; stops for good once the first ">" stands
// before the first "<" or no ">" is left, or when more passes were made than characters remain
// ('<><><><><>' gives "<>").
Text StripHTML(TextView s);

// Every CR and LF removed (the words around a break are joined), then trimmed.
Text RemoveNewLines(TextView s);

// Numeric character references "&#n;" replaced by the character of code n (low 16 bits), invalid
// numbers by nothing, rescanning from the start so a produced "&" can start a new reference.
Text ReplaceHTMLCodes(TextView s);

// The full cleaning pipeline: optional ASCII lower-casing, RemoveNewLines, StripHTML,
// ReplaceHTMLCodes, blanking of every character that is not kept, the four-pass shortening of
// space runs (5, 4, 3, 2) and trimming.
Text MySpecialClean(TextView s, bool lower);
// The same cleaning written into out (its previous content is replaced), so callers can reuse
// one buffer's storage from text to text. s must not view out.
void MySpecialClean(TextView s, bool lower, Text &out);
// MySpecialClean(s, false) into plain and MySpecialClean(s, true) into lower, s cleaned once
// where the lower-cased cleaning is the plain one lower-cased. True when it is (lower is then
// AsciiLower(plain)); false when s holds a reference that lower-casing first changes. s must
// view neither.
bool MySpecialCleanBoth(TextView s, Text &plain, Text &lower);

// What the scorers count in a title and its cleaning, taken on the cleaning's way where it can.
struct CleaningCounts {
    std::size_t inputSpaces = 0;   // spaces in s
    std::size_t cleanedSpaces = 0; // spaces in the lower-cased cleaned text
    std::size_t cleanedStops = 0;  // full stops in it
};
// MySpecialCleanBoth, filling counts as well.
bool MySpecialCleanBoth(TextView s, Text &plain, Text &lower, CleaningCounts &counts);

} // namespace quillora
