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
    // The whole mapping is rebuilt in one layout change: filtering row by row would announce
    // every run of hidden or shown rows separately, which costs seconds over many rows.
    invalidate();
}

bool TitlesFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (pattern_.isEmpty())
        return true;
    const auto *titles = qobject_cast<const TitlesModel *>(sourceModel());
    Text copy;
    TextView raw;
    if (titles) {
        raw = titles->cellText(sourceRow, TitleColumn);
    } else {
        copy = ToText(sourceModel()->index(sourceRow, TitleColumn).data().toString());
        raw = copy;
    }
    // Most titles hold no mark-up and are matched where they are stored.
    Text stripped;
    if (raw.find(u'<') != TextView::npos) {
        stripped = StripHTML(raw);
        raw = stripped;
    }
    const TextView title = TrimView(raw);
    return WildcardMatch(pattern_, QStringView(title.data(), qsizetype(title.size())));
}

} // namespace quillora
