/*
 * Fills a tab with a clickable picture above a rich-text message, both taken from one answer of
 * the vendor. LoadWelcomeContent waits until the vendor is ready, sends the query and hands the
 * result to showAnswer, which shows the text at once or, when a picture is named, after that
 * request has ended. Page and vendor may go away between these steps, so the vendor is held
 * through a QPointer and tested again before use. Without a host or an answer the tab is hidden.
 */
#include "web/ui/WelcomePage.h"

#include "ui/SchemeColours.h"
#include "ui/TextConvert.h"
#include "web/WelcomeAnswer.h"
#include "web/ui/ShowWebpage.h"
#include "web/ui/VendorClients.h"
#include "web/ui/VendorServices.h"
#include "web/ui/WelcomeTextLabel.h"

#include <QBuffer>
#include <QFrame>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace quillora {
namespace {

// Height of the picture area until showPicture finds a usable height in the answer.
constexpr int FirstImageHeight = 121;
// Used for the frame's drawn border and again in the layout margins, which come to 9 and 7 pixels,
// so the text stays clear of the line.
constexpr int TextBorder = 3;
// "Font size 15" read as 15 points at 96 dpi.
constexpr int TextPixels = 20;
constexpr int AnalyzerTabIndex = 1;
// A picture may take at most this much memory once decoded.
constexpr int ImageAllocationLimitMiB = 64;

} // namespace

TWelcomeImage::TWelcomeImage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomeImage"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(FirstImageHeight);
}

void TWelcomeImage::setPicture(const QPixmap &picture)
{
    picture_ = picture;
    update();
}

void TWelcomeImage::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is enlarged as well as reduced. A 400 x 100 picture in an area of 600 x 121
    // becomes 484 x 121 and starts at x = (600 - 484) / 2 = 58.
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawPixmap(target, picture_);
}

void TWelcomeImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

// The page does not add itself to the tabs; the caller must, or hideTab finds no index for it.
TWelcomePage::TWelcomePage(QTabWidget *tabs) : QWidget(tabs), tabs_(tabs)
{
    setObjectName(QStringLiteral("WelcomeTab"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    WelcomeImage = new TWelcomeImage(this);
    // Hidden until a picture has been decoded, so the text has the whole tab when there is none.
    WelcomeImage->hide();
    WelcomeImage->onClick = [this] { WelcomeImageClick(); };
    column->addWidget(WelcomeImage);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("WelcomeTextFrame"));
    frame->setStyleSheet(
        QStringLiteral("#WelcomeTextFrame { background: white; border: %1px solid #2F90B2; }").arg(TextBorder));
    auto *inside = new QVBoxLayout(frame);
    inside->setContentsMargins(TextBorder + 6, TextBorder + 4, TextBorder + 6, TextBorder + 4);
    WelcomeText = new TWelcomeTextLabel(frame);
    WelcomeText->setObjectName(QStringLiteral("WelcomeText"));
    // The frame stays white in every scheme: the welcome text and its links are paired with it.
    QPalette paper = WelcomeText->palette();
    paper.setColor(QPalette::Text, TextOn(Qt::white));
    paper.setColor(QPalette::Link, QColor(0x1F5FA8));
    WelcomeText->setPalette(paper);
    QFont font(QStringLiteral("Verdana"));
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(TextPixels);
    WelcomeText->setFont(font);
    WelcomeText->document()->setDefaultFont(font);
    connect(WelcomeText, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &link) { WelcomeTextAnchorClick(link.toString()); });
    inside->addWidget(WelcomeText);
    column->addWidget(frame, 1);
}

void TWelcomePage::hideTab()
{
    // The tab is hidden, not removed, so the indexes do not shift and AnalyzerTabIndex still names
    // the second tab.
    tabs_->setTabVisible(tabs_->indexOf(this), false);
    tabs_->setCurrentIndex(AnalyzerTabIndex);
}

void TWelcomePage::LoadWelcomeContent(TVendorServices &vendor)
{
    vendor_ = &vendor;
    if (!vendor.HasHost()) {
        hideTab();
        return;
    }
    // The callback may run after the page is gone, hence the QPointer in place of a bare this.
    vendor.WhenReady([page = QPointer<TWelcomePage>(this)] {
        if (!page || !page->vendor_)
            return;
        // The query and the fetcher are taken only now, when the vendor has reported ready.
        CorvaneConnect(page->vendor_->WelcomeQuery(), page->vendor_->PageFetch(), page,
                       [page](const QString &result) { page->showAnswer(result); });
    });
}

void TWelcomePage::showAnswer(const QString &result)
{
    if (result.isEmpty() || !vendor_) {
        hideTab();
        return;
    }
    const WelcomeAnswer answer = ParseWelcomeAnswer(ToText(result));
    const QString text = ToQString(answer.text);
    if (answer.imageUrl.empty()) {
        WelcomeText->ShowWelcomeText(text);
        return;
    }
    const QString link = ToQString(answer.linkUrl);
    const QString heightField = ToQString(answer.heightField);
    // The text waits for the picture request, and both outcomes end by showing it, so a failed
    // picture costs only its own area.
    vendor_->ImageClient().Get(ToQString(answer.imageUrl), this,
                               [this, text, link, heightField](const std::optional<QByteArray> &bytes) {
                                   if (bytes)
                                       showPicture(*bytes, link, heightField);
                                   WelcomeText->ShowWelcomeText(text);
                               });
}

void TWelcomePage::showPicture(const QByteArray &bytes, const QString &link, const QString &heightField)
{
    // QBuffer needs a non-const array that outlives it. The copy shares its data, and being
    // declared first it is destroyed last.
    QByteArray encoded = bytes;
    QBuffer buffer(&encoded);
    QImageReader reader(&buffer);
    // Has to be set before read. A 5000 x 5000 picture at four bytes a pixel needs about 95 MiB,
    // so it is refused and read returns a null image.
    reader.setAllocationLimit(ImageAllocationLimitMiB);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    WelcomeImage->show();
    WelcomeImage->setPicture(QPixmap::fromImage(image));
    // The link is kept in the vendor object, where WelcomeImageClick looks for it, and only once
    // the picture has decoded.
    if (vendor_)
        vendor_->WelcomeImageURL = link;
    if (const auto height = WelcomeImageHeight(ToText(heightField)))
        WelcomeImage->setFixedHeight(*height);
    WelcomeImage->update();
}

void TWelcomePage::WelcomeImageClick()
{
    // A link of nothing but blanks counts as none, so the click does nothing.
    if (vendor_ && !TrimText(vendor_->WelcomeImageURL).isEmpty())
        ShowOutsideWebpage(vendor_->WelcomeImageURL);
}

void TWelcomePage::WelcomeTextAnchorClick(const QString &AAnchor)
{
    ShowOutsideWebpage(AAnchor);
}

} // namespace quillora
