#include "powerwords/ui/PowerWordsFilterProxy.h"

#include "powerwords/ui/PowerWordsModel.h"
#include "titles/ui/WildcardMatch.h"
#include "ui/TextConvert.h"

namespace quillora {
namespace {

QStringView TrimmedView(QStringView s)
{
    while (!s.isEmpty() && s.front().unicode() <= 32)
        s = s.sliced(1);
    while (!s.isEmpty() && s.back().unicode() <= 32)
        s.chop(1);
    return s;
}

} // namespace

PowerWordsFilterProxy::PowerWordsFilterProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    // An edited entry stays shown until the search changes, as the list's own order stays.
    setDynamicSortFilter(false);
}

void PowerWordsFilterProxy::setSearchText(const QString &text)
{
    const QString pattern = TrimText(text).isEmpty() ? QString() : QStringLiteral("*") + text + QStringLiteral("*");
    if (pattern == pattern_)
        return;
    pattern_ = pattern;
    // One relayout of the whole grid: reporting every run of rows the new pattern hides or shows
    // costs seconds with 100,000 entries.
    invalidate();
}

bool PowerWordsFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (pattern_.isEmpty())
        return true;
    const auto *words = qobject_cast<const PowerWordsModel *>(sourceModel());
    if (!words)
        return true;
    return WildcardMatch(pattern_, TrimmedView(words->entryView(sourceRow)));
}

} // namespace quillora
