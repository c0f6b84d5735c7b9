/*
 * Builds a fixed-size dialog that shows the installed and the available version and a link to the
 * download page. The constructor lays out the widgets and leaves both version labels empty; the
 * show event runs FormShow, which fills them, so a version found after construction still appears.
 * The link ends in accept and closeProgramRequested, the Close button in reject. The vendor
 * pointer may be null: the available version is then blank and the link does nothing.
 */
#include "web/ui/VersionFrm.h"

#include "app/Version.h"
#include "ui/Messages.h"
#include "web/ui/CentreOver.h"
#include "web/ui/ShowWebpage.h"
#include "web/ui/VendorServices.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillora {

TVersionForm *VersionForm = nullptr;

namespace {

constexpr int ClientWidth = 505;
constexpr int ClientHeight = 281;
constexpr int HeadingHeight = 57;
// The panel spans 56 to 223 down the window: it overlaps the heading's last pixel row and ends 11
// pixels above the Close button at 234.
constexpr int PanelLeft = 24;
constexpr int PanelTop = 56;
constexpr int PanelWidth = 455;
constexpr int PanelHeight = 167;
constexpr int CloseLeft = 209;
constexpr int CloseTop = 234;
constexpr int CloseWidth = 88;
constexpr int CloseHeight = 32;
// Verdana 22 and 11 read as points at 96 dpi.
constexpr int HeadingPixels = 29;
// 11 * 96 / 72 is 14.67, cut to 14, just as 22 gives 29.33 and 29. The heading's size loop stops
// one above this value.
constexpr int TextPixels = 14;

// Sizes are in pixels, not points, so the text keeps its proportion to the fixed pixel geometry
// whatever the screen's dpi.
QFont Verdana(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A label that reports a click anywhere on it.
class ClickLabel final : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release after dragging off the label does not count, so a press can still be taken
        // back.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

// Plain text format keeps a version string holding angle brackets from being read as markup.
QLabel *PanelLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Verdana(TextPixels));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

TVersionForm::TVersionForm(TVendorServices *vendor, QWidget *parent) : QDialog(parent), vendor_(vendor)
{
    VersionForm = this;
    setObjectName(QStringLiteral("VersionForm"));
    setWindowTitle(QStringLiteral("New Software Version"));
    // This replaces the whole set of flags, so Qt::Dialog has to be named again for the form to
    // stay a window of its own.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    // Selectors by object name keep the colours off other widgets. The link's rule names two ids
    // and so outranks the panel's general QLabel rule.
    setStyleSheet(QStringLiteral("#VersionForm { background: #3DBB55; }"
                                 "#VersionPanel { background: white; }"
                                 "#VersionPanel QLabel { color: #24364F; }"
                                 "#VersionPanel #DownloadLinkLabel { color: #1F5FA8; }"));

    auto *heading = new QLabel(QStringLiteral("New Software Version Available"), this);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    heading->setGeometry(0, 0, ClientWidth, HeadingHeight);
    heading->setAlignment(Qt::AlignCenter);
    // Verdana 22 where it fits; a wider stand-in font steps down until the heading fits.
    for (int pixels = HeadingPixels; pixels > TextPixels; --pixels) {
        heading->setFont(Verdana(pixels, true));
        // The room is 505 - 2 * 24 = 457 pixels. If no size fits, the heading keeps the last one
        // tried, 15.
        if (QFontMetrics(heading->font()).horizontalAdvance(heading->text()) <= ClientWidth - 2 * PanelLeft)
            break;
    }
    heading->setStyleSheet(QStringLiteral("color: white;"));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("VersionPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    column->addWidget(PanelLabel("InfoLabel",
                                 QStringLiteral("There is a new version update available for download. Click the link "
                                                "below to learn how to download and install the latest version."),
                                 panel));
    InstalledLabel = PanelLabel("InstalledLabel", QString(), panel);
    AvailableLabel = PanelLabel("AvailableLabel", QString(), panel);
    column->addWidget(InstalledLabel);
    column->addWidget(AvailableLabel);
    auto *link = new ClickLabel(QStringLiteral("Click Here to Close Software and go to the  Download Page"), panel);
    link->setObjectName(QStringLiteral("DownloadLinkLabel"));
    link->setFont(Verdana(TextPixels, true));
    link->setTextFormat(Qt::PlainText);
    link->setWordWrap(true);
    link->setCursor(Qt::PointingHandCursor);
    // The label is a descendant of the form and is destroyed with it, so the captured pointer
    // stays valid for as long as the label can be clicked.
    link->onClick = [this] { DownloadLinkClick(); };
    DownloadLinkLabel = link;
    column->addWidget(link);
    column->addStretch(1);

    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setGeometry(CloseLeft, CloseTop, CloseWidth, CloseHeight);
    CloseBtn->setFont(Verdana(TextPixels));
    // Buttons in a QDialog are auto-default; without this the Enter key would press Close.
    CloseBtn->setAutoDefault(false);
    connect(CloseBtn, &QPushButton::clicked, this, &TVersionForm::CloseBtnClick);
}

void TVersionForm::showEvent(QShowEvent *event)
{
    // The base class may place the dialog itself, so it runs first and CentreOver has the last
    // word.
    QDialog::showEvent(event);
    FormShow();
}

void TVersionForm::FormShow()
{
    CentreOver(this, parentWidget());
    // The length is passed along, so the version needs no terminating zero.
    const QString installed = QString::fromLatin1(SOFTVERSION.data(), qsizetype(SOFTVERSION.size()));
    InstalledLabel->setText(QStringLiteral("Installed Version: ") + installed);
    AvailableLabel->setText(QStringLiteral("Available Version: ") +
                            (vendor_ ? vendor_->SOFTCHECKEDVERSION : QString()));
}

void TVersionForm::DownloadLinkClick()
{
    if (!vendor_)
        return;
    const QString page = vendor_->DownloadURL + QStringLiteral("?ver=") +
                         QString::fromLatin1(SOFTVERSION.data(), qsizetype(SOFTVERSION.size()));
    // The program ends only when the user can go on in the browser.
    if (!ShowWebpage(page)) {
        ShowWarningMessage(QStringLiteral("No web browser could be started. The download page is ") + page);
        return;
    }
    // The dialog is hidden and its result set before the signal goes out, so a directly connected
    // receiver does not run behind this window.
    accept();
    emit closeProgramRequested();
}

void TVersionForm::CloseBtnClick()
{
    // Escape and the title bar's close button also end in QDialog's reject, so these ways out
    // leave the program running.
    reject();
}

} // namespace quillora
