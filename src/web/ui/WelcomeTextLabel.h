#pragma once
// The rich-text label of the Welcome tab. The text comes from the vendor's site, so it is reduced
// to a few inline tags before the label sees it, and the label's document reads no resource of
// any kind (no images, style sheets or files, remote or local) and opens no link itself: a click
// on a link is handed to anchorClicked.

#include <QTextBrowser>

namespace quillora {

class TWelcomeTextLabel : public QTextBrowser {
    Q_OBJECT
public:
    explicit TWelcomeTextLabel(QWidget *parent);

    // Shows the welcome text: markup from the network, reduced by ReduceWelcomeMarkup first.
    void ShowWelcomeText(const QString &markup);

    // Always empty: nothing named by the text is ever read.
    QVariant loadResource(int type, const QUrl &name) override;
};

} // namespace quillora
