#pragma once
// The search filter of the titles table: rows whose title, mark-up removed and trimmed, matches
// "*" + the search text + "*" (wildcards '*' and '?', letter case ignored) stay shown.

#include "titles/ui/TitleSearch.h"

#include <QSortFilterProxyModel>

namespace quillora {

class TitlesFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TitlesFilterProxy(QObject *parent = nullptr);
    // Sets the search box's text as typed: a text that is empty after trimming removes the filter;
    // otherwise the pattern is "*" + text (untrimmed) + "*".
    void setSearchText(const QString &text);
    // True while a filter condition is present.
    bool hasFilter() const { return !search_.pattern().isEmpty(); }
    QString pattern() const { return search_.pattern(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    TitleSearch search_;
};

} // namespace quillora
