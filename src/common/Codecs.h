#pragma once
// Text codecs: Windows-1252, UTF-8 and UTF-16 LE/BE, byte-order-mark detection and line splitting.

#include "common/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillora {

enum class TextEncoding { Windows1252, Utf8, Utf16LE, Utf16BE };

// Every byte becomes one character; the five bytes Windows-1252 leaves undefined keep their code.
Text DecodeWindows1252(std::string_view bytes);
// One byte per character; characters Windows-1252 cannot hold become '?'.
std::string EncodeWindows1252(TextView text);
// Malformed sequences become U+FFFD; characters above U+FFFF become surrogate pairs.
Text DecodeUtf8(std::string_view bytes);
// Unpaired surrogates are written as U+FFFD.
std::string EncodeUtf8(TextView text);
// An odd last byte is dropped.
Text DecodeUtf16LE(std::string_view bytes);
Text DecodeUtf16BE(std::string_view bytes);
std::string EncodeUtf16LE(TextView text);
std::string EncodeUtf16BE(TextView text);

// Decodes bytes in the given encoding (no mark is looked for).
Text DecodeAs(std::string_view bytes, TextEncoding encoding);
// Encodes text in the given encoding, without a mark.
std::string EncodeAs(TextView text, TextEncoding encoding);
// The byte-order mark of an encoding; empty for Windows-1252.
std::string_view ByteOrderMark(TextEncoding encoding);

struct DecodedText {
    Text text;
    TextEncoding encoding = TextEncoding::Windows1252;
    bool hadByteOrderMark = false;
};

// A UTF-8 (EF BB BF), UTF-16 LE (FF FE) or UTF-16 BE (FE FF) mark selects that encoding and is
// removed; without a mark the fallback encoding is used.
DecodedText DecodeDetectingBom(std::string_view bytes, TextEncoding fallback = TextEncoding::Windows1252);

// True when bytes are well-formed UTF-8 (no overlong forms, surrogates or codes above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The program's one rule for reading a text file the user gives it (title lists, word lists, the
// power-word file): a byte-order mark selects its encoding and is removed; otherwise bytes that are
// valid UTF-8 and hold a non-ASCII byte are UTF-8; otherwise Windows-1252 (pure ASCII reads the same
// either way and is reported as Windows-1252).
DecodedText DecodeTextFile(std::string_view bytes);

// Lines split at CR LF, CR or LF; a break at the very end adds no empty last line; empty text
// gives no lines.
std::vector<Text> SplitLines(TextView text);
// Same split, as views into text.
std::vector<TextView> SplitLineViews(TextView text);
// Same split of 8-bit text (bytes of a single-byte or UTF-8 encoding), as views into it.
std::vector<std::string_view> SplitByteLineViews(std::string_view bytes);
// Each line followed by CR LF, the last one included.
Text JoinLinesCrLf(const std::vector<Text> &lines);

} // namespace quillora
