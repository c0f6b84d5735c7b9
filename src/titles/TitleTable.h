#pragma once
// The titles table as plain values: the heading row, the data rows of nine cells and the column
// widths. The desktop table model converts to and from it; the file formats read and write it.

#include "common/Text.h"

#include <array>
#include <span>
#include <vector>

namespace quillora {

inline constexpr int TitleColumnCount = 9;
// The same shape as an analysed title's cells, so an analysed row moves straight into a table.
using TitleRow = std::array<Text, TitleColumnCount>;
using ColumnWidths = std::array<double, TitleColumnCount>;

namespace heading {
inline constexpr TextView Title = u"Title";
inline constexpr TextView PowerWords = u"Power Words";
inline constexpr TextView NumChars = u"Num Chars";
inline constexpr TextView NumWords = u"Num Words";
inline constexpr TextView PowerScore = u"Power Score";
inline constexpr TextView LengthScore = u"Length Score";
inline constexpr TextView SentiScore = u"Senti Score";
inline constexpr TextView OverallScore = u"Overall Score";
} // namespace heading

inline constexpr int RecordColumn = 0;
inline constexpr int TitleColumn = 1;

inline constexpr double RecordColumnWidth = 0;
inline constexpr double TitleColumnWidth = 160;
inline constexpr double ScoreColumnWidth = 82;
inline constexpr ColumnWidths DefaultColumnWidths{RecordColumnWidth, TitleColumnWidth, ScoreColumnWidth,
                                                  ScoreColumnWidth,  ScoreColumnWidth, ScoreColumnWidth,
                                                  ScoreColumnWidth,  ScoreColumnWidth, ScoreColumnWidth};

// The nine heading texts of the titles table; column 0 (the record) has an empty heading.
const TitleRow &TitleHeadings();

struct TitleTable {
    TitleRow heading = TitleHeadings(); // row 0
    std::vector<TitleRow> rows;         // data rows 1 .. rows.size()
    ColumnWidths colWidths = DefaultColumnWidths;
};

// The first column whose heading equals heading once both are trimmed and lower-cased (A-Z only);
// -1 when none does.
int GetColIndex(std::span<const Text> headings, TextView heading);
int GetColIndex(const TitleTable &table, TextView heading);

// The cell of row in column col; empty text for -1 or any column outside the row.
TextView CellAt(const TitleRow &row, int col);

} // namespace quillora
