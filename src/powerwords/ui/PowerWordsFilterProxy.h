#pragma once
// The power words window's search: rows whose entry, trimmed, matches "*" + the search text + "*"
// (wildcards '*' and '?', letter case ignored) stay shown. The rows keep the model's order.

#include <QSortFilterProxyModel>

namespace quillora {

class PowerWordsFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit PowerWordsFilterProxy(QObject *parent = nullptr);
    // Sets the search box's text as typed: a text that is empty after trimming removes the filter;
    // otherwise the pattern is "*" + text (untrimmed) + "*".
    void setSearchText(const QString &text);
    // True while a filter condition is present.
    bool hasFilter() const { return !pattern_.isEmpty(); }
    // Applies the filter again to every row.
    void refilter() { invalidate(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString pattern_;
};

} // namespace quillora
