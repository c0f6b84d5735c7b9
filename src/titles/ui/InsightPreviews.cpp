/*
 * Paints three small widgets: a title as a search result, a subject line in a phone's and a
 * desktop's inbox, and a bar of word shares. Each keeps a copy of the data its setter is given and
 * asks for a repaint with update(); paintEvent then draws from that copy alone. The preview texts
 * are drawn as they come in TitlePreview::shown, so shortening them is up to whoever fills it. The
 * two previews share SearchFont and DrawCard.
 */
#include "titles/ui/InsightPreviews.h"

#include "ui/SchemeColours.h"
#include "ui/TextConvert.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace quillora {
namespace {

// The search engine's colours and sizes.
constexpr QRgb kResultTitleBlue = qRgb(0x1A, 0x0D, 0xAB);
constexpr QRgb kResultAddressGreen = qRgb(0x00, 0x66, 0x21);
constexpr QRgb kResultSnippetGrey = qRgb(0x4D, 0x51, 0x56);
constexpr int kResultWidth = 600;
constexpr int kResultPadding = 12;
constexpr int kInboxRowHeight = 44;
constexpr int kPhoneWidth = 300;
constexpr QRgb kFrame = qRgb(0xD5, 0xDB, 0xE6);
constexpr QRgb kInboxText = qRgb(0x20, 0x21, 0x24);

QFont SearchFont(int px, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Sizes are in pixels, not points, so the text keeps its proportion to the fixed pixel
    // positions used below whatever the screen's resolution setting.
    f.setPixelSize(px);
    f.setBold(bold);
    f.setKerning(false); // widths are measured without kerning
    return f;
}

void DrawCard(QPainter &p, const QRect &r)
{
    p.setPen(QColor(kFrame));
    // The card is white under a dark palette too, which the fixed text colours rely on to stay
    // readable.
    p.setBrush(Qt::white);
    // Half a pixel inwards puts the one-pixel outline on pixel centres, so it stays sharp and
    // inside r.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace

SearchPreviewBox::SearchPreviewBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchPreview"));
    // A virtual call in a constructor runs this class's own sizeHint(), even for an object of a
    // derived class.
    setMinimumSize(sizeHint());
}

void SearchPreviewBox::setPreview(const TitlePreview &preview)
{
    preview_ = preview;
    update();
}

QSize SearchPreviewBox::sizeHint() const
{
    // 600 for the result and 12 of padding on both sides make 624.
    return {kResultWidth + 2 * kResultPadding, 96};
}

void SearchPreviewBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawCard(p, rect());
    const int x = kResultPadding;
    p.setFont(SearchFont(12));
    p.setPen(QColor(kResultAddressGreen));
    p.drawText(x, 24, QStringLiteral("https://www.example.com \u203A articles"));
    p.setFont(SearchFont(20));
    p.setPen(QColor(kResultTitleBlue));
    // The y values are baselines, not tops. Drawing at a point neither wraps nor shortens, so an
    // overlong title runs on to the widget's edge.
    p.drawText(x, 54, ToQString(preview_.shown));
    p.setFont(SearchFont(13));
    p.setPen(QColor(kResultSnippetGrey));
    p.drawText(x, 80, QStringLiteral("The page's description appears here, under the title the reader decides on."));
}

InboxPreviewBox::InboxPreviewBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InboxPreview"));
    setMinimumSize(sizeHint());
}

void InboxPreviewBox::setPreviews(const TitlePreview &phone, const TitlePreview &desktop)
{
    phone_ = phone;
    desktop_ = desktop;
    update();
}

QSize InboxPreviewBox::sizeHint() const
{
    // Two rows of 44 and 12 more make 100; the second row starts at 52 and ends at 96.
    return {kResultWidth + 2 * kResultPadding, 2 * kInboxRowHeight + 12};
}

void InboxPreviewBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const auto row = [&p](const QRect &r, const QString &device, const TitlePreview &subject) {
        DrawCard(p, r);
        p.setPen(QColor(kInboxText));
        p.setFont(SearchFont(12, true));
        // In a row 44 high this rectangle covers 4 to 20 and the subject's below covers 20 to 42,
        // so the two lines do not overlap. Sender and device share the upper one, aligned to
        // opposite sides.
        p.drawText(r.adjusted(10, 4, -10, -24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Your newsletter"));
        p.setFont(SearchFont(11));
        p.setPen(QColor(kResultSnippetGrey));
        p.drawText(r.adjusted(10, 4, -10, -24), Qt::AlignRight | Qt::AlignVCenter, device);
        p.setFont(SearchFont(13));
        p.setPen(QColor(kInboxText));
        p.drawText(r.adjusted(10, 20, -10, -2), Qt::AlignLeft | Qt::AlignVCenter, ToQString(subject.shown));
    };
    row(QRect(0, 0, kPhoneWidth, kInboxRowHeight), QStringLiteral("phone"), phone_);
    // The desktop row follows the widget's width, while the phone row stays 300 wide.
    row(QRect(0, kInboxRowHeight + 8, width(), kInboxRowHeight), QStringLiteral("desktop"), desktop_);
}

WordBalanceBar::WordBalanceBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WordBalanceBar"));
    setMinimumHeight(22);
}

void WordBalanceBar::setBalance(const WordBalance &balance)
{
    balance_ = balance;
    update();
}

QSize WordBalanceBar::sizeHint() const
{
    return {kResultWidth, 22};
}

QColor WordBalanceBar::PowerColour()
{
    return QColor(0xE0, 0x6C, 0x1F);
}
QColor WordBalanceBar::EmotionalColour()
{
    return QColor(0xC2, 0x3B, 0x6E);
}
QColor WordBalanceBar::CommonColour()
{
    return QColor(0x3C, 0x7D, 0xC4);
}
QColor WordBalanceBar::UncommonColour()
{
    return QColor(0x5B, 0xB0, 0x6A);
}

void WordBalanceBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(r, 5, 5);
    // The fills below are plain rectangles; the clip gives the bar its rounded ends.
    p.setClipPath(clip);
    // The bar's empty track: a shade of the window under a dark palette.
    const QColor window = palette().color(QPalette::Window);
    p.fillRect(
        r, SchemeColour(palette(), QColor(0xEE, 0xF2, 0xF9), Mix(window, palette().color(QPalette::WindowText), 0.12)));
    // Without words the division below would be by zero, so the empty track is left showing.
    if (balance_.words > 0) {
        // In the order of the legend under the bar.
        const std::pair<int, QColor> parts[] = {{balance_.common, CommonColour()},
                                                {balance_.uncommon, UncommonColour()},
                                                {balance_.emotional, EmotionalColour()},
                                                {balance_.power, PowerColour()}};
        double x = r.left();
        for (const auto &[count, colour] : parts) {
            // r.width() is a double, so the shares are not rounded to whole pixels: 3 of 12 words
            // on a width of 600 take 150. Where the four counts add up to less than words, the
            // track stays visible at the right.
            const double w = r.width() * count / balance_.words;
            p.fillRect(QRectF(x, r.top(), w, r.height()), colour);
            x += w;
        }
    }
    // The outline runs along the clip's edge, so with clipping on the outer half of its line would
    // be cut away.
    p.setClipping(false);
    p.setPen(QColor(kFrame));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 5, 5);
}

} // namespace quillora
