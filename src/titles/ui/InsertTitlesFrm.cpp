/*
 * Collects titles, one per line, from typing, the clipboard or a text file, and offers them
 * through Text() and Lines() once Go has set doAnalyze and accepted the dialog. The text can be in
 * two places: the text box or, after ShowRemainder() on a hidden dialog, the list in
 * pendingRemainder_, which takes precedence while it is set. Showing, pasting and opening a file
 * therefore call ApplyRemainder() before they use the box. Changes made by code go through
 * setText(), which drops the list so that old lines cannot replace newer text.
 */
#include "titles/ui/InsertTitlesFrm.h"

#include "titles/FileNames.h"
#include "titles/TitleLines.h"
#include "titles/TitleListFile.h"
#include "titles/ui/GridRoutines.h"
#include "ui/Messages.h"
#include "ui/TextConvert.h"
#include "ui/UserInteraction.h"
#include "ui/WidgetStyle.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include <filesystem>

namespace quillora {

TInsertTitlesForm *InsertTitlesForm = nullptr;

namespace {

constexpr int ClientWidth = 550;
constexpr int ClientHeight = 450;
constexpr int TopStripHeight = 33;
constexpr int BottomStripHeight = 39;
constexpr int MemoMargin = 8;
constexpr int SmallButtonWidth = 60;
constexpr int WideButtonWidth = 80;
constexpr int ButtonHeight = 25;
constexpr int ButtonTop = 8;
// Go has its left edge at 379 in a dialog 550 wide, so the distance is 171; at a width of 700 it
// moves to 700 - 171 = 529.
constexpr int GoFromRight = ClientWidth - 379;     // "Go" and "Cancel" keep their distance to the
constexpr int CancelFromRight = ClientWidth - 462; // right edge when the dialog is resized
constexpr int SmallestPromptPixels = 9;
constexpr int PromptLeft = 12;
constexpr int TotalLeft = 279;
constexpr int LabelTop = 8;
constexpr int PromptGap = 6;

} // namespace

TInsertTitlesForm::TInsertTitlesForm(QWidget *mainWindow) : QDialog(mainWindow), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("InsertTitlesForm"));
    setWindowTitle(QStringLiteral("Insert Titles & Headlines"));
    setModal(true);
    resize(ClientWidth, ClientHeight);
    setMinimumSize(ClientWidth, ClientHeight);

    PromptLabel = new QLabel(QStringLiteral("Enter your titles and/or headlines, one per line:"), this);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    PromptLabel->setTextFormat(Qt::PlainText);
    // The prompt takes the largest size up to the buttons' at which it ends before the count.
    QFont promptFont = VerdanaFont();
    // The prompt has 279 - 12 - 6 = 261 pixels. The size drops by one until the text fits or
    // reaches 9 pixels, where the loop stops even if the text is still too wide.
    while (promptFont.pixelSize() > SmallestPromptPixels &&
           QFontMetrics(promptFont).horizontalAdvance(PromptLabel->text()) > TotalLeft - PromptLeft - PromptGap)
        promptFont.setPixelSize(promptFont.pixelSize() - 1);
    PromptLabel->setFont(promptFont);
    TotalLabel = new QLabel(QStringLiteral("Total: 0"), this);
    TotalLabel->setObjectName(QStringLiteral("TotalLabel"));
    QFont totalFont = promptFont;
    totalFont.setBold(true);
    TotalLabel->setFont(totalFont);
    TotalLabel->setTextFormat(Qt::PlainText);

    TitlesMemo = new QPlainTextEdit(this);
    TitlesMemo->setObjectName(QStringLiteral("TitlesMemo"));
    TitlesMemo->setAccessibleName(QStringLiteral("Titles to analyse"));
    TitlesMemo->setAccessibleDescription(QStringLiteral("One title a line"));
    TitlesMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control instead of putting a tab character into a title.
    TitlesMemo->setTabChangesFocus(true);

    FileBtn = MakeButton(QStringLiteral("FileBtn"), QStringLiteral("Open"), SmallButtonWidth, ButtonHeight, this);
    PasteBtn = MakeButton(QStringLiteral("PasteBtn"), QStringLiteral("Paste"), SmallButtonWidth, ButtonHeight, this);
    ClearBtn = MakeButton(QStringLiteral("ClearBtn"), QStringLiteral("Clear"), SmallButtonWidth, ButtonHeight, this);
    GoBtn = MakeButton(QStringLiteral("GoBtn"), QStringLiteral("Go"), WideButtonWidth, ButtonHeight, this);
    CancelBtn = MakeButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), WideButtonWidth, ButtonHeight, this);
    FileBtn->setToolTip(QStringLiteral("Add the titles of a text file, one per line"));
    PasteBtn->setToolTip(QStringLiteral("Add the titles on the clipboard"));
    ClearBtn->setToolTip(QStringLiteral("Remove every title"));
    GoBtn->setToolTip(QStringLiteral("Analyse every title"));

    connect(FileBtn, &QPushButton::clicked, this, &TInsertTitlesForm::FileBtnClick);
    connect(PasteBtn, &QPushButton::clicked, this, &TInsertTitlesForm::PasteBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TInsertTitlesForm::ClearBtnClick);
    connect(GoBtn, &QPushButton::clicked, this, &TInsertTitlesForm::GoBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TInsertTitlesForm::CancelBtnClick);
    // Keeps the count right while the user types, which does not pass through setText().
    connect(TitlesMemo, &QPlainTextEdit::textChanged, this, &TInsertTitlesForm::SetTotalItems);
    layoutControls();
}

