#pragma once
// The cell lines of a data file's title row written straight from the title's values into
// UTF-16 LE bytes, without composing the row's texts first.

#include "analysis/TitleAnalysis.h"

#include <cstddef>
#include <string>

namespace quillora::cli {

// Appends the bytes that EncodeUtf16LE gives for AppendDataFileRow of the row
// ComposeTitleAnalysis(title, values) at rowNumber. False, having written nothing, when the row
// is left to that general path: the sentiment scoring was stopped, the found entries hold "<" or
// ">", the title or the found entries hold a CR, an LF or code 8 (a cell to encode, or one that
// may load back changed), or a cell would be longer than MaxDataFileCellChars.
bool AppendDataFileRowOfValues(std::string &out, TextView title, const TitleValues &values, std::size_t rowNumber);

} // namespace quillora::cli
