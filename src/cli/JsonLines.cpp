#include "cli/JsonLines.h"

#include "cli/InsightsOutput.h"
#include "common/Codecs.h"
#include "common/NumberFormat.h"
#include "titles/RecordValues.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillora::cli {
namespace {

// A constant text kept with room to read past its end, so that a short one is copied by a move of
// fixed size rather than by a call.
class PaddedText {
public:
    static constexpr std::size_t Pad = 64;
    PaddedText() : PaddedText(std::string_view()) {}
    explicit PaddedText(std::string_view text) : bytes_(text), size_(text.size()) { bytes_.append(Pad, '\0'); }
    const char *data() const { return bytes_.data(); }
    std::size_t size() const { return size_; }

private:
    std::string bytes_;
    std::size_t size_;
};

template <class Char> bool Digit(Char c)
{
    return c >= Char('0') && c <= Char('9');
}

// Writes the number of a text in the forms the cells and the record hold, where its digits are
// what the library writes: a whole number without leading zeros (at most 18 digits), or a decimal
// of at most three digits before the point and two after it, whose double the library writes as
// these digits without trailing zeros after the point, one kept (the tests hold every such text to
// the library's own writing). Writes into out (room for t.size() + 2 bytes) and returns the
// length; 0, for any other text.
template <class Char> std::size_t PlainNumber(char *out, std::basic_string_view<Char> t, ResultType type)
{
    std::size_t i = t.size() != 0 && t[0] == Char('-') ? 1 : 0;
    const std::size_t intStart = i;
    while (i < t.size() && Digit(t[i]))
        ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && t[intStart] == Char('0')))
        return 0;
    char *p = out;
    const auto copy = [&p](std::basic_string_view<Char> ascii) {
        for (const Char c : ascii)
            *p++ = static_cast<char>(c);
    };
    if (type == ResultType::Integer) {
        // "-0" reads as 0.
        if (i != t.size() || intDigits > 18 || (intStart == 1 && t[1] == Char('0')))
            return 0;
        copy(t);
        return t.size();
    }
    if (intDigits > 3)
        return 0;
    std::size_t fractionEnd = i;
    if (i < t.size()) {
        if (t[i] != Char('.'))
            return 0;
        fractionEnd = i + 1;
        while (fractionEnd < t.size() && Digit(t[fractionEnd]))
            ++fractionEnd;
        const std::size_t decimals = fractionEnd - i - 1;
        if (fractionEnd != t.size() || decimals == 0 || decimals > 2)
            return 0;
        while (fractionEnd > i + 1 && t[fractionEnd - 1] == Char('0'))
            --fractionEnd;
    }
    copy(t.substr(0, i));
    *p++ = '.';
    if (fractionEnd > i + 1)
        copy(t.substr(i + 1, fractionEnd - i - 1));
    else
        *p++ = '0';
    return std::size_t(p - out);
}

// The number through the library: the whole number or the double the text reads as.
template <class Char> nlohmann::ordered_json JsonNumberOf(std::basic_string_view<Char> text, ResultType type)
{
    std::string ascii;
    for (const Char c : text) {
        if (static_cast<std::make_unsigned_t<Char>>(c) >= 0x80)
            return nullptr;
        ascii.push_back(static_cast<char>(c));
    }
    const char *const end = ascii.data() + ascii.size();
    if (type == ResultType::Integer) {
        long long n = 0;
        const auto [stop, error] = std::from_chars(ascii.data(), end, n);
        return error == std::errc() && stop == end && !ascii.empty() ? nlohmann::ordered_json(n) : nullptr;
    }
    double x = 0;
    const auto [stop, error] = std::from_chars(ascii.data(), end, x);
    return error == std::errc() && stop == end && !ascii.empty() ? nlohmann::ordered_json(x) : nullptr;
}

// A JSON line written piece by piece, as dump(-1) writes an object of these members: no blanks
// between the pieces, and every value written as the library's own dump writes it.
class JsonLine {
public:
    explicit JsonLine(std::string &out) : out_(out) { out_.push_back('{'); }

