#pragma once
// A label that shows a title as the titles table does: "<b>" ... "</b>" as bold, every other
// character literally (no rich-text engine sees the text), word-wrapped, centred vertically.

#include <QColor>
#include <QWidget>

namespace quillora {

class MarkupLabel : public QWidget {
    Q_OBJECT
public:
    explicit MarkupLabel(QWidget *parent = nullptr);

    // The title with its mark-up.
    void setMarkup(const QString &markup);
    QString markup() const { return markup_; }
    // The characters shown (mark-up removed).
    QString shownText() const;
    void setTextColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString markup_;
    QColor colour_;
};

} // namespace quillora
