#pragma once
// The drawn parts of the title insights window: a search result, an inbox with a phone and a
// desktop line, and the word-balance bar.

#include "analysis/TitleInsights.h"

#include <QWidget>

namespace quillora {

// A search result as a search engine shows it: the address line, then the title in its blue at
// 20 px, cut where the engine cuts it.
class SearchPreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit SearchPreviewBox(QWidget *parent = nullptr);
    void setPreview(const TitlePreview &preview);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TitlePreview preview_;
};

// Two inbox lines, a phone's and a desktop client's, each with the subject as it is shown.
class InboxPreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit InboxPreviewBox(QWidget *parent = nullptr);
    void setPreviews(const TitlePreview &phone, const TitlePreview &desktop);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TitlePreview phone_;
    TitlePreview desktop_;
};

// One bar split into the four word groups in proportion, each in its colour.
class WordBalanceBar : public QWidget {
    Q_OBJECT
public:
    explicit WordBalanceBar(QWidget *parent = nullptr);
    void setBalance(const WordBalance &balance);
    const WordBalance &balance() const { return balance_; }
    QSize sizeHint() const override;

    // The colours of the groups.
    static QColor PowerColour();
    static QColor EmotionalColour();
    static QColor CommonColour();
    static QColor UncommonColour();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WordBalance balance_;
};

} // namespace quillora