    // The key with its quotes and colon, already written out, and the comma before it.
    void Key(std::string_view quotedKey)
    {
        if (!first_)
            out_.push_back(',');
        first_ = false;
        out_ += quotedKey;
    }
    void String(std::string_view utf8)
    {
        // Printable ASCII without a quote or a backslash stands as it is between quotes.
        unsigned char special = 0;
        for (const char c : utf8) {
            const auto u = static_cast<unsigned char>(c);
            special |= static_cast<unsigned char>(u < 0x20 || u >= 0x7F || u == '"' || u == '\\');
        }
        if (special != 0) {
            Value(nlohmann::ordered_json(utf8));
            return;
        }
        out_.push_back('"');
        out_ += utf8;
        out_.push_back('"');
    }
    // String(EncodeUtf8(text)), without encoding printable ASCII.
    void String(TextView text)
    {
        char16_t special = 0;
        for (const char16_t c : text)
            special |= static_cast<char16_t>(c < 0x20 || c >= 0x7F || c == u'"' || c == u'\\');
        if (special != 0) {
            String(EncodeUtf8(text));
            return;
        }
        const std::size_t at = out_.size();
        out_.resize(at + text.size() + 2);
        char *p = out_.data() + at;
        *p++ = '"';
        for (std::size_t i = 0; i < text.size(); ++i)
            p[i] = static_cast<char>(text[i]);
        p[text.size()] = '"';
    }
    // AppendJsonNumber.
    void Number(TextView text, ResultType type) { AppendJsonNumber(out_, text, type); }
    void Value(const nlohmann::ordered_json &value)
    {
        out_ += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    void End()
    {
        out_.push_back('}');
        out_.push_back('\n');
    }

private:
    std::string &out_;
    bool first_ = true;
};

// Each field's key as the line writes it: between quotes, with its colon.
const std::array<std::string, TitleResultFields.size()> &QuotedKeys()
{
    static const std::array<std::string, TitleResultFields.size()> keys = [] {
        std::array<std::string, TitleResultFields.size()> k;
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = nlohmann::ordered_json(TitleResultFields[i].name).dump() + ":";
        return k;
    }();
    return keys;
}

// The constant text before each field's value but the insights: the comma (or the brace), the
// key, and the quote that opens a string, with the quote that closed the string before; the
// cells' separators; and the quote that closes the last field.
struct FieldPrefixes {
    std::array<PaddedText, TitleResultFields.size()> before;
    PaddedText betweenCells;
    PaddedText afterCells;
    PaddedText end;
};

const FieldPrefixes &Prefixes()
{
    static const FieldPrefixes prefixes = [] {
        FieldPrefixes p;
        const auto &keys = QuotedKeys();
        bool afterString = false;
        for (std::size_t f = 0; f + 1 < TitleResultFields.size(); ++f) {
            const ResultType type = TitleResultFields[f].type;
            std::string before = afterString ? "\"" : "";
            before += f == 0 ? "{" : ",";
            before += keys[f];
            if (type == ResultType::String)
                before += '"';
            else if (type == ResultType::StringArray)
                before += "[\"";
            p.before[f] = PaddedText(before);
            afterString = type == ResultType::String;
        }
        p.betweenCells = PaddedText("\",\"");
        p.afterCells = PaddedText("\"]");
        p.end = PaddedText(afterString ? "\"" : "");
        return p;
    }();
    return prefixes;
}

void AppendJsonLineOfRow(std::string &out, TextView title, const TitleAnalysis &a, const RecordValues &values,
                         const TitleInsights *insights)
{
    const auto &keys = QuotedKeys();
    JsonLine j(out);
    for (std::size_t f = 0; f < TitleResultFields.size(); ++f) {
        const ResultField &field = TitleResultFields[f];
        TextView text;
        switch (field.source) {
        case ResultSource::Title:
            text = title;
            break;
        case ResultSource::Cells:
            j.Key(keys[f]);
            out.push_back('[');
            for (std::size_t i = 0; i < a.cells.size(); ++i) {
                if (i != 0)
                    out.push_back(',');
                j.String(TextView(a.cells[i]));
            }
            out.push_back(']');
            continue;
        case ResultSource::Cell:
            text = a.cells[field.index];
            break;
        case ResultSource::Record:
            text = values[field.index];
            break;
        case ResultSource::Insights:
            if (insights) {
                j.Key(keys[f]);
                AppendInsightsJson(out, *insights);
            }
            continue;
        }
        j.Key(keys[f]);
        if (field.type == ResultType::String)
            j.String(text);
        else
            j.Number(text, field.type);
    }
    j.End();
}

// Writes t between the quotes of a JSON string as the library's dump writes it: UTF-8, the
// escapes \" \\ \b \f \n \r \t, \u00xx for the other codes below 32, and a surrogate without its
// partner as U+FFFD (as EncodeUtf8 writes it). p has room for 6 bytes per code unit; returns the
// end of what was written.
char *EscapeJson(char *p, TextView t)
{
    static constexpr char Hex[] = "0123456789abcdef";
    const auto two = [](char *q, char letter) {
        q[0] = '\\';
        q[1] = letter;
        return q + 2;
    };
    // Printable ASCII without a quote or a backslash, the usual text, is narrowed eight units at a
    // time up to the first unit that needs more.
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi16(0x20);
    const __m128i above = _mm_set1_epi16(0x7F);
    const __m128i quote = _mm_set1_epi16('"');
    const __m128i backslash = _mm_set1_epi16('\\');
    // Signed comparisons: a unit from 0x8000 on is negative, so below 0x20.
    const auto plain = [&](std::size_t at, __m128i &v) {
        v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t.data() + at));
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(v, below), _mm_cmpgt_epi16(v, above)),
                                             _mm_or_si128(_mm_cmpeq_epi16(v, quote), _mm_cmpeq_epi16(v, backslash)));
        return _mm_movemask_epi8(special) == 0;
    };
    __m128i v;
    for (; i + 8 <= t.size(); i += 8) {
        if (!plain(i, v))
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(v, v));
        p += 8;
    }
    // The last units of a plain text are taken as the last eight, again over some written already.
    if (i + 8 > t.size() && i < t.size() && t.size() >= 8 && plain(t.size() - 8, v)) {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p - (i - (t.size() - 8))), _mm_packus_epi16(v, v));
        return p + (t.size() - i);
    }
