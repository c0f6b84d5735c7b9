#pragma once
// The csv line and the data-file cell lines of one analysed title built step by step from the
// row's nine cells, slow and plain: what the writers must give for the same row.

#include "analysis/TitleAnalysis.h"

#include <cstddef>
#include <string>

namespace quillora::reference {

// The sixteen fields of the row's csv line, CR LF included: the title cell without mark-up, the
// record's tag values read with ParseITags and the four score cells, each between double quotes,
// a quote inside doubled, in UTF-8.
std::string CsvLineReference(const AnalysisCells &cells);

// The row's cell lines in the data file as UTF-16 LE bytes: "c,r," and the cell text for every
// non-empty cell, with CR as TAB, LF as code 8 and code 0 as code 1 in a text holding a line break,
// each line ended by CR LF.
std::string DataFileRowReference(const AnalysisCells &cells, std::size_t rowNumber);

} // namespace quillora::reference
