/*
 * Converts UTF-16 text to a byte form of one to four bytes per code and back without loss, lone
 * surrogates included. Sizing, writing and reading share the same length classes, so a change to
 * one must be made in all three.
 */
#include "titles/CompactText.h"

namespace quillora {
namespace {

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

// Takes the same branches as AppendCompactText without writing; a valid surrogate pair counts 4
// bytes, a lone surrogate 3.
std::size_t CompactTextSize(TextView text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80)
            n += 1;
        else if (c < 0x800)
            n += 2;
        else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            n += 4;
            ++i;
        } else
            n += 3;
    }
    return n;
}

void AppendCompactText(std::string &out, TextView text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        // Runs of ASCII, the common case, are copied a unit at a time without further tests.
        while (i < n && text[i] < 0x80)
            out.push_back(char(text[i++]));
        // The ASCII run may have reached the end, where text[i] must not be read.
        if (i == n)
            break;
        const char16_t c = text[i];
        if (c < 0x800) {
            // U+00E9 becomes C3 A9.
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
            ++i;
        } else {
            // Lone surrogates come here too: D800 is written as ED A0 80 and decodes to D800
            // again.
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
        ++i;
    }
}

// Expects bytes from AppendCompactText; continuation bytes are not checked.
void AppendDecodedCompactText(Text &out, std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    // Enough room at once, since no sequence yields more units than it has bytes.
    out.reserve(out.size() + n);
    // Through unsigned char, as a signed char from 0x80 on would widen to a huge value.
    const auto at = [&bytes](std::size_t k) { return char32_t(static_cast<unsigned char>(bytes[k])); };
    while (i < n) {
        const char32_t b = at(i);
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (i + length > n)
            break; // a cut sequence: never written by AppendCompactText
        if (b < 0x80) {
            out.push_back(char16_t(b));
            i += 1;
        } else if (b < 0xE0) {
            out.push_back(char16_t(((b & 0x1F) << 6) | (at(i + 1) & 0x3F)));
            i += 2;
        } else if (b < 0xF0) {
            out.push_back(char16_t(((b & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F)));
            i += 3;
        } else {
            const char32_t cp =
                ((b & 0x07) << 18) | ((at(i + 1) & 0x3F) << 12) | ((at(i + 2) & 0x3F) << 6) | (at(i + 3) & 0x3F);
            // Undoes the pairing: 0x1F600 less 0x10000 is 0xF600, split into D83D and DE00.
            out.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            i += 4;
        }
    }
}

Text DecodeCompactText(std::string_view bytes)
{
    Text out;
    AppendDecodedCompactText(out, bytes);
    return out;
}

} // namespace quillora
