/*
 * Builds a frameless dialog of fixed size with a picture, plain text lines, links and two buttons,
 * and paints its own background and frame. The constructor creates every child and takes the link
 * addresses from the vendor services, which may be null; the links and the Resources button are
 * then hidden. Each show event fills in the version text and places the window. Link and Resources
 * clicks both end in ShowWebpage.
 */
#include "web/ui/AboutFrm.h"

#include "app/Version.h"
#include "ui/SchemeColours.h"
#include "web/ui/AboutPicture.h"
#include "web/ui/CentreOver.h"
#include "web/ui/ShowWebpage.h"
#include "web/ui/VendorServices.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace quillora {

TAboutForm *AboutForm = nullptr;

namespace {

constexpr int ClientWidth = 340;
constexpr int ClientHeight = 483;
constexpr int FrameWidth = 5;
const QColor FrameColour(0x2F, 0x90, 0xB2);
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 25;
// Verdana 11 read as points at 96 dpi; the smaller lines at 9 points.
constexpr int TextPixels = 14;
constexpr int SmallPixels = 12;

QFont Verdana(int pixels)
{
    QFont font(QStringLiteral("Verdana"));
    // DejaVu Sans stands in where Verdana is not installed.
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    return font;
}

// The label belongs to parent, which deletes it. Plain text format keeps Qt from reading the text
// as markup.
QLabel *TextLabel(const char *name, const QString &text, int pixels, const QRect &where, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(Verdana(pixels));
    label->setGeometry(where);
    return label;
}

} // namespace

// The vendor pointer is kept and used again when Resources is clicked, so a non-null vendor must
// outlive the form.
TAboutForm::TAboutForm(TVendorServices *vendor, QWidget *parent) : QDialog(parent), vendor_(vendor)
{
    AboutForm = this;
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Quillora"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(ClientWidth, ClientHeight);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("AboutImage"));
    picture->setGeometry((ClientWidth - AboutPictureWidth) / 2, 12, AboutPictureWidth, AboutPictureHeight);
    // Asks for the picture at the window's pixel ratio.
    picture->setPixmap(AboutPicture(devicePixelRatioF()));

    TextLabel("TitleLabel", QStringLiteral("Software Title: Quillora"), TextPixels, QRect(20, 296, 300, 20), this);
    VersionLabel = TextLabel("VersionLabel", QString(), TextPixels, QRect(20, 320, 150, 20), this);
    TextLabel("MakerLabel", QStringLiteral("Designed and Developed by Corvane Software"), SmallPixels,
              QRect(20, 346, 300, 20), this);

    // The vendor's sites, all on the configured host; the addresses are the program's own.
    const QString home = vendor ? vendor->HomeURL : QString();
    // A row with an empty address still gets its label, which is then hidden. The update address
    // carries the installed version after "?ver=", built from data and size, so no terminating
    // zero is assumed.
    const struct {
        QString text;
        QString address;
        QRect where;
    } links[] = {
        {QStringLiteral("Check for updates"),
         vendor ? vendor->DownloadURL + QStringLiteral("?ver=") +
                      QString::fromLatin1(SOFTVERSION.data(), qsizetype(SOFTVERSION.size()))
                : QString(),
         QRect(176, 320, 150, 20)},
        {QStringLiteral("Corvane Software"), home, QRect(20, 370, 150, 20)},
        {QStringLiteral("Quillora online help"), vendor ? vendor->HelpURL : QString(), QRect(20, 392, 150, 20)},
        {QStringLiteral("Writing resources"), vendor ? vendor->ResourcesURL : QString(), QRect(20, 414, 150, 20)},
    };
    int n = 0;
    for (const auto &l : links) {
        auto *label = new QLabel(this);
        // Numbers the object names in row order, from LinkLabel1 to LinkLabel4.
        label->setObjectName(QStringLiteral("LinkLabel%1").arg(++n));
        label->setTextFormat(Qt::RichText);
        label->setFont(Verdana(SmallPixels));
        // Both parts are escaped because the label reads this as rich text; a quote or "&" in an
        // address would otherwise alter the markup.
        label->setText(QStringLiteral("<a href=\"%1\" style=\"color:#1F5FA8\">%2</a>")
                           .arg(l.address.toHtmlEscaped(), l.text.toHtmlEscaped()));
        // With this off, Qt emits linkActivated and does not open the address itself, so clicks
        // reach OnAnchorClick.
        label->setOpenExternalLinks(false);
        label->setGeometry(l.where);
        // An empty home address hides every link, even those with an address of their own.
        label->setVisible(!l.address.isEmpty() && !home.isEmpty());
        connect(label, &QLabel::linkActivated, this, &TAboutForm::OnAnchorClick);
        LinkLabels << label;
    }
    auto *credit = TextLabel("IconCreditLabel",
                             QStringLiteral("Toolbar icons from your desktop's icon theme, or Qt's own standard icons"),
                             SmallPixels - 1, QRect(176, 370, 146, 64), this);
    credit->setWordWrap(true);
    credit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    credit->setStyleSheet(QStringLiteral("color: #6B6B6B;"));

    // 483 - 5 - 10 - 25 = 443, which leaves 10 pixels between the buttons and the frame.
    const int buttonTop = ClientHeight - FrameWidth - 10 - ButtonHeight;
    ResourcesBtn = new QPushButton(QStringLiteral("Resources"), this);
    ResourcesBtn->setObjectName(QStringLiteral("ResourcesBtn"));
    ResourcesBtn->setGeometry(20, buttonTop, ButtonWidth, ButtonHeight);
    // Keeps this button from becoming the default when it gets the focus, so Enter in the dialog
    // stays with Close unless changed elsewhere.
    ResourcesBtn->setAutoDefault(false);
    ResourcesBtn->setVisible(vendor && !vendor->ResourcesURL.isEmpty());
    connect(ResourcesBtn, &QPushButton::clicked, this, &TAboutForm::ResourcesBtnClick);
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setGeometry(ClientWidth - 20 - ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &TAboutForm::CloseBtnClick);

    // The window paints itself white in every scheme; its texts are paired with that.
    for (QLabel *label : findChildren<QLabel *>()) {
        // Runs after all labels exist, since findChildren sees only those already created. The
        // credit line keeps the grey of its style sheet and the links keep their inline colour, as
        // both take precedence over the palette.
        QPalette scheme = label->palette();
        scheme.setColor(QPalette::WindowText, TextOn(Qt::white));
        label->setPalette(scheme);
    }
}

void TAboutForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Without a pen, drawRect fills exactly the given rectangle; an outline would make each bar
    // one pixel larger.
    p.setPen(Qt::NoPen);
    p.setBrush(FrameColour);
    const QRect r = rect();
    p.drawRect(QRect(r.left(), r.top(), r.width(), FrameWidth));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: at height 483 it is
    // 482, and the bar covers rows 478 to 482.
    p.drawRect(QRect(r.left(), r.bottom() - FrameWidth + 1, r.width(), FrameWidth));
    p.drawRect(QRect(r.left(), r.top(), FrameWidth, r.height()));
    p.drawRect(QRect(r.right() - FrameWidth + 1, r.top(), FrameWidth, r.height()));
}

void TAboutForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TAboutForm::FormShow()
{
    // Set on each show, because the constructor leaves this label empty.
    VersionLabel->setText(QStringLiteral("Version: ") +
                          QString::fromLatin1(SOFTVERSION.data(), qsizetype(SOFTVERSION.size())));
    setFixedSize(ClientWidth, ClientHeight);
    CentreOver(this, parentWidget());
}

void TAboutForm::ResourcesBtnClick()
{
    // The button is hidden without a vendor, but the slot can still be called directly, so the
    // pointer is tested again.
    if (vendor_)
        ShowWebpage(vendor_->ResourcesURL);
}

void TAboutForm::OnAnchorClick(const QString &link)
{
    ShowWebpage(link);
}

void TAboutForm::CloseBtnClick()
{
    reject();
}

} // namespace quillora
