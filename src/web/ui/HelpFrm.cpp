#include "web/ui/HelpFrm.h"

#include "ui/WidgetStyle.h"
#include "web/ui/CentreOver.h"
#include "web/ui/HelpPage.h"
#include "web/ui/ShowWebpage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quillora {
namespace {

constexpr int HelpWidth = 760;
constexpr int HelpHeight = 620;
constexpr int MinimumWidth = 420;
constexpr int MinimumHeight = 300;

// A browser that asks for nothing: the page's pictures, style sheets and frames stay unloaded,
// from files, the resources and the network alike.
class CarriedPageBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

} // namespace

THelpForm::THelpForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Quillora Help"));
    setModal(false);
    resize(HelpWidth, HelpHeight);
    setMinimumSize(MinimumWidth, MinimumHeight);

    auto *column = new QVBoxLayout(this);
    HelpBrowser = new CarriedPageBrowser(this);
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    HelpBrowser->setReadOnly(true);
    HelpBrowser->setOpenLinks(false);
    HelpBrowser->setOpenExternalLinks(false);
    // The page brings its own colours for a white page; it reads the same in every palette.
    QPalette page = HelpBrowser->palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, QColor(0x24, 0x36, 0x4F));
    page.setColor(QPalette::Link, QColor(0x1F, 0x5F, 0xA8));
    page.setColor(QPalette::LinkVisited, QColor(0x1F, 0x5F, 0xA8));
    HelpBrowser->setPalette(page);
    connect(HelpBrowser, &QTextBrowser::anchorClicked, this, &THelpForm::linkClicked);
    column->addWidget(HelpBrowser, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CloseBtn = MakeButton(QStringLiteral("CloseBtn"), QStringLiteral("Close"), 80, 25, this);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(CloseBtn);
    column->addLayout(buttons);
}

void THelpForm::ShowHelp()
{
    if (!isVisible()) {
        HelpBrowser->setHtml(HelpPageHtml());
        HelpBrowser->verticalScrollBar()->setValue(0);
        CentreOver(this, parentWidget());
    }
    show();
    raise();
    activateWindow();
    HelpBrowser->setFocus();
}

void THelpForm::linkClicked(const QUrl &url)
{
    // A link to a section of the page itself ("#scores") scrolls there; a web address opens in the
    // browser; anything else (files, other schemes) is ignored.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        HelpBrowser->scrollToAnchor(url.fragment());
        return;
    }
    ShowOutsideWebpage(url.toString());
}

} // namespace quillora
