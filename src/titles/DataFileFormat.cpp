/*
 * Turns the titles table into lines of text with column and row numbers, and rebuilds a table from
 * such lines. Writing runs from the head through the rows into one text, which is then encoded
 * behind a byte-order mark. Reading is a chain: the decoder turns byte pieces into text, the
 * loader cuts the text into lines, the parser reads each line after the size line, and finished
 * rows go into a row store. Pieces may end anywhere, so decoder and loader both carry leftovers to
 * the next call. The decoder must be finished before the loader, because its last bytes may still
 * add text.
 */
#include "titles/DataFileFormat.h"

#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/NumberFormat.h"
#include "common/QuilloraError.h"
#include "titles/TitleRowStore.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace quillora {
namespace {

constexpr char16_t StoredCr = 9;
constexpr char16_t StoredLf = 8;
constexpr char16_t StoredNul = 1;
constexpr std::int64_t MaxCount = INT32_MAX; // grid dimensions are 32-bit
// INT32_MAX, 2147483647, has ten digits. Refusing longer input before the loop keeps the 64-bit
// sum from overflowing; leading zeros count towards the ten.
constexpr std::size_t MaxCountDigits = 10;

// Collects the digits from the last to the first and then appends them in reverse: 120 is gathered
// as 0, 2, 1. The do loop runs at least once, so zero gives "0", and the 24 places are enough for
// the 20 digits of the largest 64-bit value.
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

// One accepted cell line. The text is a view into the line it was read from, so it must be used
// before that line's buffer changes.
struct CellLine {
    std::int32_t row = 0;
    int col = -1; // column in the nine-column table
    TextView text;
};

// Reads width and cell lines against the counts of the size line. It keeps no state between lines,
// so their order does not matter here.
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
        // In the seven-column layout file column 2 stays 2, 3 becomes 5 and 6 becomes 8, which
        // leaves 3 and 4 empty. In a file stating more than nine columns, those from 9 on are
        // dropped.
        int mapped = c;
        if (statedColumns_ == EarlierLayoutColumnCount && c >= 3)
            mapped = c + 2; // the two count columns are inserted at 3 and 4
        return mapped < TitleColumnCount ? mapped : -1;
    }

    // Splits at the first two commas only, so the text may hold commas itself: "0,5,Red, blue" is
    // column 0, row 5, text "Red, blue". The column comes before the row. A line ending at its
    // second comma is valid and gives an empty text.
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
        // The stated row count includes the heading row, so a count of 3 admits rows 1 and 2.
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
        // The column number starts at index 3, behind "cw ". A comma before that would make the
        // length below wrap around, since it is unsigned.
        if (comma == TextView::npos || comma < 3)
            return;
        const auto col = ParseCount(line.substr(3, comma - 3));
        const auto width = ParseFixedNumber(TrimView(line.substr(comma + 1)));
        if (!col || !width)
            return;
        // Widths go through the same column mapping as cells, so in a seven-column file "cw 3,80"
        // sets the width of column 5.
        const int mapped = MapColumn(*col);
        if (mapped >= 0)
            widths[std::size_t(mapped)] = double(*width);
    }

private:
    int statedColumns_;
    std::int32_t statedRows_;
};

// A readable cell line starts with a digit, so this prefix cannot take one away from the cell
// reader.
bool IsWidthLine(TextView line)
{
    return line.size() >= 2 && line[0] == u'c' && line[1] == u'w';
}

} // namespace

std::string DataFileTooManyTitlesMessage(std::size_t count)
{
    // The limit is spelled out in the message, so the build fails if the constant changes without
    // the text.
    static_assert(MaxDataFileRows == 1'000'000, "the message names the limit");
    return "A data file holds at most 1,000,000 titles; this one would hold " + std::to_string(count) + ".";
}

std::string DataFileCellTooLongMessage(std::size_t titleNumber)
{
    static_assert(MaxDataFileCellChars == 16'777'184, "the message names the limit");
    return "A data file holds no cell of more than 16,777,184 characters; title " + std::to_string(titleNumber) +
           " would need one.";
}

std::string CorruptDataFileMessage(const std::string &path)
{
    return "File contains no data or corrupt file " + path;
}

// The three codes are swapped only when a CR or LF is present. A TAB, code 1 or code 0 in a
// single-line text is written as it is, and the reader leaves it alone because no code 8 marks the
// text as encoded.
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

