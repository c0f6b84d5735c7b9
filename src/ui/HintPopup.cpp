/*
 * Shows a hint as a callout bubble beside a widget. The popup is a frameless tooltip window
 * holding a panel, which paints the bubble and its pointer, and a label inside the panel for the
 * text. ShowMyHintForm drives both: it hides the popup, sets the pointer's side and the label's
 * alignment, fixes the size, places the window against the sender and shows it again.
 */
#include "ui/HintPopup.h"

#include "ui/SchemeColours.h"

#include <QLabel>

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace quillora {
namespace {

constexpr int CornerRadius = 6;
constexpr int PointerHalfWidth = 8;
const QColor CalloutFill(255, 255, 225);
const QColor CalloutBorder(107, 107, 107);

} // namespace

THintCalloutPanel::THintCalloutPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HintCalloutPanel"));
    // Leaves the pixels outside the painted outline see-through, so the rounded corners and the
    // space beside the pointer show what lies behind.
    setAttribute(Qt::WA_TranslucentBackground);
}

void THintCalloutPanel::setPointerSide(CalloutSide side)
{
    side_ = side;
    update();
}

void THintCalloutPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the border whole: a
    // panel 100 wide gives a box from 0.5 to 99.5, stroked from 0 to 100.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPolygonF pointer;
    // The box gives up PointerDepth on the pointer's side, and the tip reaches back out to the
    // edge the box had before.
    switch (side_) {
    case CalloutSide::Bottom: {
        box.setBottom(box.bottom() - PointerDepth);
        const qreal cx = box.center().x();
        pointer << QPointF(cx - PointerHalfWidth, box.bottom()) << QPointF(cx, box.bottom() + PointerDepth)
                << QPointF(cx + PointerHalfWidth, box.bottom());
        break;
    }
    case CalloutSide::Top: {
        box.setTop(box.top() + PointerDepth);
        const qreal cx = box.center().x();
        pointer << QPointF(cx - PointerHalfWidth, box.top()) << QPointF(cx, box.top() - PointerDepth)
                << QPointF(cx + PointerHalfWidth, box.top());
        break;
    }
    case CalloutSide::Left: {
        box.setLeft(box.left() + PointerDepth);
        const qreal cy = box.center().y();
        pointer << QPointF(box.left(), cy - PointerHalfWidth) << QPointF(box.left() - PointerDepth, cy)
                << QPointF(box.left(), cy + PointerHalfWidth);
        break;
    }
    }
    QPainterPath path;
    path.addRoundedRect(box, CornerRadius, CornerRadius);
    QPainterPath tip;
    tip.addPolygon(pointer);
    tip.closeSubpath();
    // Uniting the shapes removes the line they share, so the border doesn't cross the pointer's
    // base.
    path = path.united(tip);
    painter.setPen(QPen(CalloutBorder, 1));
    painter.setBrush(CalloutFill);
    painter.drawPath(path);
}

THintPopup::THintPopup(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), panel_(new THintCalloutPanel(this)),
      label_(new QLabel(panel_))
{
    setObjectName(QStringLiteral("HintPopup"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    label_->setObjectName(QStringLiteral("HintLabel"));
    // The callout keeps its pale yellow in every scheme, so its text is paired with it.
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, TextOn(CalloutFill));
    label_->setPalette(palette);
    // Any markup in a hint appears literally instead of being rendered.
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel_);
    auto *inner = new QVBoxLayout(panel_);
    // PointerDepth is kept free on all four sides, so the text clears the pointer whichever side
    // it is on.
    inner->setContentsMargins(THintCalloutPanel::PointerDepth, THintCalloutPanel::PointerDepth,
                              THintCalloutPanel::PointerDepth, THintCalloutPanel::PointerDepth);
    inner->addWidget(label_);
}

void ShowMyHintForm(QWidget *Sender, THintPopup *HintPopup, const QString &myposition, const QString &myhint, int wt,
                    int ht)
{
    if (!HintPopup)
        return;
    HintPopup->hide();
    QLabel *label = HintPopup->HintLabel();
    THintCalloutPanel *panel = HintPopup->HintCalloutPanel();
    // The pointer sits opposite the placement: a hint above its sender points down. Any other
    // position string keeps the placement, side and alignment already set.
    if (myposition == QLatin1String("top")) {
        HintPopup->setPlacement(myposition);
        panel->setPointerSide(CalloutSide::Bottom);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    } else if (myposition == QLatin1String("bottom")) {
        HintPopup->setPlacement(myposition);
        panel->setPointerSide(CalloutSide::Top);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    } else if (myposition == QLatin1String("right")) {
        HintPopup->setPlacement(myposition);
        panel->setPointerSide(CalloutSide::Left);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setContentsMargins(15, 0, 5, 15);
    }
    // The size is the caller's; the layout does not grow it to the label's wish.
    HintPopup->setFixedSize(std::max(wt, 1), std::max(ht, 1));
    label->setText(myhint);
    // Without a sender the popup is shown without being moved.
    if (Sender) {
        const QPoint origin = Sender->mapToGlobal(QPoint(0, 0));
        const QRect target(origin, Sender->size());
        QPoint at;
        // For "top", a sender at (100, 200) sized 80 x 20 with wt 120 and ht 50 has centre x 139,
        // so the popup goes to (79, 150) and ends just above y 200. QRect's bottom() and right()
        // are the last pixel inside, hence the + 1 in the other two cases.
        const QString placement = HintPopup->placement();
        if (placement == QLatin1String("bottom"))
            at = QPoint(target.center().x() - wt / 2, target.bottom() + 1);
        else if (placement == QLatin1String("right"))
            at = QPoint(target.right() + 1, target.center().y() - ht / 2);
        else
            at = QPoint(target.center().x() - wt / 2, target.top() - ht);
        HintPopup->move(at);
    }
    HintPopup->show();
}

} // namespace quillora
