#pragma once
// The callout-shaped hint popup and ShowMyHintForm, which points it at a control.

#include <QWidget>

class QLabel;

namespace quillora {

enum class CalloutSide { Bottom, Top, Left };

// The panel that draws the callout: a rounded box with a pointer on one edge.
class THintCalloutPanel : public QWidget {
    Q_OBJECT
public:
    explicit THintCalloutPanel(QWidget *parent = nullptr);
    CalloutSide pointerSide() const { return side_; }
    void setPointerSide(CalloutSide side);
    // The depth of the pointer in pixels; the label sits inside the box beside it.
    static constexpr int PointerDepth = 10;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CalloutSide side_ = CalloutSide::Bottom;
};

// The popup: a frameless tool window holding the callout panel and its label. It takes no focus
// and stays open until its owner closes it.
class THintPopup : public QWidget {
    Q_OBJECT
public:
    explicit THintPopup(QWidget *parent = nullptr);
    THintCalloutPanel *HintCalloutPanel() const { return panel_; }
    QLabel *HintLabel() const { return label_; }
    // The placement last chosen: "top", "bottom" or "right".
    QString placement() const { return placement_; }
    void setPlacement(const QString &placement) { placement_ = placement; }

private:
    THintCalloutPanel *panel_;
    QLabel *label_;
    QString placement_ = QStringLiteral("top");
};

// Closes HintPopup if open; for myposition "top", "bottom" or "right" sets its placement, pointer
// edge and label alignment ("right" also sets the label margins top 0, bottom 15, left 15, right 5,
// which later "top" or "bottom" hints keep); any other text keeps them. Then sizes it wt × ht,
// puts myhint (plain text) into the label and opens it next to Sender.
void ShowMyHintForm(QWidget *Sender, THintPopup *HintPopup, const QString &myposition, const QString &myhint, int wt,
                    int ht);

} // namespace quillora
