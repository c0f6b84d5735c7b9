#include "cli/InsightsOutput.h"

#include "common/Codecs.h"
#include "common/PrintfDecimals.h"

#include <nlohmann/json.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quillora::cli {
namespace {

constexpr std::string_view kHeadings[] = {
    "Headline Type",   "Reading Ease",         "Grade Level",         "Syllables",       "Search Width",
    "Search Cut",      "Phone Subject Cut",    "Desktop Subject Cut", "Common Words",    "Uncommon Words",
    "Emotional Words", "Power Words In Title", "First Three Words",   "Last Three Words"};

// The type fields, each with its comma and quotes.
constexpr std::string_view kTypeFields[] = {",\"list\"", ",\"how-to\"", ",\"question\"", ",\"command\"",
                                            ",\"statement\""};
constexpr std::string_view kTypeJson[] = {"\"list\"", "\"how-to\"", "\"question\"", "\"command\"", "\"statement\""};

// The largest value times 100 that the whole-number writing of two decimals stands for; the
// library's own writing of every one of them was compared with it (tests).
constexpr long long kLargestHundredths = 1'000'000;

// Text is written into room made first for the most it can take (at most kMostBytesPerUnit bytes
// per UTF-16 unit: a control character's \u00xx), and what was not used is given back.
constexpr std::size_t kMostBytesPerUnit = 6;
constexpr std::size_t kMostNumberBytes = 64;

char *Copy(char *p, std::string_view piece)
{
    std::memcpy(p, piece.data(), piece.size());
    return p + piece.size();
}

// Four UTF-16 units read as one 64-bit word, for the tests below.
constexpr std::uint64_t kLaneOnes = 0x0001000100010001u;
constexpr std::uint64_t kLaneHighs = 0x8000800080008000u;

// True when some unit of the four is below n (n at most 0x8000).
constexpr bool AnyUnitBelow(std::uint64_t units, std::uint64_t n)
{
    return ((units - kLaneOnes * n) & ~units & kLaneHighs) != 0;
}

// True when some unit of the four is c.
constexpr bool AnyUnitIs(std::uint64_t units, char c)
{
    const std::uint64_t x = units ^ (kLaneOnes * std::uint64_t(c));
    return ((x - kLaneOnes) & ~x & kLaneHighs) != 0;
}

// True when all four units are ASCII (below 0x80).
constexpr bool AllAscii(std::uint64_t units)
{
    return (units & (kLaneOnes * 0xFF80u)) == 0;
}

// Writes text at p in UTF-8 (unpaired surrogates as U+FFFD): ASCII characters that plain accepts
// as they are (four at a time where plainFour accepts the four), other ASCII characters through
// escape(p, c), which writes their escaped form and returns the end; returns the end.
template <bool Json, class Plain, class PlainFour, class Escape>
char *WriteUtf8(char *p, TextView text, Plain plain, PlainFour plainFour, Escape escape)
{
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
#if defined(__SSE2__)
        // Eight at a time where the processor has the instructions: all below 0x80 and none a
        // quote (nor, in JSON, a backslash or a control character).
        while (i + 8 <= n) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + i));
            __m128i special =
                _mm_or_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(0x7F)), _mm_cmplt_epi16(units, _mm_setzero_si128()));
            special = _mm_or_si128(special, _mm_cmpeq_epi16(units, _mm_set1_epi16('"')));
            if constexpr (Json) {
                special = _mm_or_si128(special, _mm_cmplt_epi16(units, _mm_set1_epi16(0x20)));
                special = _mm_or_si128(special, _mm_cmpeq_epi16(units, _mm_set1_epi16('\\')));
            }
            if (_mm_movemask_epi8(special) != 0)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(units, units));
            p += 8;
            i += 8;
        }
        if (i == n)
            break;