#endif
    for (; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (c < 0x80) {
            switch (c) {
            case u'"':
            case u'\\':
                *p++ = '\\';
                *p++ = char(c);
                break;
            case u'\b':
                p = two(p, 'b');
                break;
            case u'\f':
                p = two(p, 'f');
                break;
            case u'\n':
                p = two(p, 'n');
                break;
            case u'\r':
                p = two(p, 'r');
                break;
            case u'\t':
                p = two(p, 't');
                break;
            default:
                if (c >= 0x20) {
                    *p++ = char(c);
                } else {
                    std::memcpy(p, "\\u00", 4);
                    p[4] = Hex[(c >> 4) & 0xF];
                    p[5] = Hex[c & 0xF];
                    p += 6;
                }
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(t[i + 1]) - 0xDC00);
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
            ++i;
        } else {
            const char16_t u = c >= 0xD800 && c <= 0xDFFF ? char16_t(0xFFFD) : c;
            *p++ = char(0xE0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        }
    }
    return p;
}

// Bytes at most that EscapeJson writes for a text of n code units.
constexpr std::size_t EscapedRoom(std::size_t n)
{
    return 6 * n;
}

// Copies bytes to p and returns the end; a piece of at most PaddedText::Pad bytes whose source
// can be read that far (padded) is moved in one block of fixed size rather than by a call.
[[gnu::always_inline]] inline char *Put(char *p, const char *bytes, std::size_t size, bool padded)
{
    if (padded && size <= PaddedText::Pad)
        std::memcpy(p, bytes, PaddedText::Pad);
    else
        std::memcpy(p, bytes, size);
    return p + size;
}
[[gnu::always_inline]] inline char *Put(char *p, const PaddedText &t)
{
    return Put(p, t.data(), t.size(), true);
}

