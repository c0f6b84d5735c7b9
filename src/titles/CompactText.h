#pragma once
// Texts held as UTF-8 bytes, about half the memory of UTF-16 for the table's texts. A UTF-16 code
// that is not part of a valid pair (a lone surrogate, which files may hold) is written as its own
// three-byte sequence, so every text comes back code for code.

#include "common/Text.h"

#include <string>
#include <string_view>

namespace quillora {

// Appends the bytes of text to out.
void AppendCompactText(std::string &out, TextView text);
// The number of bytes AppendCompactText writes for text.
std::size_t CompactTextSize(TextView text);
// The text of bytes written by AppendCompactText, appended to out.
void AppendDecodedCompactText(Text &out, std::string_view bytes);
Text DecodeCompactText(std::string_view bytes);

} // namespace quillora
