#include "titles/CsvFormat.h"

#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "common/Codecs.h"
#include "common/FileIO.h"

#include <array>

namespace quillora {
namespace {

constexpr std::array<std::string_view, 16> CsvHeadings{
    "Title",           "Power Words Found",     "Power Words Count",     "Power Score",
    "Power Words Notes", "Word Count",          "Word Count Score",      "Word Count Notes",
    "Character Count", "Character Count Score", "Character Count Notes", "Length Score",
    "Sentiment Polarity", "Sentimental Value",  "Sentimental Score",     "Overall Score"};

void AppendQuoted(std::string &out, std::string_view utf8, bool first)
{
    if (!first)
        out.push_back(',');
    out.push_back('"');
    for (char c : utf8) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendField(std::string &out, TextView value, bool first = false) { AppendQuoted(out, EncodeUtf8(value), first); }

void AppendTag(std::string &out, TextView record, TextView tag) { AppendField(out, ParseITags(record, tag)); }

} // namespace

CsvColumns FindCsvColumns(std::span<const Text> headings)
{
    CsvColumns c;
    c.title = GetColIndex(headings, heading::Title);
    c.powerScore = GetColIndex(headings, heading::PowerScore);
    c.lengthScore = GetColIndex(headings, heading::LengthScore);
    c.sentiScore = GetColIndex(headings, heading::SentiScore);
    c.overallScore = GetColIndex(headings, heading::OverallScore);
    return c;
}

void AppendCsvHeadingLine(std::string &out)
{
    bool first = true;
    for (std::string_view h : CsvHeadings) {
        AppendQuoted(out, h, first);
        first = false;
    }
    out += "\r\n";
}

void AppendCsvLine(std::string &out, const TitleRow &row, const CsvColumns &columns)
{
    const TextView record = row[RecordColumn];
    AppendField(out, StripHTML(CellAt(row, columns.title)), true);
    AppendTag(out, record, tags::powerwords_found);
    AppendTag(out, record, tags::powerwords_count);
    AppendField(out, CellAt(row, columns.powerScore));
    AppendTag(out, record, tags::power_suggest);
    AppendTag(out, record, tags::word_count);
    AppendTag(out, record, tags::word_score);
    AppendTag(out, record, tags::wordcount_suggest);
    AppendTag(out, record, tags::char_count);
    AppendTag(out, record, tags::char_score);
    AppendTag(out, record, tags::charcount_suggest);
    AppendField(out, CellAt(row, columns.lengthScore));
    AppendTag(out, record, tags::senti_polarity_more);
    AppendTag(out, record, tags::senti_value);
    AppendField(out, CellAt(row, columns.sentiScore));
    AppendField(out, CellAt(row, columns.overallScore));
    out += "\r\n";
}

std::string CsvFileBytes(const TitleTable &table)
{
    std::string out;
    AppendCsvHeadingLine(out);
    const CsvColumns columns = FindCsvColumns(table.heading);
    for (const TitleRow &row : table.rows)
        AppendCsvLine(out, row, columns);
    return out;
}

void WriteCsvFile(const std::filesystem::path &path, const TitleTable &table)
{
    WriteFileAtomic(path, CsvFileBytes(table));
}

} // namespace quillora
