/*
 * Supplies the fixed headings and looks up columns by heading and cells by column. A failed lookup
 * gives -1, which CellAt accepts and answers with empty text, so the two can be chained without a
 * check.
 */
#include "titles/TitleTable.h"

namespace quillora {

const TitleRow &TitleHeadings()
{
    static const TitleRow headings{Text(),
                                   Text(heading::Title),
                                   Text(heading::PowerWords),
                                   Text(heading::NumChars),
                                   Text(heading::NumWords),
                                   Text(heading::PowerScore),
                                   Text(heading::LengthScore),
                                   Text(heading::SentiScore),
                                   Text(heading::OverallScore)};
    return headings;
}

int GetColIndex(std::span<const Text> headings, TextView heading)
{
    // An empty heading is not rejected: it matches the first empty one, which is column 0 in the
    // standard headings.
    const Text wanted = AsciiLower(TrimView(heading));
    for (std::size_t c = 0; c < headings.size(); ++c) {
        const TextView h = TrimView(headings[c]);
        // Equal lengths are what keep wanted[i] in range in the loop below.
        if (h.size() != wanted.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < h.size() && same; ++i)
            same = AsciiLowerChar(h[i]) == wanted[i];
        if (same)
            return int(c);
    }
    return -1;
}

int GetColIndex(const TitleTable &table, TextView heading)
{
    return GetColIndex(table.heading, heading);
}

TextView CellAt(const TitleRow &row, int col)
{
    if (col < 0 || col >= int(row.size()))
        return {};
    // The result is a view into row, so it must not outlive it.
    return row[std::size_t(col)];
}

} // namespace quillora