#endif
        if constexpr (std::endian::native == std::endian::little) {
            // Runs of plain characters go four at a time.
            while (i + 4 <= n) {
                std::uint64_t units;
                std::memcpy(&units, text.data() + i, sizeof units);
                if (!plainFour(units))
                    break;
                p[0] = char(units);
                p[1] = char(units >> 16);
                p[2] = char(units >> 32);
                p[3] = char(units >> 48);
                p += 4;
                i += 4;
            }
            if (i == n)
                break;
        }
        const char16_t c = text[i];
        if (plain(c)) {
            *p++ = char(c);
            continue;
        }
        if (c < 0x80) {
            p = escape(p, char(c));
            continue;
        }
        char32_t code = c;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x800) {
            *p++ = char(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            *p++ = char(0xE0 | (code >> 12));
            *p++ = char(0x80 | ((code >> 6) & 0x3F));
        } else {
            *p++ = char(0xF0 | (code >> 18));
            *p++ = char(0x80 | ((code >> 12) & 0x3F));
            *p++ = char(0x80 | ((code >> 6) & 0x3F));
        }
        *p++ = char(0x80 | (code & 0x3F));
    }
    return p;
}

// A CSV field with its comma and quotes: quotes inside are doubled.
char *WriteTextField(char *p, TextView value)
{
    p = Copy(p, ",\"");
    p = WriteUtf8<false>(
        p, value, [](char16_t c) { return c < 0x80 && c != u'"'; },
        [](std::uint64_t units) { return AllAscii(units) && !AnyUnitIs(units, '"'); },
        [](char *q, char c) {
            *q++ = c;
            *q++ = c;
            return q;
        });
    *p++ = '"';
    return p;
}

constexpr std::size_t kMostOneDecimalBytes = MostPrintfDecimalsBytes;

template <class Int> char *WriteInt(char *p, Int value)
{
    return std::to_chars(p, p + 24, value).ptr;
}

// The value with one decimal as a field.
char *WriteOneDecimalField(char *p, double value)
{
    p = Copy(p, ",\"");
    p = WritePrintfDecimals(p, value, 1);
    *p++ = '"';
    return p;
}

char *WriteNumberField(char *p, int value)
{
    p = Copy(p, ",\"");
    p = WriteInt(p, value);
    *p++ = '"';
    return p;
}

std::string_view YesNoField(bool value)
{
    return value ? ",\"yes\"" : ",\"no\"";
}

// A JSON string, escaped as the library escapes it (control characters as \b \t \n \f \r or
// \u00xx in lower-case hexadecimal, quote and backslash with a backslash, the rest as it is).
char *WriteJsonString(char *p, TextView text)
{
    *p++ = '"';
    p = WriteUtf8<true>(
        p, text, [](char16_t c) { return c >= 0x20 && c < 0x80 && c != u'"' && c != u'\\'; },
        [](std::uint64_t units) {
            return AllAscii(units) && !AnyUnitBelow(units, 0x20) && !AnyUnitIs(units, '"') && !AnyUnitIs(units, '\\');
        },
        [](char *q, char c) {
            *q++ = '\\';
            switch (c) {
            case '"':
            case '\\':
                *q++ = c;
                break;
            case '\b':
                *q++ = 'b';
                break;
            case '\t':
                *q++ = 't';
                break;
            case '\n':
                *q++ = 'n';
                break;
            case '\f':
                *q++ = 'f';
                break;
            case '\r':
                *q++ = 'r';
                break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                const auto u = static_cast<unsigned char>(c);
                *q++ = 'u';
                *q++ = '0';
                *q++ = '0';
                *q++ = kHex[u >> 4];
                *q++ = kHex[u & 15];
            }
            }
            return q;
        });
    *p++ = '"';
    return p;
}

// hundredths / 100 as the library writes that double: its digits with the point two from the
// right, the zeros at the end of the decimals dropped but one.
char *WriteHundredths(char *p, bool negative, long long hundredths)
{
    if (negative)
        *p++ = '-';
    p = WriteInt(p, hundredths / 100);
    *p++ = '.';
    const int cents = int(hundredths % 100);
    *p++ = char('0' + cents / 10);
    if (cents % 10 != 0)
        *p++ = char('0' + cents % 10);
    return p;
}

// value as the library writes a double (at most kMostNumberBytes bytes).
char *WriteJsonDouble(char *p, double value)
{
    if (!std::isfinite(value))
        return Copy(p, "null");
    return nlohmann::detail::to_chars(p, p + kMostNumberBytes, value);
}

