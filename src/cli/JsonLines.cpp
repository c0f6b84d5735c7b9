#include "cli/JsonLines.h"

#include "cli/InsightsOutput.h"
#include "cli/OutputBuffer.h"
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
    static constexpr std::size_t Pad = 32;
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

// Texts written between the quotes of a JSON string as the library's dump writes them: UTF-8,
// the escapes \" \\ \b \f \n \r \t, \u00xx for the other codes below 32, and a surrogate without
// its partner as U+FFFD (as EncodeUtf8 writes it).
class JsonWriter : public RecordDigitsSink<JsonWriter> {
public:
    explicit JsonWriter(std::string &out) : buffer_(out) {}

    void Ascii(std::string_view a) { buffer_.Put(a); }
    void Ascii(char c) { buffer_.Put(c); }
    void Constant(const PaddedText &t)
    {
        char *p = buffer_.Room(t.size() + PaddedText::Pad);
        if (t.size() <= PaddedText::Pad)
            std::memcpy(p, t.data(), PaddedText::Pad);
        else
            std::memcpy(p, t.data(), t.size());
        buffer_.Advance(t.size());
    }
    void Escaped(TextView t)
    {
        // At most six bytes per code unit (\u00xx).
        char *const start = buffer_.Room(6 * t.size());
        char *p = start;
        // Printable ASCII without a quote or a backslash, the usual text, is narrowed eight units
        // at a time up to the first unit that needs more.
        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128i below = _mm_set1_epi16(0x20);
        const __m128i above = _mm_set1_epi16(0x7F);
        const __m128i quote = _mm_set1_epi16('"');
        const __m128i backslash = _mm_set1_epi16('\\');
        for (; i + 8 <= t.size(); i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t.data() + i));
            // Signed comparisons: a unit from 0x8000 on is negative, so below 0x20.
            const __m128i special =
                _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(v, below), _mm_cmpgt_epi16(v, above)),
                             _mm_or_si128(_mm_cmpeq_epi16(v, quote), _mm_cmpeq_epi16(v, backslash)));
            if (_mm_movemask_epi8(special) != 0)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(v, v));
            p += 8;
        }
#endif
        for (; i < t.size(); ++i) {
            const char16_t c = t[i];
            if (c < 0x80) {
                p = EscapedAscii(p, char(c));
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
        buffer_.Advance(std::size_t(p - start));
    }
    // A number field's value, as AppendJsonNumber writes it, for the digits this writer formats (to_chars, or the fixed
    // format of a finite value): a whole number of at most 18 digits stands as it is.
    void FormattedNumber(std::string_view digits, ResultType type)
    {
        const std::size_t sign = !digits.empty() && digits[0] == '-' ? 1 : 0;
        if (type == ResultType::Integer && digits.size() <= 18 + sign && digits.size() > sign && Digit(digits[sign]) &&
            !(sign == 1 && digits[1] == '0'))
            Ascii(digits);
        else
            JsonNumber(digits, type);
    }
    // A number field's value, as AppendJsonNumber writes it.
    template <class Char> void JsonNumber(std::basic_string_view<Char> t, ResultType type)
    {
        if (const std::size_t n = PlainNumber(buffer_.Room(t.size() + 2), t, type); n != 0)
            buffer_.Advance(n);
        else
            Ascii(JsonNumberOf(t, type).dump());
    }
    void Quoted(TextView t)
    {
        Ascii('"');
        Escaped(t);
        Ascii('"');
    }
    void Quoted(std::string_view ascii)
    {
        Ascii('"');
        Ascii(ascii);
        Ascii('"');
    }

    // The record's pieces (WriteRecordPieces); its mark-up needs no escapes.
    void Markup(std::size_t i)
    {
        static const std::array<PaddedText, RecordTags.size() + 1> markup = [] {
            std::array<PaddedText, RecordTags.size() + 1> m;
            for (std::size_t j = 0; j < m.size(); ++j)
                m[j] = PaddedText(RecordMarkup()[j]);
            return m;
        }();
        Constant(markup[i]);
    }
    void Text(std::size_t i, TextView t)
    {
        Value(i, t);
    }
    // Record value i, escaped once for all titles when it is one of its fixed texts.
    void Value(std::size_t i, TextView t)
    {
        if (const PaddedText *escaped = EscapedFixed(i, t))
            Constant(*escaped);
        else
            Escaped(t);
    }

private:
    // The fixed texts of record value i, escaped: known by where they stand, as the values are
    // the constants themselves.
    static const PaddedText *EscapedFixed(std::size_t i, TextView t)
    {
        struct Escape {
            const char16_t *data;
            std::size_t size;
            PaddedText bytes;
        };
        static const std::array<std::vector<Escape>, RecordTags.size()> escapes = [] {
            std::array<std::vector<Escape>, RecordTags.size()> all;
            for (std::size_t v = 0; v < all.size(); ++v)
                for (const TextView fixed : FixedRecordTexts(v)) {
                    std::string bytes;
                    {
                        JsonWriter w(bytes);
                        w.Escaped(fixed);
                    }
                    all[v].push_back({fixed.data(), fixed.size(), PaddedText(bytes)});
                }
            return all;
        }();
        for (const Escape &e : escapes[i])
            if (e.data == t.data() && e.size == t.size())
                return &e.bytes;
        return nullptr;
    }
    static char *EscapedAscii(char *p, char c)
    {
        static constexpr char Hex[] = "0123456789abcdef";
        switch (c) {
        case '"':
        case '\\':
            *p++ = '\\';
            *p++ = c;
            return p;
        case '\b':
            return Two(p, 'b');
        case '\f':
            return Two(p, 'f');
        case '\n':
            return Two(p, 'n');
        case '\r':
            return Two(p, 'r');
        case '\t':
            return Two(p, 't');
        default:
            break;
        }
        if (static_cast<unsigned char>(c) >= 0x20) {
            *p++ = c;
            return p;
        }
        std::memcpy(p, "\\u00", 4);
        p[4] = Hex[(c >> 4) & 0xF];
        p[5] = Hex[c & 0xF];
        return p + 6;
    }
    static char *Two(char *p, char letter)
    {
        p[0] = '\\';
        p[1] = letter;
        return p + 2;
    }

    OutputBuffer buffer_;
};

