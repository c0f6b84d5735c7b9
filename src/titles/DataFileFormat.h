#pragma once
// The data file of the titles table ("qrlx"): UTF-16 LE with a byte-order mark, CR LF after every
// line; a size line "columns,rows", one width line "cw c,w" per column, then one line
// "c,r,text" per non-empty cell, row by row from the heading row.

#include "titles/TitleTable.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace quillora {

inline constexpr TextView DataFileExtension = u"qrlx";
// Files beyond this size are refused before they are read.
inline constexpr std::uint64_t MaxDataFileBytes = std::uint64_t(512) * 1024 * 1024;
// More title cells than this cannot come from a file within the size limit (a real row takes
// over a kilobyte); such a file is refused as corrupt instead of exhausting memory.
inline constexpr std::size_t MaxDataFileTitleCells = 1'000'000;
// The column count of the earlier layout without the two count columns.
inline constexpr int EarlierLayoutColumnCount = 7;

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
// Reads and parses the file at path (byte-order mark detected, Windows-1252 without one). Throws
// QuilloraError "Cannot open file …" when it cannot be read or is larger than MaxDataFileBytes,
// and the corrupt-file message as ParseDataFile does.
TitleTable ReadDataFile(const std::filesystem::path &path);
// The same for bytes already read.
TitleTable ParseDataFileBytes(std::string_view bytes, const std::string &pathText);

} // namespace quillora
