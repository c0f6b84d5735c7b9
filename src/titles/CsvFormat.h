#pragma once
// The comma-separated file and the text file of the titles table (the same bytes for both): a
// heading line and one line of sixteen quoted fields per data row, UTF-8 without a byte-order
// mark, CR LF after every line. A double quote inside a value is written doubled.

#include "analysis/TitleAnalysis.h"
#include "titles/TitleTable.h"

#include <filesystem>
#include <string>

namespace quillora {

// The positions of the table cells the file reads, found by heading text (-1 when missing).
struct CsvColumns {
    int title = -1;
    int powerScore = -1;
    int lengthScore = -1;
    int sentiScore = -1;
    int overallScore = -1;
};

// The cell columns of a table with these headings.
CsvColumns FindCsvColumns(std::span<const Text> headings);

// Appends the heading line, CR LF included.
void AppendCsvHeadingLine(std::string &out);
// Appends the line of one data row, CR LF included: the title without mark-up, the record's tag
// values and the score cells, each between double quotes.
void AppendCsvLine(std::string &out, const TitleRow &row, const CsvColumns &columns);
// The same line for the row that ComposeTitleAnalysis(title, values) gives, written from the
// values without the row wherever the record reads back plainly.
void AppendCsvLine(std::string &out, TextView title, const TitleValues &values);

// The whole file for table: the heading line and one line per data row.
std::string CsvFileBytes(const TitleTable &table);
// Writes CsvFileBytes(table) to path atomically. Throws QuilloraError "Cannot create file …".
void WriteCsvFile(const std::filesystem::path &path, const TitleTable &table);

} // namespace quillora