// A number's digits and its JSON value, written into padded room of their own, or spilled into
// strings when long.
class NumberTexts {
public:
    // A text of the room, or spilled.
    struct Piece {
        std::string_view text;
        bool padded;
    };
    Piece Whole(std::size_t n)
    {
        char *const start = Take(24);
        return {{start, std::size_t(std::to_chars(start, start + 24, n).ptr - start)}, true};
    }
    Piece Fixed(Extended v, int decimals)
    {
        char *const start = Take(ShortFixedRoom);
        if (const std::size_t n = FormatShortFixed(v, decimals, start); n != 0)
            return {{start, n}, true};
        return Spill(FormatFixed(v, decimals));
    }
    // The JSON value of a number field whose text is digits (to_chars', or the fixed format of a
    // finite value), as AppendJsonNumber writes it: a whole number of at most 18 digits stands
    // as it is.
    [[gnu::always_inline]] Piece Json(Piece digits, ResultType type)
    {
        const std::string_view d = digits.text;
        const std::size_t sign = !d.empty() && d[0] == '-' ? 1 : 0;
        if (type == ResultType::Integer && d.size() <= 18 + sign && d.size() > sign && Digit(d[sign]) &&
            !(sign == 1 && d[1] == '0'))
            return digits;
        return JsonOfOther(digits, type);
    }
    [[gnu::always_inline]] static char *Put(char *p, Piece piece)
    {
        return cli::Put(p, piece.text.data(), piece.text.size(), piece.padded);
    }

private:
    Piece JsonOfOther(Piece digits, ResultType type)
    {
        const std::string_view d = digits.text;
        if (type == ResultType::Number && IsShortTwoDecimals(d)) {
            // The library writes the double of "12.30" as 12.3 and of "12.00" as 12.0: only a
            // last zero goes.
            char *const start = Take(24);
            std::memcpy(start, d.data(), d.size());
            return {{start, d.size() - (d.back() == '0' ? 1 : 0)}, true};
        }
        if (d.size() + 2 <= 24) {
            char *const start = Take(24);
            if (const std::size_t n = PlainNumber(start, d, type); n != 0)
                return {{start, n}, true};
        }
        return Spill(JsonNumberOf(d, type).dump());
    }
    // True for an optional minus, one to three digits without a leading zero, "." and two digits.
    static bool IsShortTwoDecimals(std::string_view d)
    {
        const std::size_t sign = !d.empty() && d[0] == '-' ? 1 : 0;
        const std::size_t whole = d.size() - sign;
        if (whole < 4 || whole > 6 || d[d.size() - 3] != '.' || (whole > 4 && d[sign] == '0'))
            return false;
        for (std::size_t i = sign; i < d.size(); ++i)
            if (i != d.size() - 3 && !Digit(d[i]))
                return false;
        return true;
    }
    char *Take(std::size_t n)
    {
        char *const at = room_ + used_;
        used_ += n;
        return at;
    }
    Piece Spill(std::string s)
    {
        // Room for every spill at the first, so that the texts handed out stay where they are.
        if (spills_.empty())
            spills_.reserve(MaxSpills);
        spills_.push_back(std::move(s));
        return {spills_.back(), false};
    }

    // Ten numbers and ten JSON values at most, padded for the last.
    static constexpr std::size_t MaxSpills = 20;
    char room_[20 * 24 + PaddedText::Pad];
    std::size_t used_ = 0;
    std::vector<std::string> spills_;
};

