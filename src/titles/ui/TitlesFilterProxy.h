#pragma once
// The search filter of the titles table: rows whose title, mark-up removed and trimmed, matches
// "*" + the search text + "*" (wildcards '*' and '?', letter case ignored) stay shown.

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
    bool hasFilter() const { return !pattern_.isEmpty(); }
    QString pattern() const { return pattern_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString pattern_;
};

} // namespace quillora
