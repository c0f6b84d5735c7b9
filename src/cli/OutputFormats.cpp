#include "cli/OutputFormats.h"

#include "analysis/TitleRecord.h"
#include "common/Codecs.h"
#include "titles/CsvFormat.h"
#include "titles/DataFileFormat.h"

#include <nlohmann/json.hpp>

#include <array>

namespace quillora::cli {
namespace {

constexpr std::array<TextView, 13> RecordTags{
    tags::powerwords_found,  tags::powerwords_count, tags::power_suggest,  tags::word_count,
    tags::word_score,        tags::wordcount_suggest, tags::char_count,    tags::char_score,
    tags::charcount_suggest, tags::senti_polarity,    tags::senti_suggest, tags::senti_polarity_more,
    tags::senti_value};

const CsvColumns &StandardCsvColumns()
{
    static const CsvColumns columns = FindCsvColumns(TitleHeadings());
    return columns;
}

void AppendJsonLine(std::string &out, TextView title, const TitleAnalysis &a)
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
    for (TextView tag : RecordTags)
        j[TextToAscii(tag)] = EncodeUtf8(ParseITags(a.record, tag));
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

std::string OutputHead(OutputFormat format, std::size_t titleCount)
{
    std::string out;
    switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Txt:
        AppendCsvHeadingLine(out);
        break;
    case OutputFormat::Qrlx: {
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
                       const TitleAnalysis &analysis)
{
    switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Txt:
        AppendCsvLine(out, analysis.cells, StandardCsvColumns());
        break;
    case OutputFormat::Qrlx: {
        Text lines;
        AppendDataFileRow(lines, analysis.cells, index + 1);
        out += EncodeUtf16LE(lines);
        break;
    }
    case OutputFormat::Jsonl:
        AppendJsonLine(out, title, analysis);
        break;
    }
}

} // namespace quillora::cli
