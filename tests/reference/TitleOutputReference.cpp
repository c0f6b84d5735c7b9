/*
 * Builds the expected output of one analysed title from its nine cells, in two independent forms.
 * The csv path reads tag values out of the record in cell 0, takes other fields straight from
 * cells, and quotes each through one helper that also converts to UTF-8. The data-file path
 * numbers the raw cells and writes them as UTF-16 bytes. Neither keeps state between calls, so a
 * row's result depends on its arguments alone.
 */
#include "reference/TitleOutputReference.h"

#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "common/Codecs.h"

namespace quillora::reference {
namespace {

// An empty value still adds a pair of quotes, so the line is empty just before the first field and
// the comma test holds. The value say "hi" becomes "say ""hi""".
void AppendField(std::string &line, TextView value)
{
    if (!line.empty())
        line += ',';
    line += '"';
    for (const char c : EncodeUtf8(value)) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

void AppendUtf16LE(std::string &bytes, TextView text)
{
    // Low byte first, whatever the machine's own byte order: U+20AC gives AC 20. A surrogate pair
    // is simply two units in turn.
    for (const char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
}

} // namespace

std::string CsvLineReference(const AnalysisCells &cells)
{
    // Fields follow the csv column order, not the cell order, so moving a call moves a column.
    const Text &record = cells[0];
    const auto tag = [&record](TextView name) { return ParseITags(record, name); };
    std::string line;
    AppendField(line, StripHTML(cells[1]));
    AppendField(line, tag(tags::powerwords_found));
    AppendField(line, tag(tags::powerwords_count));
    AppendField(line, cells[5]);
    AppendField(line, tag(tags::power_suggest));
    AppendField(line, tag(tags::word_count));
    AppendField(line, tag(tags::word_score));
    AppendField(line, tag(tags::wordcount_suggest));
    AppendField(line, tag(tags::char_count));
    AppendField(line, tag(tags::char_score));
    AppendField(line, tag(tags::charcount_suggest));
    AppendField(line, cells[6]);
    AppendField(line, tag(tags::senti_polarity_more));
    AppendField(line, tag(tags::senti_value));
    AppendField(line, cells[7]);
    AppendField(line, cells[8]);
    return line + "\r\n";
}

std::string DataFileRowReference(const AnalysisCells &cells, std::size_t rowNumber)
{
    std::string bytes;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        Text text = cells[c];
        // An empty cell writes no line, but c still advances, so later cells keep their own column
        // numbers.
        if (text.empty())
            continue;
        // Done before the closing CR LF is added, so that pair stays the sole line break: a CR LF
        // b is stored as a, TAB, code 8, b. A text without a line break is left as it is, code 0
        // included.
        if (text.find(u'\r') != Text::npos || text.find(u'\n') != Text::npos)
            for (char16_t &ch : text)
                ch = ch == u'\r' ? u'\t' : ch == u'\n' ? u'\b' : ch == 0 ? u'\x01' : ch;
        std::string prefix = std::to_string(c);
        prefix += ',';
        prefix += std::to_string(rowNumber);
        prefix += ',';
        Text line;
        for (const char d : prefix)
            line.push_back(char16_t(d));
        line.append(text);
        line.append(u"\r\n");
        // Column 1 of row 12 holding Hi gives 1,12,Hi and CR LF: nine units, 18 bytes.
        AppendUtf16LE(bytes, line);
    }
    return bytes;
}

} // namespace quillora::reference
