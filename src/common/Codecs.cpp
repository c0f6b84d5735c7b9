/*
 * Converts between byte strings and UTF-16 text, and cuts text into lines. Decoding and encoding
 * replace what they cannot represent instead of failing, so callers get a result for any input;
 * only the UTF-8 validator rejects. The callers that must choose an encoding first look for a
 * byte-order mark, then either take the given fallback or judge by the bytes, and hand the rest to
 * the matching decoder. No state is kept between calls. The line splitters return views, which
 * stay valid only as long as the text they were cut from.
 */
#include "common/Codecs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace quillora {
namespace {

// Characters of the bytes 0x80..0x9F; the undefined bytes keep their own code.
constexpr std::array<char16_t, 32> kHigh1252 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Inverse of the decoding table. The undefined bytes stand in the table as their own codes, so
// 0x81 decodes to U+0081 and comes back as 0x81; decoding and encoding again restores any byte
// string.
char EncodeChar1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHigh1252.size(); ++i)
        if (kHigh1252[i] == c)
            return char(0x80 + i);
    return '?';
}

// Expects a code point up to U+10FFFF that is not a surrogate; nothing here checks it, so
// EncodeUtf8 replaces unpaired surrogates before calling. U+00E9 gives 0xC0 | 3 and 0x80 | 0x29,
// the bytes C3 A9.
void AppendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace

Text DecodeWindows1252(std::string_view bytes)
{
    Text r;
    r.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        r[i] = (b >= 0x80 && b < 0xA0) ? kHigh1252[b - 0x80] : char16_t(b);
    }
    return r;
}

std::string EncodeWindows1252(TextView text)
{
    std::string r;
    r.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        r[i] = EncodeChar1252(text[i]);
    return r;
}

Text DecodeUtf8(std::string_view bytes)
{
    Text r;
    // The byte count is enough room: no sequence yields more UTF-16 units than it has bytes, since
    // four bytes give two units and a replacement consumes at least one byte.
    r.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            r.push_back(char16_t(b0));
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((b0 & 0xE0) == 0xC0) {
            len = 2;
            cp = b0 & 0x1F;
            min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3;
            cp = b0 & 0x0F;
            min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4;
            cp = b0 & 0x07;
            min = 0x10000;
        } else {
            // A continuation byte without a lead, or F8 to FF, which can start no sequence. One
            // byte is skipped, so a run of them gives one U+FFFD each.
            r.push_back(0xFFFD);
            ++i;
            continue;
        }
        // k counts the bytes consumed, the lead included. It stops at the first byte that is not a
        // continuation, which is then decoded afresh instead of being swallowed by the broken
        // sequence.
        int k = 1;
        for (; k < len && i + k < n; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80)
                break;
            cp = (cp << 6) | (b & 0x3F);
        }
        // min is the smallest code that needs this length, so overlong forms fail: C0 80 gives 0,
        // below 0x80. A truncated sequence is caught by k < len before its partial cp could be
        // used.
        if (k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            r.push_back(0xFFFD);
            // E2 82 41 stops with k = 2, giving one U+FFFD and then 'A'. A complete but forbidden
            // sequence such as ED A0 80 has k = 3 and becomes a single U+FFFD.
            i += std::size_t(k);
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // U+1F600 leaves 0xF600 after the subtraction: the upper ten bits, 0x3D, give D83D and
            // the lower ten, 0x200, give DE00.
            r.push_back(char16_t(0xD800 + (cp >> 10)));
            r.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            r.push_back(char16_t(cp));
        }
        i += std::size_t(len);
    }
    return r;
}

std::string EncodeUtf8(TextView text)
{
    std::string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate counts only with a low one right after it, and both are consumed
        // together. Any other surrogate, including a high one at the very end, falls to the next
        // branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(r, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            AppendUtf8(r, 0xFFFD);
        } else {
            AppendUtf8(r, c);
        }
    }
    return r;
}

Text DecodeUtf16LE(std::string_view bytes)
{
    // Halving rounds down, which drops an odd last byte and keeps index 2 * i + 1 inside bytes.
    Text r(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return r;
}

Text DecodeUtf16BE(std::string_view bytes)
{
    Text r(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = char16_t((static_cast<unsigned char>(bytes[2 * i]) << 8) | static_cast<unsigned char>(bytes[2 * i + 1]));
    return r;
}

std::string EncodeUtf16LE(TextView text)
{
    std::string r(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        r[2 * i] = char(text[i] & 0xFF);
        r[2 * i + 1] = char(text[i] >> 8);
    }
    return r;
}

std::string EncodeUtf16BE(TextView text)
{
    std::string r(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        r[2 * i] = char(text[i] >> 8);
        r[2 * i + 1] = char(text[i] & 0xFF);
    }
    return r;
}

Text DecodeAs(std::string_view bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return DecodeUtf8(bytes);
    case TextEncoding::Utf16LE:
        return DecodeUtf16LE(bytes);
    case TextEncoding::Utf16BE:
        return DecodeUtf16BE(bytes);
    case TextEncoding::Windows1252:
        break;
    }
    // Windows-1252 leaves the switch and arrives here, so the function returns a value on every
    // path.
    return DecodeWindows1252(bytes);
}

std::string EncodeAs(TextView text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return EncodeUtf8(text);
    case TextEncoding::Utf16LE:
        return EncodeUtf16LE(text);
    case TextEncoding::Utf16BE:
        return EncodeUtf16BE(text);
    case TextEncoding::Windows1252:
        break;
    }
    return EncodeWindows1252(text);
}