// The fixed texts of record values, each escaped and followed by a constant: known by where they
// stand, as the values are the constants themselves.
class FixedBlocks {
public:
    // The texts of record value `value`, each followed by after.
    FixedBlocks(std::size_t value, std::string_view after)
    {
        for (const TextView fixed : FixedRecordTexts(value))
            Add(fixed.data(), fixed.size(), Escaped(fixed) + std::string(after));
    }
    // The polarity code, the sentiment advice and the band, each followed by its constant, as
    // one block per combination.
    FixedBlocks(std::span<const std::string_view, 3> after)
    {
        for (const TextView code : FixedRecordTexts(SentiPolarity))
            for (const TextView advice : FixedRecordTexts(SentiSuggest))
                for (const TextView band : FixedRecordTexts(SentiPolarityMore)) {
                    const std::size_t n = blocks_.size();
                    Add(nullptr, n,
                        Escaped(code) + std::string(after[0]) + Escaped(advice) + std::string(after[1]) +
                            Escaped(band) + std::string(after[2]));
                }
    }
    // The block of t; nothing when t is not one of the fixed texts.
    const PaddedText *Find(TextView t) const
    {
        for (const Block &b : blocks_)
            if (b.data == t.data() && b.size == t.size())
                return &b.bytes;
        return nullptr;
    }
    // The sentiment block of the three texts; nothing when one is not a fixed text.
    const PaddedText *Find(TextView code, TextView advice, TextView band) const
    {
        const std::size_t c = IndexOf(codes_, code);
        const std::size_t a = IndexOf(advices_, advice);
        const std::size_t b = IndexOf(bands_, band);
        if (c == SIZE_MAX || a == SIZE_MAX || b == SIZE_MAX)
            return nullptr;
        return &blocks_[(c * advices_.size() + a) * bands_.size() + b].bytes;
    }
    std::size_t Longest() const { return longest_; }

private:
    static std::size_t IndexOf(std::span<const TextView> texts, TextView t)
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i].data() == t.data() && texts[i].size() == t.size())
                return i;
        return SIZE_MAX;
    }
    static std::string Escaped(TextView t)
    {
        std::string bytes(EscapedRoom(t.size()), '\0');
        bytes.resize(std::size_t(EscapeJson(bytes.data(), t) - bytes.data()));
        return bytes;
    }
    void Add(const char16_t *data, std::size_t size, const std::string &bytes)
    {
        longest_ = std::max(longest_, bytes.size());
        blocks_.push_back({data, size, PaddedText(bytes)});
    }
    struct Block {
        const char16_t *data;
        std::size_t size;
        PaddedText bytes;
    };
    std::vector<Block> blocks_;
    std::size_t longest_ = 0;
    const std::span<const TextView> codes_ = FixedRecordTexts(SentiPolarity);
    const std::span<const TextView> advices_ = FixedRecordTexts(SentiSuggest);
    const std::span<const TextView> bands_ = FixedRecordTexts(SentiPolarityMore);
};

// The constant pieces of a line written from values, in the order they stand, each the longest
// run of constant text between two values: the keys, quotes and brackets, the record's mark-up,
// and the fixed texts of the record together with what follows each.
struct LineLayout {
    PaddedText head, afterTitle, afterFoundRaw, afterCount, betweenWords, afterWordScore, betweenChars, afterCharScore,
        afterSentiValue, betweenCells, afterCells, afterPower, afterLength, afterSentiment, afterOverall, afterFound,
        afterFieldCount, afterFieldWords, afterFieldWordScore, afterFieldChars, afterFieldCharScore, end;
    // The fixed texts in the record (r) and as fields of their own (f).
    FixedBlocks rPower, rWords, rChars, rSentiment, fPower, fWords, fChars, fSentiment;
    // Room for every constant piece of a line, the longest blocks included.
    std::size_t constantRoom = 0;

    LineLayout()
        : rPower(PowerSuggest, Markup(3)), rWords(WordcountSuggest, Markup(6)), rChars(CharcountSuggest, Markup(9)),
          rSentiment(std::array<std::string_view, 3>{Markup(10), Markup(11), Markup(12)}),
          fPower(PowerSuggest, Before(9)), fWords(WordcountSuggest, Before(12)), fChars(CharcountSuggest, Before(15)),
          fSentiment(std::array<std::string_view, 3>{Before(16), Before(17), Before(18)})
    {
        static_assert(TitleResultFields.size() == 20 && TitleResultFields[18].name == "senti_value");
        const auto piece = [this](std::string_view text) {
            constantRoom += text.size();
            return PaddedText(text);
        };
        head = piece(Before(0));
        afterTitle = piece(std::string(Before(1)) + std::string(Markup(0)));
        afterFoundRaw = piece(Markup(1));
        afterCount = piece(Markup(2));
        betweenWords = piece(Markup(4));
        afterWordScore = piece(Markup(5));
        betweenChars = piece(Markup(7));
        afterCharScore = piece(Markup(8));
        afterSentiValue = piece(std::string(Markup(13)) + "\",\"");
        betweenCells = PaddedText("\",\"");
        constantRoom += 7 * betweenCells.size();
        afterCells = piece("\"]" + std::string(Before(2)));
        afterPower = piece(Before(3));
        afterLength = piece(Before(4));
        afterSentiment = piece(Before(5));
        afterOverall = piece(Before(6));
        afterFound = piece(Before(7));
        afterFieldCount = piece(Before(8));
        afterFieldWords = piece(Before(10));
        afterFieldWordScore = piece(Before(11));
        afterFieldChars = piece(Before(13));
        afterFieldCharScore = piece(Before(14));
        end = piece(std::string_view(Prefixes().end.data(), Prefixes().end.size()));
        for (const FixedBlocks *b : {&rPower, &rWords, &rChars, &rSentiment, &fPower, &fWords, &fChars, &fSentiment})
            constantRoom += b->Longest();
    }
    static std::string_view Markup(std::size_t i) { return RecordMarkup()[i]; }
    static std::string_view Before(std::size_t f)
    {
        const PaddedText &t = Prefixes().before[f];
        return {t.data(), t.size()};
    }
};