// A field's value: a text to escape (record value `record` when it is one), or the ASCII
// digits of a number.
struct FieldValue {
    TextView text;
    std::string_view ascii;
    bool isAscii = false;
    std::size_t record = RecordTags.size();
};

// Digits written into room of their own.
class Digits {
public:
    std::string_view Number(std::size_t n)
    {
        char *const start = end_;
        end_ = std::to_chars(end_, end_ + 24, n).ptr;
        return {start, std::size_t(end_ - start)};
    }
    std::string_view Fixed(Extended v, int decimals)
    {
        char *const start = end_;
        if (const std::size_t n = FormatShortFixed(v, decimals, end_); n != 0) {
            end_ += n;
            return {start, n};
        }
        spills_[spillCount_] = FormatFixed(v, decimals);
        return spills_[spillCount_++];
    }

private:
    char room_[12 * 24];
    char *end_ = room_;
    std::string spills_[6];
    std::size_t spillCount_ = 0;
};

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
    const PowerValues &power = values.power;
    const LengthValues &length = values.length;
    const SentimentValues &sentiment = values.sentiment;
    const TextView found = TrimView(power.found);
    Text bolded;
    TextView titleCell = title;
    if (!found.empty()) {
        bolded = TitleCell(title, found);
        titleCell = bolded;
    }

    Digits digits;
    const auto text = [](TextView t) { return FieldValue{t, {}, false}; };
    const auto ascii = [](std::string_view a) { return FieldValue{{}, a, true}; };
    // Cells 1 to 8 (cell 0, the record, is written piece by piece) and the record's values.
    const FieldValue cells[AnalysisCellCount] = {
        {},
        text(titleCell),
        text(found),
        ascii(digits.Number(length.chars)),
        ascii(digits.Number(length.words)),
        ascii(digits.Fixed(power.score, 0)),
        ascii(digits.Fixed(length.score, 0)),
        ascii(digits.Fixed(sentiment.score, 0)),
        ascii(digits.Fixed(values.overall, 2)),
    };
    const auto fixed = [](std::size_t i, TextView t) { return FieldValue{t, {}, false, i}; };
    const FieldValue record[RecordTags.size()] = {
        text(found),
        ascii(digits.Number(std::size_t(power.count))),
        fixed(PowerSuggest, power.suggestion),
        ascii(digits.Number(length.words)),
        ascii(digits.Number(std::size_t(length.wordScore))),
        fixed(WordcountSuggest, length.wordSuggestion),
        ascii(digits.Number(length.chars)),
        ascii(digits.Number(std::size_t(length.charScore))),
        fixed(CharcountSuggest, length.charSuggestion),
        fixed(SentiPolarity, sentiment.polarity),
        fixed(SentiSuggest, sentiment.suggestion),
        fixed(SentiPolarityMore, sentiment.band),
        ascii(digits.Fixed(sentiment.value, 2)),
    };

    static_assert(TitleResultFields.back().source == ResultSource::Insights);
    const FieldPrefixes &prefixes = Prefixes();
    {
        JsonWriter w(out);
        for (std::size_t f = 0; f + 1 < TitleResultFields.size(); ++f) {
            const ResultField &field = TitleResultFields[f];
            w.Constant(prefixes.before[f]);
            FieldValue value;
            switch (field.source) {
            case ResultSource::Title:
                value = text(title);
                break;
            case ResultSource::Cells: {
                // The record's numbers are the digits of its values, formatted once above.
                struct RecordSink {
                    JsonWriter &w;
                    const FieldValue *record;
                    std::size_t value = 0;
                    void Markup(std::size_t i)
                    {
                        w.Markup(i);
                        value = i;
                    }
                    void Text(std::size_t i, TextView t) { w.Value(i, t); }
                    void Number(std::size_t) { w.Ascii(record[value].ascii); }
                    void Fixed(Extended, int) { w.Ascii(record[value].ascii); }
                } sink{w, record};
                WriteRecordPieces(values, sink);
                for (std::size_t i = 1; i < AnalysisCellCount; ++i) {
                    w.Constant(prefixes.betweenCells);
                    if (cells[i].isAscii)
                        w.Ascii(cells[i].ascii);
                    else
                        w.Escaped(cells[i].text);
                }
                w.Constant(prefixes.afterCells);
                continue;
            }
            case ResultSource::Cell:
                value = cells[field.index];
                break;
            case ResultSource::Record:
                value = record[field.index];
                break;
            case ResultSource::Insights:
                continue;
            }
            if (field.type == ResultType::String) {
                // The quotes are in the prefixes.
                if (value.isAscii)
                    w.Ascii(value.ascii);
                else if (value.record < RecordTags.size())
                    w.Value(value.record, value.text);
                else
                    w.Escaped(value.text);
            } else if (value.isAscii) {
                w.FormattedNumber(value.ascii, field.type);
            } else {
                w.JsonNumber(value.text, field.type);
            }
        }
        w.Constant(prefixes.end);
    }
    if (insights) {
        out.push_back(',');
        out += QuotedKeys().back();
        AppendInsightsJson(out, *insights);
    }
    out += "}\n";
    return true;
}

} // namespace quillora::cli
