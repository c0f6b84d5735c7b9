#pragma once
// The data file of the titles table ("qrlx"): UTF-16 LE with a byte-order mark, CR LF after every
// line; a size line "columns,rows", one width line "cw c,w" per column, then one line
// "c,r,text" per non-empty cell, row by row from the heading row.

#include "titles/TitleRowStore.h"
#include "titles/TitleTable.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

inline constexpr TextView DataFileExtension = u"qrlx";
// A data file is read piece by piece, so its size has no limit; what it may hold is bounded: at
// most this many rows with cells (writers refuse to write more titles), and no line longer than
// MaxDataFileLineChars (a title's cell line takes a few times its title, and titles are far
// shorter). A file beyond either is refused as corrupt instead of exhausting memory.
inline constexpr std::size_t MaxDataFileRows = 1'000'000;
inline constexpr std::size_t MaxDataFileLineChars = std::size_t(16) << 20;
// The longest cell text a cell line within MaxDataFileLineChars can carry.
inline constexpr std::size_t MaxDataFileCellChars = MaxDataFileLineChars - 32;
// The column count of the earlier layout without the two count columns.
inline constexpr int EarlierLayoutColumnCount = 7;

// "A data file holds at most 1,000,000 titles; this one would hold " + count + "."
std::string DataFileTooManyTitlesMessage(std::size_t count);
// "A data file holds no cell of more than 16,777,184 characters; title N would need one."
std::string DataFileCellTooLongMessage(std::size_t titleNumber);
// "File contains no data or corrupt file " + path.
std::string CorruptDataFileMessage(const std::string &path);

// A cell text as stored: when it holds a line break (CR or LF), CR becomes TAB, LF becomes code 8
// and code 0 becomes code 1; other texts are stored unchanged.
Text EncodeCellText(TextView text);
// A stored cell text read back: when it holds a code 8, TAB becomes CR, code 8 becomes LF and
// code 1 becomes code 0; other texts are returned unchanged.
Text DecodeCellText(TextView stored);

// The size line and the width lines of a nine-column table of rowCount rows (heading row
// included), each followed by CR LF.
void AppendDataFileHead(Text &out, std::size_t rowCount, const ColumnWidths &widths);
// The cell lines of row number rowNumber, each followed by CR LF; empty cells give no line.
void AppendDataFileRow(Text &out, const TitleRow &row, std::size_t rowNumber);

// The whole file's text (without the byte-order mark) and bytes (with it).
Text DataFileText(const TitleTable &table);
std::string DataFileBytes(const TitleTable &table);
// Writes DataFileBytes(table) to path atomically. Throws QuilloraError "Cannot create file …".
void WriteDataFile(const std::filesystem::path &path, const TitleTable &table);

// The table a data file holds: the standard headings, the rows whose title cell is not empty after
// trimming (in row order; other rows are never loaded) and the widths the file states (defaults
// for the rest). A file of the seven-column layout gets empty "Num Chars" and "Num Words" cells.
// Lines that cannot be read as width or cell lines, and cells outside the stated counts, are
// ignored. Throws QuilloraError CorruptDataFileMessage(pathText) when the size line is empty or
// states no columns or no rows, or is not two counts.
TitleTable ParseDataFile(TextView text, const std::string &pathText);
// Reads and parses the file at path piece by piece (byte-order mark detected, Windows-1252
// without one); memory follows the rows the file holds, not its size. Throws QuilloraError
// "Cannot open file …" when it cannot be read, and the corrupt-file message as ParseDataFile does.
TitleTable ReadDataFile(const std::filesystem::path &path);
// Told after each piece read how many bytes were read of how many (0: not a regular file);
// returning false stops the read.
using DataFileProgress = std::function<bool(std::uint64_t bytesRead, std::uint64_t totalBytes)>;
// The same, with progress; nothing when progress stopped the read.
std::optional<TitleTable> ReadDataFile(const std::filesystem::path &path, const DataFileProgress &progress);
// A data file's table held compactly: the rows ReadDataFile gives, as the ids of store in order.
struct StoredTitleTable {
    TitleRowStore store;
    std::vector<TitleRowStore::Id> ids;
    ColumnWidths colWidths = DefaultColumnWidths;
    TitleTable toTitleTable() const;
};
// ReadDataFile's rows without a copy of every text in UTF-16: memory stays near the UTF-8 size of
// the rows.
std::optional<StoredTitleTable> ReadStoredDataFile(const std::filesystem::path &path, const DataFileProgress &progress);
// The same for bytes already read, whole or in pieces cut anywhere.
TitleTable ParseDataFileBytes(std::string_view bytes, const std::string &pathText);
TitleTable ParseDataFilePieces(const std::vector<std::string_view> &pieces, const std::string &pathText);

// True when the cell text comes back from the file exactly as it is: it holds no code 8 (a stored
// text holding one is decoded), and when it holds a line break, no TAB, no code 1 and a line feed
// (the decoded text gets CR for TAB and code 0 for code 1, and only a text with a code 8 is
// decoded at all).
bool IsStoredExactly(TextView cell);
// The row numbers (1 = first data row) of the rows holding a cell that IsStoredExactly refuses.
std::vector<std::size_t> RowsNotStoredExactly(const TitleTable &table);
// The question a save asks before writing such rows: "The data file cannot store these rows
// exactly; they would load back changed: 2, 5. Save anyway?" (the first 20 rows, then how many more).
std::string NotStoredExactlyQuestion(const std::vector<std::size_t> &rows);
// "title N holds a character the data file gives back changed (code 8 reads back as a line feed)".
std::string NotStoredExactlyWarning(std::size_t titleNumber);

} // namespace quillora
