#include "cli/OutputFormats.h"

#include "cli/InsightsOutput.h"
#include "cli/Warnings.h"

#include "common/Codecs.h"
#include "common/QuilloraError.h"
#include "titles/CsvFormat.h"
#include "titles/DataFileFormat.h"
#include "titles/RecordValues.h"
#include "titles/TitleResultFields.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>

namespace quillora::cli {
namespace {

const CsvColumns &StandardCsvColumns()
{
    static const CsvColumns columns = FindCsvColumns(TitleHeadings());
    return columns;
}

// Takes the CR LF off the line at the end of out, lets add append to it, and puts it back.
template <class Add> void ExtendLastLine(std::string &out, Add add)
{
    if (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0)
        out.resize(out.size() - 2);
    add(out);
    out += "\r\n";
}

bool Digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

void AppendAscii(std::string &out, TextView ascii)
{
    for (const char16_t c : ascii)
        out.push_back(static_cast<char>(c));
}

// Writes the number of a text in the forms the cells and the record hold, where its digits are
// what the library writes: a whole number without leading zeros (at most 18 digits), or a decimal
// of at most three digits before the point and two after it, whose double the library writes as
// these digits without trailing zeros after the point, one kept (the tests hold every such text to
// the library's own writing). False, writing nothing, for any
// other text.
bool AppendPlainNumber(std::string &out, TextView t, ResultType type)
{
    std::size_t i = t.size() != 0 && t[0] == u'-' ? 1 : 0;
    const std::size_t intStart = i;
    while (i < t.size() && Digit(t[i]))
        ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && t[intStart] == u'0'))
        return false;
    if (type == ResultType::Integer) {
        // "-0" reads as 0.
        if (i != t.size() || intDigits > 18 || (intStart == 1 && t[1] == u'0'))
            return false;
        AppendAscii(out, t);
        return true;
    }
    if (intDigits > 3)
        return false;
    std::size_t fractionEnd = i;
    if (i < t.size()) {
        if (t[i] != u'.')
            return false;
        fractionEnd = i + 1;
        while (fractionEnd < t.size() && Digit(t[fractionEnd]))
            ++fractionEnd;
        const std::size_t decimals = fractionEnd - i - 1;
        if (fractionEnd != t.size() || decimals == 0 || decimals > 2)
            return false;
        while (fractionEnd > i + 1 && t[fractionEnd - 1] == u'0')
            --fractionEnd;
    }
    AppendAscii(out, t.substr(0, i));
    out.push_back('.');
    if (fractionEnd > i + 1)
        AppendAscii(out, t.substr(i + 1, fractionEnd - i - 1));
    else
        out.push_back('0');
    return true;
}

