/*
 * Hides the rows of a word grid that fail a wildcard pattern; a changed pattern makes the base
 * class test every source row again.
 */
#include "editor/ui/WordFilterProxy.h"

#include "editor/ui/WordGridModel.h"
#include "titles/ui/WildcardMatch.h"

namespace quillora {

WordFilterProxy::WordFilterProxy(QObject *parent) : QSortFilterProxyModel(parent) {}

void WordFilterProxy::setPattern(const QString &pattern)
{
    if (pattern == pattern_)
        return;
    pattern_ = pattern;
    invalidateRowsFilter();
}

bool WordFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (pattern_.isEmpty())
        return true;
    // The cast is unchecked, so the source must be a WordGridModel.
    const auto *words = static_cast<const WordGridModel *>(sourceModel());
    return WildcardMatch(pattern_, words->word(sourceRow));
}

} // namespace quillora
