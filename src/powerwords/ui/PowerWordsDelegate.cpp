/*
 * Draws the cells of one column as small HTML documents and turns clicks on their links into a
 * signal, while other cells get an editor. Painting and hit testing both go through document() and
 * DocumentOrigin, so a link is found where it was drawn. Edits bypass the model: setModelData
 * hands the typed text to the editDone callback. Both linkClicked and editDone carry an index
 * already mapped to the source model, so receivers need not know about sorting or filtering.
 */
#include "powerwords/ui/PowerWordsDelegate.h"

#include "ui/CellEditor.h"

#include <QAbstractProxyModel>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

namespace quillora {
namespace {

constexpr int TextPadding = 5;

// Where a document sits inside its cell: padded at the left, centred in height.
QPoint DocumentOrigin(const QRect &cell, const QTextDocument &doc)
{
    // A 20 pixel high document in a 30 pixel cell starts 5 pixels below the cell's top. A document
    // taller than the cell gets a negative offset, so its top and bottom are cut about equally.
    return {cell.left() + TextPadding, cell.top() + (cell.height() - int(doc.size().height())) / 2};
}

} // namespace

QModelIndex SourceIndexOf(const QModelIndex &index)
{
    QModelIndex source = index;
    // Proxies may be stacked, so mapping repeats until the model is no longer a proxy. An invalid
    // index has no model and ends the loop at once.
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(source.model()))
        source = proxy->mapToSource(source);
    return source;
}

PowerWordsDelegate::PowerWordsDelegate(int linkColumn, QObject *parent)
    : QStyledItemDelegate(parent), linkColumn_(linkColumn)
{
}

PowerWordsDelegate::~PowerWordsDelegate()
{
    // The document is created without a QObject parent, so nothing else frees it.
    delete document_;
}

QTextDocument &PowerWordsDelegate::document(const QString &html, const QFont &font) const
{
    if (!document_) {
        document_ = new QTextDocument;
        document_->setDocumentMargin(0);
    }
    // One document serves all link cells. When neighbouring cells hold the same HTML, layout
    // happens once; the reference returned is good only until a call with other text or another
    // font.
    if (html != documentHtml_ || document_->defaultFont() != font) {
        document_->setDefaultFont(font);
        document_->setHtml(html);
        documentHtml_ = html;
    }
    return *document_;
}

void PowerWordsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != linkColumn_) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString html = opt.text;
    // With the text taken out, the style draws just the cell's background, selection and focus;
    // the rich text goes on top.
    opt.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (html.isEmpty())
        return;
    QTextDocument &doc = document(html, option.font);
    painter->save();
    painter->setClipRect(option.rect);
    painter->translate(DocumentOrigin(option.rect, doc));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = option.palette;
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

QString PowerWordsDelegate::anchorAt(const QModelIndex &index, const QRect &rect, const QPoint &pos) const
{
    if (index.column() != linkColumn_ || !rect.contains(pos))
        return {};
    const QString html = index.data(Qt::DisplayRole).toString();
    if (html.isEmpty())
        return {};
    // The parent is taken to be the view. Its font has to match the one paint() gets in
    // option.font, or the link areas would shift against the drawn text.
    const QWidget *view = qobject_cast<const QWidget *>(parent());
    QTextDocument &doc = document(html, view ? view->font() : QApplication::font());
    return doc.documentLayout()->anchorAt(pos - DocumentOrigin(rect, doc));
}

bool PowerWordsDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (index.column() == linkColumn_ && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QString target = anchorAt(index, option.rect, mouse->position().toPoint());
            if (!target.isEmpty()) {
                emit linkClicked(SourceIndexOf(index), target);
                // Returning true marks the release as handled; a release beside the links goes on
                // to the base class.
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget *PowerWordsDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return MakeCellEditor(parent);
}

void PowerWordsDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    FillCellEditorOnce(editor, index, editGetData);
}

void PowerWordsDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    const auto *line = qobject_cast<const QLineEdit *>(editor);
    // The model argument is ignored on purpose: the receiver of editDone decides whether the text
    // is stored, and without a receiver it is dropped.
    if (line && editDone)
        editDone(SourceIndexOf(index), line->text());
}

} // namespace quillora