const LineLayout &Layout()
{
    static const LineLayout layout;
    return layout;
}

// Lines up to this long are made on the stack and appended in one copy; longer ones are made in
// room made at the end of the output.
constexpr std::size_t StackLineBytes = 8192;

} // namespace

template <class Char> void AppendJsonNumberOf(std::string &out, std::basic_string_view<Char> text, ResultType type)
{
    const std::size_t at = out.size();
    out.resize(at + text.size() + 2);
    const std::size_t n = PlainNumber(out.data() + at, text, type);
    out.resize(at + n);
    if (n == 0)
        out += JsonNumberOf(text, type).dump();
}

void AppendJsonNumber(std::string &out, TextView text, ResultType type)
{
    AppendJsonNumberOf(out, text, type);
}

void AppendJsonNumber(std::string &out, std::string_view ascii, ResultType type)
{
    AppendJsonNumberOf(out, ascii, type);
}

void AppendJsonLine(std::string &out, TextView title, const TitleAnalysis &analysis, const TitleInsights *insights)
{
    RecordValues values;
    values.Read(analysis.record());
    AppendJsonLineOfRow(out, title, analysis, values, insights);
}

bool AppendJsonLineOfValues(std::string &out, TextView title, const TitleValues &values, const TitleInsights *insights)
{
    if (!values.RecordReadsBackPlainly())
        return false;
    const LineLayout &k = Layout();
    const PowerValues &power = values.power;
    const LengthValues &length = values.length;
    const SentimentValues &sentiment = values.sentiment;
    const PaddedText *const fixed[] = {k.rPower.Find(power.suggestion),
                                       k.rWords.Find(length.wordSuggestion),
                                       k.rChars.Find(length.charSuggestion),
                                       k.rSentiment.Find(sentiment.polarity, sentiment.suggestion, sentiment.band),
                                       k.fPower.Find(power.suggestion),
                                       k.fWords.Find(length.wordSuggestion),
                                       k.fChars.Find(length.charSuggestion),
                                       k.fSentiment.Find(sentiment.polarity, sentiment.suggestion, sentiment.band)};
    for (const PaddedText *block : fixed)
        if (block == nullptr)
            return false; // a text the scorers never write: the line of the composed row says it

    const TextView foundRaw = power.found;
    const TextView found = TrimView(foundRaw);
    Text bolded;
    TextView titleCell = title;
    if (!found.empty()) {
        bolded = TitleCell(title, found);
        titleCell = bolded;
    }

    // Every number's digits and JSON value, formatted once.
    NumberTexts n;
    using Piece = NumberTexts::Piece;
    const Piece count = n.Whole(std::size_t(power.count));
    const Piece words = n.Whole(length.words);
    const Piece wordScore = n.Whole(std::size_t(length.wordScore));
    const Piece chars = n.Whole(length.chars);
    const Piece charScore = n.Whole(std::size_t(length.charScore));
    const Piece sentiValue = n.Fixed(sentiment.value, 2);
    const Piece scores[] = {n.Fixed(power.score, 0), n.Fixed(length.score, 0), n.Fixed(sentiment.score, 0),
                            n.Fixed(values.overall, 2)};
    const Piece json[] = {
        n.Json(scores[0], TitleResultFields[2].type),  n.Json(scores[1], TitleResultFields[3].type),
        n.Json(scores[2], TitleResultFields[4].type),  n.Json(scores[3], TitleResultFields[5].type),
        n.Json(count, TitleResultFields[7].type),      n.Json(words, TitleResultFields[9].type),
        n.Json(wordScore, TitleResultFields[10].type), n.Json(chars, TitleResultFields[12].type),
        n.Json(charScore, TitleResultFields[13].type), n.Json(sentiValue, TitleResultFields[18].type)};

    // Room for the longest line these values can make.
    std::size_t room =
        k.constantRoom + PaddedText::Pad +
        EscapedRoom(title.size() + foundRaw.size() + titleCell.size() + 2 * found.size()) +
        2 * (count.text.size() + wordScore.text.size() + charScore.text.size() + sentiValue.text.size()) +
        3 * (words.text.size() + chars.text.size());
    for (const Piece &piece : scores)
        room += piece.text.size();
    for (const Piece &piece : json)
        room += piece.text.size();
    char stack[StackLineBytes];
    const std::size_t at = out.size();
    char *const start = room <= sizeof stack ? stack : (out.resize(at + room), out.data() + at);
    char *p = start;

    p = Put(p, k.head);
    p = EscapeJson(p, title);
    p = Put(p, k.afterTitle);
    p = EscapeJson(p, foundRaw);
    p = Put(p, k.afterFoundRaw);
    p = NumberTexts::Put(p, count);
    p = Put(p, k.afterCount);
    p = Put(p, *fixed[0]);
    p = NumberTexts::Put(p, words);
    p = Put(p, k.betweenWords);
    p = NumberTexts::Put(p, wordScore);
    p = Put(p, k.afterWordScore);
    p = Put(p, *fixed[1]);
    p = NumberTexts::Put(p, chars);
    p = Put(p, k.betweenChars);
    p = NumberTexts::Put(p, charScore);
    p = Put(p, k.afterCharScore);
    p = Put(p, *fixed[2]);
    p = Put(p, *fixed[3]);
    p = NumberTexts::Put(p, sentiValue);
    p = Put(p, k.afterSentiValue);
    p = EscapeJson(p, titleCell);
    p = Put(p, k.betweenCells);
    p = EscapeJson(p, found);
    p = Put(p, k.betweenCells);
    p = NumberTexts::Put(p, chars);
    p = Put(p, k.betweenCells);
    p = NumberTexts::Put(p, words);
    for (const Piece &score : scores) {
        p = Put(p, k.betweenCells);
        p = NumberTexts::Put(p, score);
    }
    p = Put(p, k.afterCells);
    p = NumberTexts::Put(p, json[0]);
    p = Put(p, k.afterPower);
    p = NumberTexts::Put(p, json[1]);
    p = Put(p, k.afterLength);
    p = NumberTexts::Put(p, json[2]);
    p = Put(p, k.afterSentiment);
    p = NumberTexts::Put(p, json[3]);
    p = Put(p, k.afterOverall);
    p = EscapeJson(p, found);
    p = Put(p, k.afterFound);
    p = NumberTexts::Put(p, json[4]);
    p = Put(p, k.afterFieldCount);
    p = Put(p, *fixed[4]);
    p = NumberTexts::Put(p, json[5]);
    p = Put(p, k.afterFieldWords);
    p = NumberTexts::Put(p, json[6]);
    p = Put(p, k.afterFieldWordScore);
    p = Put(p, *fixed[5]);
    p = NumberTexts::Put(p, json[7]);
    p = Put(p, k.afterFieldChars);
    p = NumberTexts::Put(p, json[8]);
    p = Put(p, k.afterFieldCharScore);
    p = Put(p, *fixed[6]);
    p = Put(p, *fixed[7]);
    p = NumberTexts::Put(p, json[9]);
    p = Put(p, k.end);
    if (start == stack)
        out.append(stack, std::size_t(p - stack));
    else
        out.resize(at + std::size_t(p - start));

    if (insights) {
        out.push_back(',');
        out += QuotedKeys().back();
        AppendInsightsJson(out, *insights);
    }
    out += "}\n";
    return true;
}

} // namespace quillora::cli
