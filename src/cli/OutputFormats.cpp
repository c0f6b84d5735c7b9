/*
 * Turns titles into the bytes of the csv, txt, qrlx and jsonl outputs: OutputHead gives what
 * stands before the first title, and one AppendTitleOutput call per title appends its part. Csv
 * and txt share one path, which puts the optional input column and insights fields around the line
 * and guards formulas last. The overload taking TitleValues writes straight from the values where
 * it can, and otherwise composes the analysis for the row-based writers.
 */
#include "cli/OutputFormats.h"

#include "cli/DataFileRows.h"
#include "cli/InsightsOutput.h"
#include "cli/JsonLines.h"
#include "cli/Warnings.h"

#include "common/Codecs.h"
#include "common/QuilloraError.h"
#include "titles/CsvFormat.h"
#include "titles/DataFileFormat.h"
#include "titles/RecordValues.h"
#include "titles/TitleResultFields.h"

#include <array>

namespace quillora::cli {
namespace {

const CsvColumns &StandardCsvColumns()
{
    // Found on the first call and kept; C++ lets one thread initialise a local static while others
    // wait.
    static const CsvColumns columns = FindCsvColumns(TitleHeadings());
    return columns;
}

// Takes the CR LF off the line at the end of out, lets add append to it, and puts it back.
template <class Add> void ExtendLastLine(std::string &out, Add add)
{
    // Without a CR LF at the end nothing is cut, yet one is still added after the new text.
    if (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0)
        out.resize(out.size() - 2);
    add(out);
    out += "\r\n";
}

void AppendQuotedField(std::string &out, TextView value)
{
    out.push_back('"');
    // Quotes can be sought byte by byte because in UTF-8 their byte never occurs inside a longer
    // sequence; a"b becomes "a""b".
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
    // Text already in out stays as it is: the guard starts at this title's first byte, which lies
    // outside quotes as its scan assumes.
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

std::optional<OutputFormat> ParseOutputFormat(std::string_view name)
{
    if (name == TextFormatName)
        return OutputFormat::Txt;
    // The position in OutputFormatNames is taken as the enum value, so the two must keep the same
    // order.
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
        // The headings take row 0, hence titleCount + 1 here and index + 1 for titles: three
        // titles give four rows, 0 to 3.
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
        // Every cell's length is checked before anything is appended, so a title that is refused
        // leaves out as it was.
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
    case OutputFormat::Jsonl:
        AppendJsonLine(out, title, analysis, insights);
        break;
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
        // The fallback needs false to mean that nothing was appended, or the row would stand
        // twice; extras are left out because this format does not use them.
        if (!AppendDataFileRowOfValues(out, title, values, index + 1))
            AppendTitleOutput(out, format, index, title, ComposeTitleAnalysis(title, values), insights);
        break;
    case OutputFormat::Jsonl:
        if (!AppendJsonLineOfValues(out, title, values, insights))
            AppendJsonLine(out, title, ComposeTitleAnalysis(title, values), insights);
        break;
    }
}

void GuardSpreadsheetFormulas(std::string &out, std::size_t from)
{
    // Every field stands between double quotes, a quote inside doubled; a field's value begins
    // after a quote that opens it.
    std::string guarded;
    // The 16 spare bytes are room for a few apostrophes; more of them only cost a reallocation.
    guarded.reserve(out.size() - from + 16);
    bool quoted = false;
    for (std::size_t i = from; i < out.size(); ++i) {
        const char c = out[i];
        guarded.push_back(c);
        if (c != '"')
            continue;
        if (!quoted) {
            quoted = true;
            // The apostrophe goes inside the opening quote: "=1+2" becomes "'=1+2".
            if (i + 1 < out.size() && StartsFormula(out[i + 1]))
                guarded.push_back('\'');
        } else if (i + 1 < out.size() && out[i + 1] == '"') {
            // The pair is copied whole and quoted stays true, so in "a""=b" the = is not taken for
            // the start of a field.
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
