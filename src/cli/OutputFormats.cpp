#include "cli/OutputFormats.h"

#include "cli/InsightsOutput.h"

#include "common/Codecs.h"
#include "common/QuilloraError.h"
#include "titles/CsvFormat.h"
#include "titles/DataFileFormat.h"
#include "titles/RecordValues.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>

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

// A JSON line written piece by piece, as dump(-1) writes an object of these members: no blanks
// between the pieces, and every value written by the library's own dump.
class JsonLine {
public:
    explicit JsonLine(std::string &out) : out_(out) { out_.push_back('{'); }

    void Key(std::string_view key)
    {
        if (!first_)
            out_.push_back(',');
        first_ = false;
        String(key);
        out_.push_back(':');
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

void AppendJsonLine(std::string &out, TextView title, const TitleAnalysis &a, const RecordValues &values,
                    const TitleInsights *insights)
{
    JsonLine j(out);
    j.Key("title");
    j.String(title);
    j.Key("cells");
    out.push_back('[');
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        if (i != 0)
            out.push_back(',');
        j.String(TextView(a.cells[i]));
    }
    out.push_back(']');
    const std::pair<std::string_view, Extended> scores[] = {{"power_score", a.powerScore},
                                                            {"length_score", a.lengthScore},
                                                            {"sentiment_score", a.sentimentScore},
                                                            {"overall_score", a.overallScore}};
    for (const auto &[key, score] : scores) {
        j.Key(key);
        j.Value(double(score));
    }
    static const std::array<std::string, RecordTags.size()> names = [] {
        std::array<std::string, RecordTags.size()> ascii;
        for (std::size_t i = 0; i < RecordTags.size(); ++i)
            ascii[i] = TextToAscii(RecordTags[i]);
        return ascii;
    }();
    for (std::size_t i = 0; i < RecordTags.size(); ++i) {
        j.Key(names[i]);
        j.String(values[i]);
    }
    if (insights) {
        j.Key("insights");
        j.Value(InsightsJson(*insights));
    }
    j.End();
}

} // namespace

std::optional<OutputFormat> ParseOutputFormat(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(OutputFormatNames); ++i)
        if (OutputFormatNames[i] == name)
            return OutputFormat(i);
    return std::nullopt;
}

std::string OutputHead(OutputFormat format, std::size_t titleCount, bool insights)
{
    std::string out;
    switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Txt:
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
                       const TitleAnalysis &analysis, const TitleInsights *insights)
{
    switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Txt:
        AppendCsvLine(out, analysis.cells, StandardCsvColumns());
        if (insights)
            ExtendLastLine(out, [insights](std::string &line) { AppendInsightsFields(line, *insights); });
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
            std::fputs(("quillora-cli: warning: " + NotStoredExactlyWarning(index + 1) + "\n").c_str(), stderr);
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
                       const TitleValues &values, const TitleInsights *insights)
{
    switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Txt:
        AppendCsvLine(out, title, values);
        if (insights)
            ExtendLastLine(out, [insights](std::string &line) { AppendInsightsFields(line, *insights); });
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

} // namespace quillora::cli
