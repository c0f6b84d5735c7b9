#include "titles/DataFileFormat.h"

#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/NumberFormat.h"
#include "common/QuilloraError.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace quillora {
namespace {

constexpr char16_t StoredCr = 9;
constexpr char16_t StoredLf = 8;
constexpr char16_t StoredNul = 1;
constexpr std::int64_t MaxCount = INT32_MAX; // grid dimensions are 32-bit
constexpr std::size_t MaxCountDigits = 10;

void AppendDecimal(Text &out, std::uint64_t v)
{
    char16_t buf[24];
    std::size_t n = 0;
    do {
        buf[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        out.push_back(buf[--n]);
}

void AppendCrLf(Text &out)
{
    out.append(u"\r\n");
}

// Lines end at CR, LF or CR LF; a break at the very end adds no empty line.
class LineCursor {
public:
    explicit LineCursor(TextView text) : text_(text) {}
    bool next(TextView &line)
    {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = pos_;
        while (end < text_.size() && text_[end] != u'\r' && text_[end] != u'\n')
            ++end;
        line = text_.substr(pos_, end - pos_);
        if (end < text_.size() && text_[end] == u'\r' && end + 1 < text_.size() && text_[end + 1] == u'\n')
            pos_ = end + 2;
        else
            pos_ = end + 1;
        return true;
    }

private:
    TextView text_;
    std::size_t pos_ = 0;
};

// A count or position: ASCII digits only, at most INT32_MAX.
std::optional<std::int32_t> ParseCount(TextView s)
{
    if (s.empty() || s.size() > MaxCountDigits)
        return std::nullopt;
    std::int64_t v = 0;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    if (v > MaxCount)
        return std::nullopt;
    return std::int32_t(v);
}

struct CellLine {
    std::int32_t row = 0;
    int col = -1; // column in the nine-column table
    TextView text;
};

class DataFileParser {
public:
    DataFileParser(int statedColumns, std::int32_t statedRows) : statedColumns_(statedColumns), statedRows_(statedRows)
    {
    }

    // The titles-table column of file column c, or -1 when the cell is not copied.
    int MapColumn(std::int32_t c) const
    {
        if (c < 0 || c >= statedColumns_)
            return -1;
        int mapped = c;
        if (statedColumns_ == EarlierLayoutColumnCount && c >= 3)
            mapped = c + 2; // the two count columns are inserted at 3 and 4
        return mapped < TitleColumnCount ? mapped : -1;
    }

    std::optional<CellLine> ReadCellLine(TextView line) const
    {
        const std::size_t c1 = line.find(u',');
        if (c1 == TextView::npos)
            return std::nullopt;
        const std::size_t c2 = line.find(u',', c1 + 1);
        if (c2 == TextView::npos)
            return std::nullopt;
        const auto col = ParseCount(line.substr(0, c1));
        const auto row = ParseCount(line.substr(c1 + 1, c2 - c1 - 1));
        if (!col || !row || *row >= statedRows_ || *row == 0)
            return std::nullopt; // row 0 holds the headings, which are not used
        const int mapped = MapColumn(*col);
        if (mapped < 0)
            return std::nullopt;
        return CellLine{*row, mapped, line.substr(c2 + 1)};
    }

    void ReadWidthLine(TextView line, ColumnWidths &widths) const
    {
        const std::size_t comma = line.find(u',');
        if (comma == TextView::npos || comma < 3)
            return;
        const auto col = ParseCount(line.substr(3, comma - 3));
        const auto width = ParseFixedNumber(TrimView(line.substr(comma + 1)));
        if (!col || !width)
            return;
        const int mapped = MapColumn(*col);
        if (mapped >= 0)
            widths[std::size_t(mapped)] = double(*width);
    }

private:
    int statedColumns_;
    std::int32_t statedRows_;
};

bool IsWidthLine(TextView line)
{
    return line.size() >= 2 && line[0] == u'c' && line[1] == u'w';
}

} // namespace

std::string CorruptDataFileMessage(const std::string &path)
{
    return "File contains no data or corrupt file " + path;
}

Text EncodeCellText(TextView text)
{
    if (text.find_first_of(u"\r\n") == TextView::npos)
        return Text(text);
    Text out(text);
    for (char16_t &c : out) {
        if (c == u'\r')
            c = StoredCr;
        else if (c == u'\n')
            c = StoredLf;
        else if (c == 0)
            c = StoredNul;
    }
    return out;
}

Text DecodeCellText(TextView stored)
{
    if (stored.find(StoredLf) == TextView::npos)
        return Text(stored);
    Text out(stored);
    for (char16_t &c : out) {
        if (c == StoredCr)
            c = u'\r';
        else if (c == StoredLf)
            c = u'\n';
        else if (c == StoredNul)
            c = 0;
    }
    return out;
}

void AppendDataFileHead(Text &out, std::size_t rowCount, const ColumnWidths &widths)
{
    AppendDecimal(out, TitleColumnCount);
    out.push_back(u',');
    AppendDecimal(out, rowCount);
    AppendCrLf(out);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        out.append(u"cw ");
        AppendDecimal(out, c);
        out.push_back(u',');
        out.append(FormatGeneralText(widths[c], 15));
        AppendCrLf(out);
    }
}

void AppendDataFileRow(Text &out, const TitleRow &row, std::size_t rowNumber)
{
    for (std::size_t c = 0; c < row.size(); ++c) {
        const Text &cell = row[c];
        if (cell.empty())
            continue;
        AppendDecimal(out, c);
        out.push_back(u',');
        AppendDecimal(out, rowNumber);
        out.push_back(u',');
        if (cell.find_first_of(u"\r\n") == Text::npos)
            out.append(cell);
        else
            out.append(EncodeCellText(cell));
        AppendCrLf(out);
    }
}

Text DataFileText(const TitleTable &table)
{
    Text out;
    AppendDataFileHead(out, table.rows.size() + 1, table.colWidths);
    AppendDataFileRow(out, table.heading, 0);
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        AppendDataFileRow(out, table.rows[r], r + 1);
    return out;
}

std::string DataFileBytes(const TitleTable &table)
{
    std::string bytes(ByteOrderMark(TextEncoding::Utf16LE));
    bytes += EncodeUtf16LE(DataFileText(table));
    return bytes;
}

void WriteDataFile(const std::filesystem::path &path, const TitleTable &table)
{
    WriteFileAtomic(path, DataFileBytes(table));
}

TitleTable ParseDataFile(TextView text, const std::string &pathText)
{
    LineCursor lines(text);
    TextView sizeLine;
    if (!lines.next(sizeLine))
        throw QuilloraError(CorruptDataFileMessage(pathText));
    const std::size_t comma = sizeLine.find(u',');
    if (comma == TextView::npos)
        throw QuilloraError(CorruptDataFileMessage(pathText));
    const auto columns = ParseCount(TrimView(sizeLine.substr(0, comma)));
    const auto rows = ParseCount(TrimView(sizeLine.substr(comma + 1)));
    if (!columns || !rows || *columns == 0 || *rows == 0)
        throw QuilloraError(CorruptDataFileMessage(pathText));
    const DataFileParser parser(*columns, *rows);

    TitleTable table;
    // First pass: the widths and the title cells, which decide the rows that are loaded. Memory
    // follows the lines present, never the stated counts.
    std::vector<CellLine> titles;
    TextView line;
    while (lines.next(line)) {
        if (IsWidthLine(line)) {
            parser.ReadWidthLine(line, table.colWidths);
            continue;
        }
        const auto cell = parser.ReadCellLine(line);
        if (!cell || cell->col != TitleColumn)
            continue;
        if (titles.size() >= MaxDataFileTitleCells)
            throw QuilloraError(CorruptDataFileMessage(pathText));
        titles.push_back(*cell);
    }
    // A later line for the same cell replaces an earlier one.
    std::stable_sort(titles.begin(), titles.end(), [](const CellLine &a, const CellLine &b) { return a.row < b.row; });
    std::vector<std::int32_t> rowNumbers;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i + 1 < titles.size() && titles[i + 1].row == titles[i].row)
            continue;
        if (TrimView(titles[i].text).empty())
            continue;
        rowNumbers.push_back(titles[i].row);
        TitleRow row;
        row[TitleColumn] = DecodeCellText(titles[i].text);
        table.rows.push_back(std::move(row));
    }
    titles.clear();
    titles.shrink_to_fit();
    if (table.rows.empty())
        return table;

    // Second pass: the other cells of the loaded rows.
    LineCursor again(text);
    again.next(line);
    while (again.next(line)) {
        if (IsWidthLine(line))
            continue;
        const auto cell = parser.ReadCellLine(line);
        if (!cell || cell->col == TitleColumn)
            continue;
        const auto it = std::lower_bound(rowNumbers.begin(), rowNumbers.end(), cell->row);
        if (it == rowNumbers.end() || *it != cell->row)
            continue;
        table.rows[std::size_t(it - rowNumbers.begin())][std::size_t(cell->col)] = DecodeCellText(cell->text);
    }
    return table;
}

TitleTable ParseDataFileBytes(std::string_view bytes, const std::string &pathText)
{
    const Text text = DecodeDetectingBom(bytes, TextEncoding::Windows1252).text;
    return ParseDataFile(text, pathText);
}

TitleTable ReadDataFile(const std::filesystem::path &path)
{
    Text text;
    {
        const std::string bytes = ReadFileBytes(path, MaxDataFileBytes);
        text = std::move(DecodeDetectingBom(bytes, TextEncoding::Windows1252).text);
    }
    return ParseDataFile(text, PathText(path));
}

} // namespace quillora