char *WriteTwoDecimalJsonNumber(char *p, double value)
{
    const double rounded = std::round(value * 100) / 100;
    if (std::isfinite(rounded)) {
        const double magnitude = std::abs(rounded);
        if (magnitude <= double(kLargestHundredths) / 100) {
            const long long hundredths = std::llround(magnitude * 100);
            // Only a value that is exactly hundredths / 100 is written from the whole number.
            if (double(hundredths) / 100 == magnitude)
                return WriteHundredths(p, std::signbit(rounded), hundredths);
        }
    }
    return WriteJsonDouble(p, rounded);
}

char *WritePreview(char *p, std::string_view key, const TitlePreview &preview)
{
    p = Copy(p, key);
    p = WriteJsonString(p, preview.shown);
    return Copy(p, preview.cut ? ",\"cut\":true" : ",\"cut\":false");
}

double RoundedJson(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Runs write(p) in room of size bytes, keeping what it wrote at the end of out: on the stack when
// the room fits there (no bytes of out are cleared to be overwritten), else at the end of out.
template <class Write> void AppendWritten(std::string &out, std::size_t size, Write write)
{
    constexpr std::size_t kStackRoom = 4096;
    if (size <= kStackRoom) {
        char room[kStackRoom];
        out.append(room, std::size_t(write(room) - room));
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + size);
    char *const start = out.data() + at;
    out.resize(at + std::size_t(write(start) - start));
}

} // namespace

void AppendTwoDecimalJsonNumber(std::string &out, double value)
{
    AppendWritten(out, kMostNumberBytes, [value](char *p) { return WriteTwoDecimalJsonNumber(p, value); });
}

void AppendInsightsHeadings(std::string &line)
{
    for (std::string_view h : kHeadings) {
        line += ",\"";
        line.append(h.data(), h.size());
        line.push_back('"');
    }
}

void AppendInsightsFields(std::string &line, const TitleInsights &r)
{
    // Three decimals at their longest, the fixed texts and counts, and the two texts.
    constexpr std::size_t kFixedBytes = 3 * (kMostOneDecimalBytes + 3) + 256;
    AppendWritten(line, kFixedBytes + kMostBytesPerUnit * (r.firstWords.size() + r.lastWords.size()), [&r](char *p) {
        p = Copy(p, kTypeFields[std::size_t(r.type)]);
        p = WriteOneDecimalField(p, r.reading.readingEase);
        p = WriteOneDecimalField(p, r.reading.grade);
        p = WriteNumberField(p, r.reading.syllables);
        p = WriteOneDecimalField(p, r.searchWidthPx);
        p = Copy(p, YesNoField(r.search.cut));
        p = Copy(p, YesNoField(r.phoneSubject.cut));
        p = Copy(p, YesNoField(r.desktopSubject.cut));
        p = WriteNumberField(p, r.balance.common);
        p = WriteNumberField(p, r.balance.uncommon);
        p = WriteNumberField(p, r.balance.emotional);
        p = WriteNumberField(p, r.balance.power);
        p = WriteTextField(p, r.firstWords);
        return WriteTextField(p, r.lastWords);
    });
}

nlohmann::ordered_json InsightsJson(const TitleInsights &r)
{
    const auto preview = [](const TitlePreview &p) {
        nlohmann::ordered_json j;
        j["shown"] = EncodeUtf8(p.shown);
        j["cut"] = p.cut;
        return j;
    };
    nlohmann::ordered_json j;
    j["type"] = std::string(HeadlineTypeName(r.type));
    nlohmann::ordered_json reading;
    reading["words"] = r.reading.words;
    reading["sentences"] = r.reading.sentences;
    reading["syllables"] = r.reading.syllables;
    reading["reading_ease"] = RoundedJson(r.reading.readingEase, 2);
    reading["grade"] = RoundedJson(r.reading.grade, 2);
    reading["wording"] = std::string(ReadingEaseWording(r.reading.readingEase));
    j["reading"] = std::move(reading);
    nlohmann::ordered_json search = preview(r.search);
    search["width_px"] = RoundedJson(r.searchWidthPx, 2);
    search["limit_px"] = SearchTitleWidthLimitPx;
    j["search"] = std::move(search);
    j["phone_subject"] = preview(r.phoneSubject);
    j["desktop_subject"] = preview(r.desktopSubject);
    const WordBalance &b = r.balance;
    nlohmann::ordered_json balance;
    balance["words"] = b.words;
    // Shares to two places that add up to 100.
    const std::array<double, 4> shares = RoundedShares(b, 2);
    const std::pair<const char *, int> groups[] = {
        {"common", b.common}, {"uncommon", b.uncommon}, {"emotional", b.emotional}, {"power", b.power}};
    for (std::size_t i = 0; i < 4; ++i) {
        balance[groups[i].first] = groups[i].second;
        balance[std::string(groups[i].first) + "_percent"] = shares[i];
    }
    j["balance"] = std::move(balance);
    j["first_words"] = EncodeUtf8(r.firstWords);
    j["last_words"] = EncodeUtf8(r.lastWords);
    return j;
}