// The number through the library: the whole number or the double the text reads as.
nlohmann::ordered_json JsonNumberOf(TextView text, ResultType type)
{
    std::string ascii;
    for (const char16_t c : text) {
        if (c >= 0x80)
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

void AppendJsonLine(std::string &out, TextView title, const TitleAnalysis &a, const RecordValues &values,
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
                j.Value(InsightsJson(*insights));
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

void AppendQuotedField(std::string &out, TextView value)
{
    out.push_back('"');
    for (const char c : EncodeUtf8(value)) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

// The csv or txt output of one title, which line appends in the desktop program's layout, with
// the extras and the insights around it.
template <class Line>
void AppendCsvOutput(std::string &out, TextView title, const TitleInsights *insights, const CsvExtras &extras,
                     Line line)
{
    const std::size_t at = out.size();
    if (extras.inputColumn) {
        AppendQuotedField(out, title);
        out.push_back(',');
    }
    line(out);
    if (insights)
        ExtendLastLine(out, [insights](std::string &l) { AppendInsightsFields(l, *insights); });
    if (extras.spreadsheetSafe)
        GuardSpreadsheetFormulas(out, at);
}

bool StartsFormula(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

} // namespace

void AppendJsonNumber(std::string &out, TextView text, ResultType type)
{
    if (!AppendPlainNumber(out, text, type))
        out += JsonNumberOf(text, type).dump();
}

std::optional<OutputFormat> ParseOutputFormat(std::string_view name)
{
    if (name == TextFormatName)
        return OutputFormat::Txt;
    for (std::size_t i = 0; i < std::size(OutputFormatNames); ++i)
        if (OutputFormatNames[i] == name)
            return OutputFormat(i);
    return std::nullopt;
}

std::string OutputHead(OutputFormat format, std::size_t titleCount, bool insights, const CsvExtras &extras)
{
    std::string out;
    switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Txt:
        if (extras.inputColumn)
            out += "\"Input\",";
        AppendCsvHeadingLine(out);
        if (insights)
            ExtendLastLine(out, AppendInsightsHeadings);
        break;
    case OutputFormat::Qrlx: {
        // The desktop program reads no data file beyond this; none is written.
        if (titleCount > MaxDataFileRows)
            throw QuilloraError(DataFileTooManyTitlesMessage(titleCount));
        Text head;
        AppendDataFileHead(head, titleCount + 1, DefaultColumnWidths);
        AppendDataFileRow(head, TitleHeadings(), 0);
        out = std::string(ByteOrderMark(TextEncoding::Utf16LE)) + EncodeUtf16LE(head);
        break;
    }
    case OutputFormat::Jsonl:
        break;
    }
    return out;
}

void AppendTitleOutput(std::string &out, OutputFormat format, std::size_t index, TextView title,
                       const TitleAnalysis &analysis, const TitleInsights *insights, const CsvExtras &extras)
{
    switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Txt:
        AppendCsvOutput(out, title, insights, extras,
                        [&analysis](std::string &o) { AppendCsvLine(o, analysis.cells, StandardCsvColumns()); });
        break;
    case OutputFormat::Qrlx: {
        bool exact = true;
        for (const Text &cell : analysis.cells) {
            if (cell.size() > MaxDataFileCellChars)
                throw QuilloraError(DataFileCellTooLongMessage(index + 1));
            exact = exact && IsStoredExactly(cell);
        }
        // The file is written all the same; the title that will load back changed is named.
        if (!exact)
            Warn(NotStoredExactlyWarning(index + 1));
        Text lines;
        AppendDataFileRow(lines, analysis.cells, index + 1);
        out += EncodeUtf16LE(lines);
        break;
    }
    case OutputFormat::Jsonl: {
        RecordValues values;
        values.Read(analysis.record());
        AppendJsonLine(out, title, analysis, values, insights);
        break;
    }
    }
}

void AppendTitleOutput(std::string &out, OutputFormat format, std::size_t index, TextView title,
                       const TitleValues &values, const TitleInsights *insights, const CsvExtras &extras)
{
    switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Txt:
        AppendCsvOutput(out, title, insights, extras,
                        [&title, &values](std::string &o) { AppendCsvLine(o, title, values); });
        break;
    case OutputFormat::Qrlx:
        AppendTitleOutput(out, format, index, title, ComposeTitleAnalysis(title, values), insights);
        break;
    case OutputFormat::Jsonl: {
        RecordValues record;
        record.Read(values);
        AppendJsonLine(out, title, ComposeTitleAnalysis(title, values), record, insights);
        break;
    }
    }
}

void GuardSpreadsheetFormulas(std::string &out, std::size_t from)
{
    // Every field stands between double quotes, a quote inside doubled; a field's value begins
    // after a quote that opens it.
    std::string guarded;
    guarded.reserve(out.size() - from + 16);
    bool quoted = false;
    for (std::size_t i = from; i < out.size(); ++i) {
        const char c = out[i];
        guarded.push_back(c);
        if (c != '"')
            continue;
        if (!quoted) {
            quoted = true;
            if (i + 1 < out.size() && StartsFormula(out[i + 1]))
                guarded.push_back('\'');
        } else if (i + 1 < out.size() && out[i + 1] == '"') {
            guarded.push_back('"');
            ++i;
        } else {
            quoted = false;
        }
    }
    out.resize(from);
    out += guarded;
}

} // namespace quillora::cli