// Code 8 is the sign that a text was encoded. Without it a TAB is an ordinary TAB and must stay
// one; with it, "a", 8, "b" becomes two lines.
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
    // Width lines are numbered by table column, matching the nine columns stated above, so the
    // reader applies no shift to them.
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
        // Nothing is lost by leaving the line out: the reader starts each row with empty cells.
        if (cell.empty())
            continue;
        AppendDecimal(out, c);
        out.push_back(u',');
        AppendDecimal(out, rowNumber);
        out.push_back(u',');
        // Testing here lets the common single-line cell be appended directly, without the
        // temporary copy that encoding returns.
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
    // The heading takes row number 0, so a table of two titles states 3 rows and numbers them 0 to
    // 2. Stating only the titles would make the reader drop the last one.
    AppendDataFileHead(out, table.rows.size() + 1, table.colWidths);
    AppendDataFileRow(out, table.heading, 0);
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        AppendDataFileRow(out, table.rows[r], r + 1);
    return out;
}

std::string DataFileBytes(const TitleTable &table)
{
    // The mark must come first: without it the decoder would read these bytes as Windows-1252.
    std::string bytes(ByteOrderMark(TextEncoding::Utf16LE));
    bytes += EncodeUtf16LE(DataFileText(table));
    return bytes;
}

void WriteDataFile(const std::filesystem::path &path, const TitleTable &table)
{
    WriteFileAtomic(path, DataFileBytes(table));
}

namespace {

// Takes the file's text in pieces of any size, splits it into lines (CR, LF or CR LF; a break at
// the very end adds no empty line) and keeps the cells of the rows as they come, compactly: the
// cells of one row are gathered while its lines follow one another and then stored; a row whose
// lines come back later is read back, changed and stored again.
class DataFileLoader {
public:
    explicit DataFileLoader(std::string pathText) : pathText_(std::move(pathText)) {}

    void Feed(TextView piece)
    {
        std::size_t pos = 0;
        // The CR at the end of the previous piece already ended its line, so this LF is the second
        // half of the same break.
        if (afterCr_ && !piece.empty() && piece[0] == u'\n')
            pos = 1;
        afterCr_ = false;
        while (pos < piece.size()) {
            std::size_t end = pos;
            while (end < piece.size() && piece[end] != u'\r' && piece[end] != u'\n')
                ++end;
            if (end == piece.size()) {
                // The length is tested before the text is added, so a file without line breaks
                // cannot make the buffer grow past the limit. It counts UTF-16 units and leaves
                // out the line break.
                if (partial_.size() + (end - pos) > MaxDataFileLineChars)
                    Corrupt();
                partial_.append(piece.substr(pos));
                return;
            }
            // A line lying wholly inside the piece is handled as a view, without a copy; only a
            // line begun in an earlier piece goes through the buffer.
            if (partial_.empty()) {
                if (end - pos > MaxDataFileLineChars)
                    Corrupt();
                Line(piece.substr(pos, end - pos));
            } else {
                if (partial_.size() + (end - pos) > MaxDataFileLineChars)
                    Corrupt();
                partial_.append(piece.substr(pos, end - pos));
                Line(partial_);
                partial_.clear();
            }
            // A CR LF pair counts as one break. When the CR is the piece's last character, the
            // flag leaves that decision to the next call.
            if (piece[end] == u'\r') {
                if (end + 1 < piece.size()) {
                    if (piece[end + 1] == u'\n')
                        ++end;
                } else {
                    afterCr_ = true;
                }
            }
            pos = end + 1;
        }
    }

    // Ends the load and may be called once, since it moves the rows and the store out of the
    // loader.
    StoredTitleTable Finish()
    {
        // The last line may lack a line break and would otherwise stay in the buffer unread.
        if (!partial_.empty()) {
            const Text last = std::move(partial_);
            partial_.clear();
            Line(last);
        }
        if (!parser_)
            Corrupt(); // no size line at all
        // A row is stored when a line of another row arrives, so the last one is still being
        // gathered here.
        Commit();
        StoredTitleTable table;
        table.colWidths = widths_;
        // Rows in row-number order; rows without a title are never loaded.
        std::vector<std::pair<std::int32_t, TitleRowStore::Id>> rows = std::move(numbered_);
        // A row number is in one of the two lists, never both, so sorting the pairs orders them by
        // number alone. The sort is skipped when the joined list is already in order.
        rows.insert(rows.end(), later_.begin(), later_.end());
        if (!std::is_sorted(rows.begin(), rows.end()))
            std::sort(rows.begin(), rows.end());
        table.ids.reserve(rows.size());
        // Gaps close up: if rows 1, 4 and 7 were read and row 4 has a blank title, the result
        // holds two ids, for rows 1 and 7. The store is moved out only afterwards because the
        // title test reads from it.
        for (const auto &[number, id] : rows) {
            if (TrimView(Utf16Title(id)).empty())
                store_.release(id);
            else
                table.ids.push_back(id);
        }
        table.store = std::move(store_);
        return table;
    }

private:
    [[noreturn]] void Corrupt() const { throw QuilloraError(CorruptDataFileMessage(pathText_)); }

