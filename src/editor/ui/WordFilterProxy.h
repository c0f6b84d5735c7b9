#pragma once
// The power-word grid's live filter: with a pattern set, only the rows whose word matches it
// (WildcardMatch: '*' any run, '?' any one character, letter case ignored) stay visible.

#include <QSortFilterProxyModel>

namespace quillora {

class WordGridModel;

class WordFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit WordFilterProxy(QObject *parent = nullptr);

    // Shows only the rows whose word matches pattern; an empty pattern shows every row.
    void setPattern(const QString &pattern);
    const QString &pattern() const { return pattern_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString pattern_;
};

} // namespace quillora
