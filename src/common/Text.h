#pragma once
// Basic UTF-16 text helpers shared by every unit: trimming of codes <= 32, ASCII case, conversions
// for literals and narrow ASCII.

#include <string>
#include <string_view>

namespace quillora {

using Text = std::u16string;
using TextView = std::u16string_view;

// True for the characters that trimming removes: every code of 32 or less.
constexpr bool IsTrimmed(char16_t c)
{
    return c <= 32;
}

// The text without the codes <= 32 at either end; inner characters stay.
TextView TrimView(TextView s);
Text Trim(TextView s);

// Only 'A'..'Z' change; every other character keeps its code, so the length never changes.
constexpr char16_t AsciiLowerChar(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
Text AsciiLower(TextView s);
void AsciiLowerInPlace(Text &s);

// Widening of a 7-bit / Latin-1 narrow string, code for code (for literals and digit texts).
Text Latin1ToText(std::string_view s);
// Narrowing for texts known to be ASCII (digits, tags); other codes become '?'.
std::string TextToAscii(TextView s);

// Count of occurrences of the character c in s.
std::size_t CountChar(TextView s, char16_t c);

} // namespace quillora
