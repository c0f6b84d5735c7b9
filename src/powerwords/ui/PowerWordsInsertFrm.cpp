/*
 * Gathers typed or pasted lines and hands them to the owning window, keeping no list of its own.
 * The constructor builds the layout and connects the buttons; ShowModal then places the dialog
 * through FormShow and blocks in exec until accept or reject. DoneBtnClick refuses blank text,
 * otherwise clears the owner's search, passes on the split lines, empties the box and closes.
 */
#include "powerwords/ui/PowerWordsInsertFrm.h"

#include "common/Codecs.h"
#include "powerwords/ui/PowerWordsFrm.h"
#include "ui/Messages.h"
#include "ui/TextConvert.h"
#include "ui/WidgetStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillora {

TPowerWordsInsertForm *PowerWordsInsertForm = nullptr;

namespace {

constexpr int ClientWidth = 350;
constexpr int ClientHeight = 500;
constexpr int TopBandHeight = 27;
constexpr int BottomBandHeight = 39;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 25;
constexpr int SideMargin = 8;

} // namespace

TPowerWordsInsertForm::TPowerWordsInsertForm(TPowerWordsForm &powerWordsForm)
    : QDialog(&powerWordsForm), owner_(powerWordsForm)
{
    PowerWordsInsertForm = this;
    setObjectName(QStringLiteral("PowerWordsInsertForm"));
    setWindowTitle(QString::fromUtf8(powerwordsmsg::InsertCaption));
    setModal(true);
    // The minimum equals the starting size, so the dialog can grow but not shrink.
    setMinimumSize(ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *label = new QLabel(QString::fromUtf8(powerwordsmsg::EnterOnePerLineLabel), this);
    label->setObjectName(QStringLiteral("EnterLabel"));
    label->setFont(VerdanaFont());
    label->setFixedHeight(TopBandHeight);
    label->setContentsMargins(SideMargin, 0, SideMargin, 0);
    column->addWidget(label);

    WordsMemo_ = new QPlainTextEdit(this);
    WordsMemo_->setObjectName(QStringLiteral("WordsMemo"));
    WordsMemo_->setAccessibleName(QStringLiteral("Power words to add"));
    WordsMemo_->setAccessibleDescription(QStringLiteral("One word or phrase a line"));
    WordsMemo_->setFont(VerdanaFont());
    // With wrapping off, a long phrase stays on one screen line and cannot be mistaken for two
    // entries.
    WordsMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(SideMargin, 0, SideMargin, 0);
    middle->addWidget(WordsMemo_);
    // The stretch factor gives the text box all extra height; the bands above and below it are
    // fixed.
    column->addLayout(middle, 1);

    auto *bottom = new QWidget(this);
    bottom->setFixedHeight(BottomBandHeight);
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(SideMargin, 0, SideMargin, 0);
    buttons->addStretch(1);
    DoneBtn = MakeButton(QStringLiteral("DoneBtn"), QStringLiteral("Insert"), ButtonWidth, ButtonHeight, bottom);
    CancelBtn = MakeButton(QStringLiteral("CancelBtn"), QStringLiteral("Close"), ButtonWidth, ButtonHeight, bottom);
    buttons->addWidget(DoneBtn);
    buttons->addWidget(CancelBtn);
    column->addWidget(bottom);
    connect(DoneBtn, &QPushButton::clicked, this, &TPowerWordsInsertForm::DoneBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPowerWordsInsertForm::CancelBtnClick);
}

TPowerWordsInsertForm::~TPowerWordsInsertForm()
{
    // The test keeps this destructor from wiping a pointer that has since been set to another
    // dialog.
    if (PowerWordsInsertForm == this)
        PowerWordsInsertForm = nullptr;
}

int TPowerWordsInsertForm::ShowModal()
{
    // Placement has to come first, because exec does not return until the dialog is closed.
    FormShow();
    return exec();
}

void TPowerWordsInsertForm::FormShow()
{
    const QRect area = owner_.geometry();
    // Half the owner's size less half the dialog's: an owner at left 100 and 800 wide puts a 350
    // wide dialog at 100 + 400 - 175 = 325.
    move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
    WordsMemo_->setFocus();
}

void TPowerWordsInsertForm::DoneBtnClick()
{
    const QString text = WordsMemo_->toPlainText();
    // Trimming serves only this test; the untrimmed text goes on to InsertWords. The early return
    // leaves the dialog open with its text untouched.
    if (TrimText(text).isEmpty()) {
        ShowWarningMessage(QString::fromUtf8(powerwordsmsg::EnterOnePerLine));
        return;
    }
    // The filter goes first, since new entries that do not match the search would otherwise be
    // added out of sight.
    owner_.ClearSearch();
    owner_.InsertWords(SplitLines(ToText(text)));
    WordsMemo_->clear();
    owner_.ShowStatusMessage(QString::fromUtf8(powerwordsmsg::WordsAdded));
    accept();
}

void TPowerWordsInsertForm::CancelBtnClick()
{
    reject();
}

} // namespace quillora
