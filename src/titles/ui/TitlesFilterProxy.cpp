#include "titles/ui/TitlesFilterProxy.h"

#include "analysis/TextCleaning.h"
#include "titles/TitleTable.h"
#include "titles/ui/TitlesModel.h"
#include "titles/ui/WildcardMatch.h"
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
    if (pattern == pattern_)
        return;
    pattern_ = pattern;
    invalidateFilter();
}

bool TitlesFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (pattern_.isEmpty())
        return true;
    const auto *titles = qobject_cast<const TitlesModel *>(sourceModel());
    const Text raw = titles ? Text(titles->cellText(sourceRow, TitleColumn))
                            : ToText(sourceModel()->index(sourceRow, TitleColumn).data().toString());
    const Text title = Trim(StripHTML(raw));
    return WildcardMatch(pattern_, ToQString(title));
}

} // namespace quillora