// Places the controls by hand from the current size, as the dialog has no layout object; it runs
// at construction and again on each resize.
void TInsertTitlesForm::layoutControls()
{
    const int w = width();
    const int h = height();
    PromptLabel->move(PromptLeft, LabelTop);
    PromptLabel->adjustSize();
    TotalLabel->move(TotalLeft, LabelTop);
    TotalLabel->resize(w - TotalLeft - MemoMargin, TotalLabel->sizeHint().height());
    // The box takes what the two strips leave: at 550 x 450 it is 534 wide and 450 - 33 - 39 = 378
    // high.
    TitlesMemo->setGeometry(MemoMargin, TopStripHeight, w - 2 * MemoMargin, h - TopStripHeight - BottomStripHeight);
    const int buttonTop = h - BottomStripHeight + ButtonTop;
    FileBtn->move(8, buttonTop);
    PasteBtn->move(71, buttonTop);
    ClearBtn->move(134, buttonTop);
    GoBtn->move(w - GoFromRight, buttonTop);
    CancelBtn->move(w - CancelFromRight, buttonTop);
}

void TInsertTitlesForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

void TInsertTitlesForm::showEvent(QShowEvent *event)
{
    // Brings the box up to date before it is seen, so lines kept while the dialog was hidden
    // appear at once.
    ApplyRemainder();
    // Clears the answer of an earlier Go, so closing the dialog with Escape also leaves it false.
    doAnalyze = false;
    CenterOnWindow(*this, mainWindow_);
    QDialog::showEvent(event);
    TitlesMemo->setFocus();
}

void TInsertTitlesForm::setText(const QString &text)
{
    // New text replaces a waiting list. Without the reset Text() would go on returning the list
    // and the next showing would overwrite the box with it.
    pendingRemainder_.reset();
    TitlesMemo->setPlainText(text);
    SetTotalItems();
}

QString TInsertTitlesForm::Text() const
{
    // Answers from the list without writing it to the box, so this const method leaves the state
    // as it is.
    if (pendingRemainder_)
        return pendingRemainder_->join(QChar(TitleLineBreak));
    return TitlesMemo->toPlainText();
}

QStringList TInsertTitlesForm::Lines() const
{
    QStringList lines;
    // The type needs its namespace here, because inside the class the plain name Text means the
    // method.
    for (const quillora::Text &line : TitleLinesOf(ToText(Text())))
        lines << ToQString(line);
    return lines;
}

