#include "titles/CsvFormat.h"

#include "analysis/TextCleaning.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "titles/RecordValues.h"

#include <array>

namespace quillora {
namespace {

constexpr std::array<std::string_view, 16> CsvHeadings{"Title",
                                                       "Power Words Found",
                                                       "Power Words Count",
                                                       "Power Score",
                                                       "Power Words Notes",
                                                       "Word Count",
                                                       "Word Count Score",
                                                       "Word Count Notes",
                                                       "Character Count",
                                                       "Character Count Score",
                                                       "Character Count Notes",
                                                       "Length Score",
                                                       "Sentiment Polarity",
                                                       "Sentimental Value",
                                                       "Sentimental Score",
                                                       "Overall Score"};

void AppendQuotedBytes(std::string &out, std::string_view utf8)
{
    for (char c : utf8) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
}

void AppendQuoted(std::string &out, std::string_view utf8, bool first)
{
    if (!first)
        out.push_back(',');
    out.push_back('"');
    AppendQuotedBytes(out, utf8);
    out.push_back('"');
}

// The field value as UTF-8 between double quotes. Plain ASCII, the usual case, is measured in one
// pass and written in a second into room made once.
void AppendField(std::string &out, TextView value, bool first = false)
{
    char16_t seen = 0;
    std::size_t quotes = 0;
    for (char16_t c : value) {
        seen |= c;
        quotes += c == u'"';
    }
    if (seen >= 0x80) {
        if (!first)
            out.push_back(',');
        out.push_back('"');
        AppendQuotedBytes(out, EncodeUtf8(value));
        out.push_back('"');
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + value.size() + quotes + (first ? 2 : 3));
    char *p = out.data() + at;
    if (!first)
        *p++ = ',';
    *p++ = '"';
    if (quotes == 0) {
        for (std::size_t i = 0; i < value.size(); ++i)
            p[i] = char(value[i]);
        p += value.size();
    } else {
        for (char16_t c : value) {
            if (c == u'"')
                *p++ = '"';
            *p++ = char(c);
        }
    }
    *p = '"';
}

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
    RecordValues v;
    v.Read(row[RecordColumn]);
    // Only a title with a "<" can hold mark-up; any other is written as it stands.
    const TextView title = CellAt(row, columns.title);
    if (title.find(u'<') == TextView::npos)
        AppendField(out, title, true);
    else
        AppendField(out, StripHTML(title), true);
    AppendField(out, v[PowerwordsFound]);
    AppendField(out, v[PowerwordsCount]);
    AppendField(out, CellAt(row, columns.powerScore));
    AppendField(out, v[PowerSuggest]);
    AppendField(out, v[WordCount]);
    AppendField(out, v[WordScore]);
    AppendField(out, v[WordcountSuggest]);
    AppendField(out, v[CharCount]);
    AppendField(out, v[CharScore]);
    AppendField(out, v[CharcountSuggest]);
    AppendField(out, CellAt(row, columns.lengthScore));
    AppendField(out, v[SentiPolarityMore]);
    AppendField(out, v[SentiValue]);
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
