/*
 * Looks up columns, tests for duplicates and deletes rows on the titles grid, and passes trimmed
 * text to and from the clipboard. Grid rows count from 1 here and model rows from 0, so selected
 * rows go through SourceRow() before the model is asked about them.
 */
#include "titles/ui/GridRoutines.h"

#include "titles/TitleTable.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/TextConvert.h"
#include "ui/UserInteraction.h"

#include <unordered_set>
#include <vector>

namespace quillora {

int GetColIndexFNC(const TitlesGrid &grid, const QString &heading)
{
    std::vector<Text> headings;
    headings.reserve(std::size_t(grid.ColumnCount()));
    for (int c = 0; c < grid.ColumnCount(); ++c)
        headings.push_back(ToText(grid.Heading(c)));
    return GetColIndex(std::span<const Text>(headings), ToText(heading));
}

bool CheckNoDuplicateFNC(const TitlesGrid &grid, const QString &text, const QString &heading)
{
    const int col = GetColIndexFNC(grid, heading);
    // The title column keeps a count of its texts, so the common test needs no scan.
    if (col == TitleColumn && !grid.HasFilter())
        return grid.titlesModel()->titleUseCount(ToText(text)) == 0;
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(col, r) == text)
            return false;
    return true;
}

bool DeleteSelectedRowsFNC(TitlesGrid &grid, const QString &heading)
{
    TitlesModel *model = grid.titlesModel();
    // Has to come before rows are counted or looked up, as everything below relies on the model's
    // row numbers.
    model->flushAppends();
    if (model->rowCount() == 1)
        return true;
    const auto [first, last] = grid.SelectedRows();
    std::vector<int> doomed;
    if (!grid.HasFilter()) {
        for (int r = first; r >= 1 && r <= last; ++r)
            doomed.push_back(grid.SourceRow(r));
    } else {
        const int col = GetColIndexFNC(grid, heading);
        // Under a filter rows are matched by text: selecting one of three rows that hold the same
        // key text deletes the three, shown or not.
        std::unordered_set<Text> keys;
        for (int r = first; r >= 1 && r <= last; ++r)
            keys.insert(Text(model->cellText(grid.SourceRow(r), col)));
        if (keys.empty())
            return false;
        for (int r = 0; r < model->rowCount(); ++r)
            if (keys.count(Text(model->cellText(r, col))))
                doomed.push_back(r);
    }
    if (doomed.empty())
        return false;
    const int before = model->rowCount();
    // Worked out before the removal, which takes over the list: 3 doomed of 3 rows gives true, 2
    // of 3 gives false.
    const bool removesAll = int(doomed.size()) >= before;
    model->removeSourceRows(std::move(doomed));
    return removesAll;
}

void CopyToClip(const QString &text)
{
    Interaction().setClipboardText(TrimText(text));
}

QString PasteFromClip()
{
    return TrimText(Interaction().clipboardText());
}

} // namespace quillora