void TInsertTitlesForm::ShowRemainder(const QStringList &lines)
{
    // A visible box is written at once, since no showEvent is due to do it. A hidden one gets just
    // the list, so repeated calls during a run do not rewrite the box and recount its lines.
    if (isVisible()) {
        setText(lines.join(QChar(TitleLineBreak)));
        return;
    }
    pendingRemainder_ = lines;
}

void TInsertTitlesForm::ApplyRemainder()
{
    // The joined string is a new one, so setText() can reset the list it was made from. With no
    // list waiting this does nothing and may be called repeatedly.
    if (pendingRemainder_)
        setText(pendingRemainder_->join(QChar(TitleLineBreak)));
}

void TInsertTitlesForm::SetTotalItems()
{
    TotalLabel->setText(QStringLiteral("Total: %1").arg(CountTitleLines(ToText(TitlesMemo->toPlainText()))));
}

void TInsertTitlesForm::PasteText(const QString &text)
{
    // The paste is added to what the box holds, so waiting lines must be in it first; otherwise
    // setText() would discard them.
    ApplyRemainder();
    setText(ToQString(PasteTitleText(ToText(TitlesMemo->toPlainText()), ToText(text))));
}

void TInsertTitlesForm::PasteBtnClick()
{
    PasteText(PasteFromClip());
}

void TInsertTitlesForm::ClearBtnClick()
{
    setText(QString());
}

void TInsertTitlesForm::GoBtnClick()
{
    // Text of nothing but blanks counts as empty; the dialog then stays open with its text
    // unchanged.
    if (TrimText(Text()).isEmpty()) {
        ShowWarningMessage(QString::fromUtf8(insertmsg::EnterAtLeastOne));
        return;
    }
    // Set before accept(), so the flag is already true when whoever waits for the dialog to close
    // reads it.
    doAnalyze = true;
    accept();
}

void TInsertTitlesForm::CancelBtnClick()
{
    doAnalyze = false;
    reject();
}

void TInsertTitlesForm::FileBtnClick()
{
    // Calling an empty std::function throws, so an unset callback gives an empty starting folder
    // instead.
    const QString path = Interaction().openFileName(QStringLiteral("Open"), workingDir ? workingDir() : QString(),
                                                    QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)"));
    if (path.isEmpty())
        return;
    OpenTitleFile(path);
}

void TInsertTitlesForm::OpenTitleFile(const QString &path)
{
    if (!CheckFileExtention(ToText(path), u"txt")) {
        ShowWarningMessage(ToQString(UnrecognizedFileWarning) + QStringLiteral("txt"));
        return;
    }
    // The merge starts from the box's text, so waiting lines have to be there to be kept and
    // compared with the file's lines.
    ApplyRemainder();
    // Lines compare as Qt compares without regard to letter case, as the run does when it takes
    // them up.
    TitleLineMerge merge(ToText(TitlesMemo->toPlainText()),
                         [](TextView line) { return ToText(ToQString(line).toCaseFolded()); });
    bool anyText = false;
    try {
        // Lines go into the merge, not the box, so an error halfway through the file leaves the
        // dialog's text as it was. The callback also notes whether a line holds more than blanks.
        ReadTitleListFile(std::filesystem::path(path.toStdString()), [&](TextView line) {
            anyText = anyText || !TrimView(line).empty();
            merge.Offer(line);
        });
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    // Three outcomes: a file of blank lines gives the warning, a file that adds nothing to the
    // text changes nothing and says nothing, and otherwise the merged text replaces the box's.
    if (!anyText)
        ShowWarningMessage(QString::fromUtf8(insertmsg::NoData));
    else if (merge.AddedCount() > 0)
        setText(ToQString(merge.Result()));
    // Reached for a file without titles too, but not after a wrong extension or a read error, so
    // those leave the stored folder alone.
    if (saveWorkingDir)
        saveWorkingDir(FolderOf(path));
    SetTotalItems();
}

TInsertTitlesForm::~TInsertTitlesForm()
{
    // Clears the global pointer if it refers to this dialog; one that points to another instance
    // is left alone.
    if (InsertTitlesForm == this)
        InsertTitlesForm = nullptr;
}

} // namespace quillora