void AppendInsightsJson(std::string &out, const TitleInsights &r)
{
    // The fixed texts, ten whole numbers, seven decimals and the six texts at their longest.
    constexpr std::size_t kFixedBytes = 512 + 10 * 12 + 7 * kMostNumberBytes;
    const std::size_t texts = r.search.shown.size() + r.phoneSubject.shown.size() + r.desktopSubject.shown.size() +
                              r.firstWords.size() + r.lastWords.size();
    AppendWritten(out, kFixedBytes + kMostBytesPerUnit * texts, [&r](char *p) {
        p = Copy(p, "{\"type\":");
        p = Copy(p, kTypeJson[std::size_t(r.type)]);
        p = Copy(p, ",\"reading\":{\"words\":");
        p = WriteInt(p, r.reading.words);
        p = Copy(p, ",\"sentences\":");
        p = WriteInt(p, r.reading.sentences);
        p = Copy(p, ",\"syllables\":");
        p = WriteInt(p, r.reading.syllables);
        p = Copy(p, ",\"reading_ease\":");
        p = WriteTwoDecimalJsonNumber(p, r.reading.readingEase);
        p = Copy(p, ",\"grade\":");
        p = WriteTwoDecimalJsonNumber(p, r.reading.grade);
        p = Copy(p, ",\"wording\":\"");
        p = Copy(p, ReadingEaseWording(r.reading.readingEase));
        p = Copy(p, "\"}");
        p = WritePreview(p, ",\"search\":{\"shown\":", r.search);
        p = Copy(p, ",\"width_px\":");
        p = WriteTwoDecimalJsonNumber(p, r.searchWidthPx);
        p = Copy(p, ",\"limit_px\":");
        p = WriteJsonDouble(p, SearchTitleWidthLimitPx);
        *p++ = '}';
        p = WritePreview(p, ",\"phone_subject\":{\"shown\":", r.phoneSubject);
        *p++ = '}';
        p = WritePreview(p, ",\"desktop_subject\":{\"shown\":", r.desktopSubject);
        *p++ = '}';
        const WordBalance &b = r.balance;
        p = Copy(p, ",\"balance\":{\"words\":");
        p = WriteInt(p, b.words);
        // Shares to two places that add up to 100.
        const std::array<double, 4> shares = RoundedShares(b, 2);
        static constexpr std::string_view kGroups[] = {
            ",\"common\":", ",\"uncommon\":", ",\"emotional\":", ",\"power\":"};
        static constexpr std::string_view kShares[] = {
            ",\"common_percent\":", ",\"uncommon_percent\":", ",\"emotional_percent\":", ",\"power_percent\":"};
        const int counts[] = {b.common, b.uncommon, b.emotional, b.power};
        for (std::size_t i = 0; i < 4; ++i) {
            p = Copy(p, kGroups[i]);
            p = WriteInt(p, counts[i]);
            p = Copy(p, kShares[i]);
            p = WriteTwoDecimalJsonNumber(p, shares[i]);
        }
        p = Copy(p, "},\"first_words\":");
        p = WriteJsonString(p, r.firstWords);
        p = Copy(p, ",\"last_words\":");
        p = WriteJsonString(p, r.lastWords);
        *p++ = '}';
        return p;
    });
}

} // namespace quillora::cli