    // The title of a stored row (UTF-16), for the test of an empty title.
    Text Utf16Title(TitleRowStore::Id id) const { return store_.field(id, TitleColumn); }

    // The first line must be the size line, even if it is empty; every later line is tried as a
    // width line and then as a cell line. Anything else is passed over.
    void Line(TextView line)
    {
        if (!parser_) {
            SizeLine(line);
            return;
        }
        if (IsWidthLine(line)) {
            parser_->ReadWidthLine(line, widths_);
            return;
        }
        const auto cell = parser_->ReadCellLine(line);
        if (!cell)
            return;
        // Accepted row numbers are at least 1, so the starting value -1 always differs and the
        // first cell line opens a row without storing anything.
        if (cell->row != current_) {
            Commit();
            current_ = cell->row;
        }
        Text &target = row_[std::size_t(cell->col)];
        // A later line for the same cell replaces an earlier one.
        target.assign(cell->text);
        // Decoding must wait until the line has been cut out of the text, because it brings back
        // real line breaks that would otherwise end the line.
        if (target.find(StoredLf) != Text::npos)
            target = DecodeCellText(target);
        // The bit is set for an empty text too, so a later line "2,5," clears column 2 of a row 5
        // that is already stored.
        given_ |= 1u << cell->col;
    }

    // Stores the row being gathered.
    void Commit()
    {
        if (current_ < 0)
            return;
        const std::optional<TitleRowStore::Id> known = Find(current_);
        if (known) {
            TitleRow merged = store_.cells(*known);
            // Only cells that lines gave replace stored ones. If row 5 has its title stored and
            // "2,5,x" comes later, the title stays.
            for (std::size_t c = 0; c < TitleColumnCount; ++c)
                if (given_ & (1u << c))
                    merged[c] = std::move(row_[c]);
            store_.replace(*known, merged, {});
        } else {
            // The limit applies to distinct row numbers and is not tested when a known row is
            // changed. Rows without a title count as well, since they are dropped only at the end.
            if (numbered_.size() + later_.size() >= MaxDataFileRows)
                Corrupt();
            const TitleRowStore::Id id = store_.add(row_);
            // The vector must stay ascending for the binary search in Find. With rows arriving as
            // 1, 5, 3, 6, row 3 goes to the map and the others are appended.
            if (numbered_.empty() || numbered_.back().first < current_)
                numbered_.emplace_back(current_, id);
            else
                later_.emplace(current_, id);
        }
        // Cells left over here would turn up in the next row, because a new row is stored with all
        // its cells, given or not.
        for (Text &t : row_)
            t.clear();
        given_ = 0;
        current_ = -1;
    }

    // Searches both places a row number can be in; the sorted vector comes first, as rows written
    // in order are all there.
    std::optional<TitleRowStore::Id> Find(std::int32_t number) const
    {
        const auto it = std::lower_bound(numbered_.begin(), numbered_.end(), number,
                                         [](const auto &entry, std::int32_t n) { return entry.first < n; });
        if (it != numbered_.end() && it->first == number)
            return it->second;
        const auto other = later_.find(number);
        if (other != later_.end())
            return other->second;
        return std::nullopt;
    }

    // Blanks around the two counts are accepted, so "9, 3" is valid. Only the first comma splits,
    // so a third value makes the second count unreadable and the file corrupt.
    void SizeLine(TextView line)
    {
        const std::size_t comma = line.find(u',');
        if (comma == TextView::npos)
            Corrupt();
        const auto columns = ParseCount(TrimView(line.substr(0, comma)));
        const auto rows = ParseCount(TrimView(line.substr(comma + 1)));
        if (!columns || !rows || *columns == 0 || *rows == 0)
            Corrupt();
        parser_.emplace(*columns, *rows);
    }

