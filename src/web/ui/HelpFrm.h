#pragma once
// The help window: the help page carried by the program, read-only, for installations without a
// vendor host. Links to the page's own sections scroll to them; web addresses go to the browser;
// nothing else is loaded, neither files nor network resources.

#include <QDialog>

class QTextBrowser;
class QPushButton;

namespace quillora {

class THelpForm : public QDialog {
    Q_OBJECT
public:
    explicit THelpForm(QWidget *parent = nullptr);

    // Shows the window with the carried page from its top, or raises it when it is open.
    void ShowHelp();

    QTextBrowser *HelpBrowser = nullptr;
    QPushButton *CloseBtn = nullptr;

private:
    void linkClicked(const QUrl &url);
};

} // namespace quillora
