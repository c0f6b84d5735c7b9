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

void AppendJsonLine(std::string &out, TextView title, const TitleAnalysis &a, const RecordValues &values,
                    const TitleInsights *insights)
{
    nlohmann::ordered_json j;
    j["title"] = EncodeUtf8(title);
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const Text &cell : a.cells)
        cells.push_back(EncodeUtf8(cell));
    j["cells"] = std::move(cells);
    j["power_score"] = double(a.powerScore);
    j["length_score"] = double(a.lengthScore);
    j["sentiment_score"] = double(a.sentimentScore);
    j["overall_score"] = double(a.overallScore);
    for (std::size_t i = 0; i < RecordTags.size(); ++i)
        j[TextToAscii(RecordTags[i])] = EncodeUtf8(values[i]);
    if (insights)
        j["insights"] = InsightsJson(*insights);
    out += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    out.push_back('\n');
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
