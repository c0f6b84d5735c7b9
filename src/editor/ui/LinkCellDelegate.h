#pragma once
// Draws a cell whose text holds links (`<a href="action">label</a>` with plain text between) as
// clickable link labels, and tells which link lies under a point.

#include <QStyledItemDelegate>

#include <vector>

namespace quillora {

struct LinkSegment {
    QString text;
    QString href; // empty for plain text between links
};

// The segments of a link text: each `<a href="...">label</a>` one link, the text between plain;
// an unfinished element is plain text.
std::vector<LinkSegment> ParseLinkText(const QString &html);

class LinkCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LinkCellDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The href of the link drawn at x (view coordinates) in a cell of rect holding html with
    // font; empty when x is on no link.
    static QString hrefAt(const QString &html, const QRect &rect, const QFont &font, int x);

    static constexpr int TextPadding = 5;
};

} // namespace quillora