std::string_view ByteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "\xEF\xBB\xBF";
    case TextEncoding::Utf16LE:
        return "\xFF\xFE";
    case TextEncoding::Utf16BE:
        return "\xFE\xFF";
    case TextEncoding::Windows1252:
        break;
    }
    return {};
}

DecodedText DecodeDetectingBom(std::string_view bytes, TextEncoding fallback)
{
    for (auto enc : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        const auto bom = ByteOrderMark(enc);
        // substr shortens itself to the input, so a file smaller than the mark compares unequal
        // rather than being read past its end. A file holding just the mark gives empty text with
        // the mark reported.
        if (bytes.substr(0, bom.size()) == bom)
            return {DecodeAs(bytes.substr(bom.size()), enc), enc, true};
    }
    return {DecodeAs(bytes, fallback), fallback, false};
}

bool IsValidUtf8(std::string_view bytes)
{
    // The well-formed sequences of the Unicode standard (its table 3-7): the ranges allowed for the
    // second byte after each lead byte exclude overlong forms, surrogates and codes above
    // U+10FFFF; every later byte is 80..BF.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    const auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    std::size_t i = 0;
    while (i < n) {
        // Runs of ASCII, the usual case, are passed eight bytes at a time.
        for (std::uint64_t w; i + 8 <= n; i += 8) {
            std::memcpy(&w, p + i, 8);
            // Leaves i at the start of the word with the high bit set; the ASCII bytes before the
            // offending one are then stepped over singly below.
            if ((w & 0x8080808080808080ULL) != 0)
                break;
        }
        // The eight-byte steps can land exactly on the end, where p[i] must not be read.
        if (i == n)
            break;
        const unsigned char b0 = p[i];
        if (b0 < 0x80) {
            ++i;
        } else if (b0 < 0xC2) {
            return false; // a continuation byte, or the lead of an overlong two-byte form
        } else if (b0 < 0xE0) {
            if (n - i < 2 || !continuation(p[i + 1]))
                return false;
            i += 2;
        } else if (b0 < 0xF0) {
            if (n - i < 3)
                return false;
            const unsigned char b1 = p[i + 1];
            // After E0 a second byte below A0 would encode something under U+0800, an overlong
            // form; after ED one above 9F would reach the surrogates from U+D800.
            const unsigned char low = b0 == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = b0 == 0xED ? 0x9F : 0xBF;
            if (b1 < low || b1 > high || !continuation(p[i + 2]))
                return false;
            i += 3;
        } else if (b0 < 0xF5) {
            if (n - i < 4)
                return false;
            const unsigned char b1 = p[i + 1];
            // F0 90 starts at U+10000, the first code needing four bytes, and F4 8F ends at
            // U+10FFFF.
            const unsigned char low = b0 == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = b0 == 0xF4 ? 0x8F : 0xBF;
            if (b1 < low || b1 > high || !continuation(p[i + 2]) || !continuation(p[i + 3]))
                return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

DecodedText DecodeTextFile(std::string_view bytes)
{
    for (auto enc : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        const auto bom = ByteOrderMark(enc);
        if (bytes.substr(0, bom.size()) == bom)
            return {DecodeAs(bytes.substr(bom.size()), enc), enc, true};
    }
    // Tested separately because pure ASCII is also valid UTF-8 and would otherwise be reported as
    // such. Empty input counts as ASCII, so it comes back as Windows-1252.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii && IsValidUtf8(bytes))
        return {DecodeUtf8(bytes), TextEncoding::Utf8, false};
    return {DecodeWindows1252(bytes), TextEncoding::Windows1252, false};
}

namespace {

// Lines at CR LF, CR or LF; a break at the very end adds no empty last line.
template <class CharT> std::vector<std::basic_string_view<CharT>> SplitLineViewsOf(std::basic_string_view<CharT> text)
{
    std::vector<std::basic_string_view<CharT>> lines;
    std::size_t start = 0;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const CharT c = text[i];
        if (c == CharT('\r') || c == CharT('\n')) {
            lines.push_back(text.substr(start, i - start));
            // CR LF is one break, so both units are skipped together. "a\r\n\rb" gives "a", an
            // empty line and "b".
            i += (c == CharT('\r') && i + 1 < n && text[i + 1] == CharT('\n')) ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Adds the last line when no break ends it; "a\n" has start equal to n here and stays one
    // line.
    if (start < n)
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace

std::vector<TextView> SplitLineViews(TextView text)
{
    return SplitLineViewsOf(text);
}

std::vector<std::string_view> SplitByteLineViews(std::string_view bytes)
{
    return SplitLineViewsOf(bytes);
}

// Copies each view into its own Text, so the result may outlive the text passed in.
std::vector<Text> SplitLines(TextView text)
{
    std::vector<Text> lines;
    for (auto v : SplitLineViews(text))
        lines.emplace_back(v);
    return lines;
}

Text JoinLinesCrLf(const std::vector<Text> &lines)
{
    std::size_t total = 0;
    for (const auto &l : lines)
        total += l.size() + 2;
    Text r;
    r.reserve(total);
    for (const auto &l : lines) {
        r += l;
        r += u"\r\n";
    }
    return r;
}

} // namespace quillora
