#include "titles/ui/TitlesFilterProxy.h"

#include "titles/TitleTable.h"
#include "titles/ui/TitlesModel.h"
#include "ui/TextConvert.h"

namespace quillora {

TitlesFilterProxy::TitlesFilterProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Rows keep the model's order (sorting moves the model's rows themselves), and the filter is
    // applied when the search text changes, not re-applied when a shown title is edited.
    setDynamicSortFilter(false);
}

void TitlesFilterProxy::setSearchText(const QString &text)
{
    const QString pattern = TrimText(text).isEmpty() ? QString() : QStringLiteral("*") + text + QStringLiteral("*");
    if (pattern == search_.pattern())
        return;
    search_ = TitleSearch(pattern);
    // The whole mapping is rebuilt in one layout change: filtering row by row would announce
    // every run of hidden or shown rows separately, which costs seconds over many rows.
    invalidate();
}

bool TitlesFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (!hasFilter())
        return true;
    if (const auto *titles = qobject_cast<const TitlesModel *>(sourceModel())) {
        if (search_.takesFoldedAscii())
            if (const std::optional<std::string_view> folded = titles->foldedAsciiTitle(sourceRow))
                return search_.matchesFoldedAscii(*folded);
        return search_.matchesUtf8(titles->cellBytes(sourceRow, TitleColumn));
    }
    return search_.matches(ToText(sourceModel()->index(sourceRow, TitleColumn).data().toString()));
}

} // namespace quillora