    std::string pathText_;
    // Empty until the size line has been read, which is also how Line recognizes the first line.
    std::optional<DataFileParser> parser_;
    ColumnWidths widths_ = DefaultColumnWidths;
    TitleRowStore store_;
    // Row numbers with their rows: ascending as rows first appear, and those that came out of order.
    std::vector<std::pair<std::int32_t, TitleRowStore::Id>> numbered_;
    std::map<std::int32_t, TitleRowStore::Id> later_;
    // The row number being gathered in row_, or -1 when there is none.
    std::int32_t current_ = -1;
    TitleRow row_;
    unsigned given_ = 0; // the cells of row_ that lines gave
    // The start of a line whose end has not arrived yet.
    Text partial_;
    bool afterCr_ = false;
};

// Decodes the file's bytes in pieces: a byte-order mark picks UTF-16 LE, UTF-16 BE or UTF-8;
// without one the bytes are Windows-1252. A character cut by the end of a piece waits for the next.
class DataFileDecoder {
public:
    explicit DataFileDecoder(DataFileLoader &loader) : loader_(loader) {}

    void Feed(std::string_view bytes)
    {
        if (!encoding_) {
            // The longest mark, that of UTF-8, has three bytes, and a piece may be shorter. Bytes
            // are held back until all three marks can be told apart.
            pending_.append(bytes);
            if (pending_.size() < 3)
                return;
            Start();
            return;
        }
        Decode(bytes);
    }

    void Finish()
    {
        // Input of fewer than three bytes never reached the decision in Feed, so it is made here
        // with what there is.
        if (!encoding_)
            Start();
        if (*encoding_ == TextEncoding::Utf8 && !pending_.empty())
            loader_.Feed(DecodeUtf8(pending_)); // a cut sequence at the very end
        pending_.clear();
    }

private:
    void Start()
    {
        // The held bytes are taken out first because Decode uses the same buffer for a cut
        // character, and would otherwise join them to themselves.
        const std::string bytes = std::move(pending_);
        pending_.clear();
        encoding_ = TextEncoding::Windows1252;
        std::size_t skip = 0;
        for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
            const std::string_view mark = ByteOrderMark(e);
            if (std::string_view(bytes).substr(0, mark.size()) == mark) {
                encoding_ = e;
                skip = mark.size();
                break;
            }
        }
        Decode(std::string_view(bytes).substr(skip));
    }

    void Decode(std::string_view bytes)
    {
        // The UTF-16 branch reads the first byte, so an empty piece must not get that far.
        if (bytes.empty())
            return;
        switch (*encoding_) {
        case TextEncoding::Windows1252:
            loader_.Feed(DecodeWindows1252(bytes));
            return;
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE: {
            std::string_view whole = bytes;
            // A byte left from the previous piece forms one unit with the first byte of this one;
            // the rest then starts on a unit boundary again.
            if (!pending_.empty()) {
                pending_.push_back(bytes[0]);
                loader_.Feed(DecodeAs(pending_, *encoding_));
                pending_.clear();
                whole = bytes.substr(1);
            }
            // An odd length means the last unit is cut, so its first byte waits. If no more bytes
            // follow, Finish drops it.
            if (whole.size() % 2 != 0) {
                pending_.push_back(whole.back());
                whole.remove_suffix(1);
            }
            loader_.Feed(DecodeAs(whole, *encoding_));
            return;
        }
        case TextEncoding::Utf8: {
            Text text;
            if (!pending_.empty()) {
                pending_.append(bytes);
                bytes = pending_;
            }
            const std::size_t complete = CompleteUtf8Prefix(bytes);
            text = DecodeUtf8(bytes.substr(0, complete));
            // The view may point into pending_ itself, so the remainder is copied out before
            // pending_ is overwritten.
            std::string rest(bytes.substr(complete));
            pending_ = std::move(rest);
            loader_.Feed(text);
            return;
        }
        }
    }

    // The length of bytes without a multi-byte sequence cut by its end.
    static std::size_t CompleteUtf8Prefix(std::string_view bytes)
    {
        const std::size_t n = bytes.size();
        // Looks back for the last lead byte, at most three bytes, since a cut sequence has at most
        // three of its four. For an end of E2 82 the lead E2 is found at 2 but needs 3, so both
        // bytes wait; with AC behind them nothing waits. If only continuation bytes are found,
        // everything is passed on.
        for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
            const auto b = static_cast<unsigned char>(bytes[n - back]);
            if ((b & 0xC0) == 0x80)
                continue; // a continuation byte: look further back for its lead
            const std::size_t needed = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            return needed > back ? n - back : n;
        }
        return n;
    }

    DataFileLoader &loader_;
    std::optional<TextEncoding> encoding_;
    std::string pending_;
};

} // namespace

