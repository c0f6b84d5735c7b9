#pragma once
// The rich-text label of the Welcome tab. The text comes from the vendor's site, so the label
// loads no resource of any kind (no images, style sheets or files, remote or local) and opens no
// link itself: a click on a link is handed to anchorClicked.

#include <QTextBrowser>

namespace quillora {

class TWelcomeTextLabel : public QTextBrowser {
    Q_OBJECT
public:
    explicit TWelcomeTextLabel(QWidget *parent);

    // Always empty: nothing named by the text is ever read.
    QVariant loadResource(int type, const QUrl &name) override;
};

} // namespace quillora