// Copies each kept row out of the store in the order of the ids, so row positions follow the ids
// and not the numbers in the file.
TitleTable StoredTitleTable::toTitleTable() const
{
    TitleTable table;
    table.colWidths = colWidths;
    table.rows.reserve(ids.size());
    for (const TitleRowStore::Id id : ids)
        table.rows.push_back(store.cells(id));
    return table;
}

TitleTable ParseDataFile(TextView text, const std::string &pathText)
{
    // The text is already decoded, so it goes straight to the loader as a single piece.
    DataFileLoader loader(pathText);
    loader.Feed(text);
    return loader.Finish().toTitleTable();
}

TitleTable ParseDataFilePieces(const std::vector<std::string_view> &pieces, const std::string &pathText)
{
    DataFileLoader loader(pathText);
    DataFileDecoder decoder(loader);
    for (std::string_view piece : pieces)
        decoder.Feed(piece);
    decoder.Finish();
    return loader.Finish().toTitleTable();
}

TitleTable ParseDataFileBytes(std::string_view bytes, const std::string &pathText)
{
    return ParseDataFilePieces({bytes}, pathText);
}

std::optional<StoredTitleTable> ReadStoredDataFile(const std::filesystem::path &path, const DataFileProgress &progress)
{
    // A private exception type carries the stop out of the chunk callback, which has no result to
    // signal it with. Other errors, such as the corrupt-file one, pass through to the caller.
    struct Stopped {};
    DataFileLoader loader(PathText(path));
    DataFileDecoder decoder(loader);
    std::uint64_t read = 0;
    try {
        ReadFileChunks(path, UINT64_MAX, [&](std::string_view chunk, std::uint64_t total) {
            // The chunk is parsed before progress is asked, so a stop after the last chunk still
            // gives no table.
            decoder.Feed(chunk);
            read += chunk.size();
            if (progress && !progress(read, total))
                throw Stopped{};
        });
    } catch (const Stopped &) {
        return std::nullopt;
    }
    decoder.Finish();
    return loader.Finish();
}

std::optional<TitleTable> ReadDataFile(const std::filesystem::path &path, const DataFileProgress &progress)
{
    std::optional<StoredTitleTable> stored = ReadStoredDataFile(path, progress);
    if (!stored)
        return std::nullopt;
    return stored->toTitleTable();
}

TitleTable ReadDataFile(const std::filesystem::path &path)
{
    // An empty progress function never stops the read, so the optional holds a table whenever the
    // call returns.
    return *ReadDataFile(path, DataFileProgress());
}

bool IsStoredExactly(TextView cell)
{
    if (cell.find(StoredLf) != TextView::npos)
        return false;
    if (cell.find_first_of(u"\r\n") == TextView::npos)
        return true;
    // A text broken by CR alone fails here: "a", CR, "b" is stored with a TAB but no code 8, so it
    // is not decoded. With a line feed present, a TAB would come back as CR and a code 1 as code
    // 0.
    return cell.find(u'\n') != TextView::npos && cell.find(StoredCr) == TextView::npos &&
           cell.find(StoredNul) == TextView::npos;
}

std::vector<std::size_t> RowsNotStoredExactly(const TitleTable &table)
{
    std::vector<std::size_t> rows;
    // The heading is left out because the reader ignores row 0.
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (const Text &cell : table.rows[r])
            if (!IsStoredExactly(cell)) {
                // Leaving the inner loop at the first such cell lists a row once, however many of
                // its cells are affected.
                rows.push_back(r + 1);
                break;
            }
    return rows;
}

std::string NotStoredExactlyQuestion(const std::vector<std::size_t> &rows)
{
    constexpr std::size_t Named = 20;
    std::string text = "The data file cannot store these rows exactly; they would load back changed: ";
    // With 23 rows the text names the first 20 and ends the list with " and 3 more"; with exactly
    // 20 it names them all and adds nothing.
    for (std::size_t i = 0; i < rows.size() && i < Named; ++i)
        text += (i > 0 ? ", " : "") + std::to_string(rows[i]);
    if (rows.size() > Named)
        text += " and " + std::to_string(rows.size() - Named) + " more";
    return text + ". Save anyway?";
}

std::string NotStoredExactlyWarning(std::size_t titleNumber)
{
    return "title " + std::to_string(titleNumber) +
           " holds a character the data file gives back changed (code 8 reads back as a line feed)";
}

} // namespace quillora
