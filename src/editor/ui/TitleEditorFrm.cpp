/*
 * Runs the dialog in which one title of the table is rewritten and scored. A row's title is
 * stripped of HTML and placed in the rich editor; typing updates just the character and word
 * counts, while loading a row, the calculate button and Enter run the full analysis that fills the
 * score bar, the bold words, the box colours and the suggestions. Done writes the text back to the
 * remembered row and marks that row's other results as out of date, whereas Close leaves the table
 * alone. The constructor has to create the layout, the editor and the grids before the menus that
 * attach to them.
 */
#include "editor/ui/TitleEditorFrm.h"

#include "analysis/StopFlag.h"
#include "analysis/TextCleaning.h"
#include "editor/EditorTextRules.h"
#include "editor/ScoreBarColours.h"
#include "editor/TitleBoldRuns.h"
#include "editor/ui/TitleRichEditor.h"
#include "editor/ui/WordGrid.h"
#include "titles/RecordValues.h"
#include "titles/TitleStats.h"
#include "titles/TitleTable.h"
#include "titles/ui/GridRoutines.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/HintPopup.h"
#include "ui/Messages.h"
#include "ui/Palette.h"
#include "ui/SchemeColours.h"
#include "ui/SchemeWatcher.h"
#include "ui/TextConvert.h"
#include "ui/UserInteraction.h"
#include "ui/WidgetStyle.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace quillora {

// Points to the form constructed last. The constructor sets it and the destructor resets it, so it
// is null while no form exists.
TTitleEditorForm *TitleEditorForm = nullptr;

namespace {

constexpr int ClientWidth = 800;
constexpr int ClientHeight = 600;
constexpr int MinimumWidth = 550;
constexpr int MinimumHeight = 500;
constexpr int TopBandHeight = 160;
constexpr int BottomBandHeight = 39;
// In milliseconds: the time after which HintTimer clears the status line.
constexpr int StatusInterval = 4000;
constexpr int CountLabelWidth = 105;
constexpr int RichEditorHeight = 54;
constexpr int CaptionCellHeight = 25;
constexpr int TopButtonHeight = 25;
// Room kept free on each side of a caption or a value inside its cell of the score bar.
constexpr int BarTextMargin = 4;
// The shrinking of the score bar's texts stops here, even if a text is still too wide for its
// cell.
constexpr int SmallestBarPixels = 8;
constexpr int ValueBoxHeight = 41;
constexpr int StatusLabelWidth = 272;
constexpr int ProgressBarWidth = 334;
constexpr int BottomButtonWidth = 80;
constexpr int BottomButtonHeight = 25;
constexpr int CalculateHintWidth = 250;
constexpr int CalculateHintHeight = 90;
constexpr int SearchHintWidth = 250;
constexpr int SearchHintHeight = 100;

// Verdana 14 and 18, read as points at 96 dpi as the other windows read Verdana 11.
constexpr int TitlePixels = 19;
// A point is 1/72 inch, so at 96 dpi 14 points are 14 * 96 / 72 = 18.67, rounded to 19 pixels, and
// 18 points are exactly 24.
constexpr int ValuePixels = 24;

// Stands in the cells after the title once Done has changed it, because their old values were
// computed for the old text.
const QString EditedMark = QStringLiteral("-");

QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent)
{
    // QLabel guesses the format of its text by default; plain text keeps a string that looks like
    // markup from being rendered as such.
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(VerdanaFont());
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The largest pixel size up to pixels at which every text fits width less the margins.
int FittingPixels(const std::array<QLabel *, 7> &labels, int pixels, bool bold)
{
    // All seven labels share one size, so the tightest cell decides. A text 56 pixels wide needs
    // 56 + 2 * 4 = 64, so in a cell of 60 the loop tries the next smaller size. The smallest size
    // is returned without being measured.
    for (; pixels > SmallestBarPixels; --pixels) {
        const QFontMetrics metrics(VerdanaFont(pixels, bold));
        bool fits = true;
        for (const QLabel *label : labels)
            fits = fits && metrics.horizontalAdvance(label->text()) + 2 * BarTextMargin <= label->width();
        if (fits)
            break;
    }
    return pixels;
}

QColor FillColour(BoxFill fill)
{
    // QColor::fromRgb ignores the alpha part of the value, so the fills come out opaque.
    const auto colour = [](QRgb c) { return QColor::fromRgb(c); };
    switch (fill) {
    case BoxFill::DarkRed:
        return colour(myDarkRed);
    case BoxFill::LightRed:
        return colour(myLightRed);
    case BoxFill::Yellow:
        return colour(myYellow);
    case BoxFill::LightGreen:
        return colour(myLightGreen);
    case BoxFill::LightGray:
        return colour(myLightGray);
    case BoxFill::Unchanged:
        // Gives an invalid colour. SetBoxFill returns before asking for this case, and another
        // caller would have to do the same.
        break;
    }
    return {};
}

// The neutral box's light gray is a shade of the window under a dark palette; the band fills keep
// their colours. The number takes whichever of black and white reads on the fill.
void PaintBox(QLabel *box, const QColor &fill)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, fill);
    palette.setColor(QPalette::WindowText, TextOn(fill));
    box->setPalette(palette);
}

QColor NeutralBoxFill(const QPalette &palette)
{
    return SchemeColour(palette, QColor::fromRgb(myLightGray),
                        Mix(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.15));
}

void SetBoxFill(QLabel *box, BoxFill fill)
{
    // Unchanged keeps the colour the box already has, which may come from the title analysed
    // before.
    if (fill == BoxFill::Unchanged)
        return;
    // The neutral shade is worked out from the parent's palette, because PaintBox has overwritten
    // the box's own Window and WindowText colours with the last fill. Taking the box's palette
    // here would mix the new gray from the old fill.
    PaintBox(box, fill == BoxFill::LightGray ? NeutralBoxFill(box->parentWidget()->palette()) : FillColour(fill));
}

// These values index bar_, so their order must match the captions and names arrays in
// buildTopBand; a column inserted in one place only would put numbers under the wrong caption.
enum Box { CharsBox, WordsBox, PowerWordsBox, LengthScoreBox, PowerScoreBox, SentiScoreBox, ScoreBox };

} // namespace

TTitleEditorForm::TTitleEditorForm(TitlesGrid *table, Files files, QWidget *parent)
    : QDialog(parent), table_(table), files_(std::move(files))
{
    TitleEditorForm = this;
    setObjectName(QStringLiteral("TitleEditorForm"));
    setWindowTitle(QStringLiteral("Editor"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    resize(ClientWidth, ClientHeight);
    setMinimumSize(MinimumWidth, MinimumHeight);
    // The window's fills follow the desktop's scheme, also when it changes while the window exists.
    FollowColourScheme(this, [this] {
        const QPalette scheme = QGuiApplication::palette();
        const QColor base = SchemeColour(scheme, Qt::white, scheme.color(QPalette::Base));
        const QColor text = scheme.color(QPalette::Text);
        setStyleSheet(QStringLiteral("#TitleEditorForm { background: %1; }"
                                     "#RichEditor { background: %2; border: 1px solid %3;"
                                     " padding: 8px 0px 0px 20px; }"
                                     "QTableView { background: %2; gridline-color: %4; }")
                          .arg(SchemeColour(scheme, QColor(0xF4F6FA), scheme.color(QPalette::Window)).name(),
                               base.name(), SchemeColour(scheme, QColor(0xA0A0A0), Mix(base, text, 0.35)).name(),
                               SchemeColour(scheme, QColor(0xDDE3EE), Mix(base, text, 0.18)).name()));
    });

    // The band builders add their widgets through layout(), so this column must exist before they
    // run, and the order of the calls is the order of the bands from top to bottom. buildMenus
    // comes last because it connects to the editor and to both grids.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildTopBand();
    buildPanels();
    buildBottomBand();
    buildMenus();
    HintPopup_ = new THintPopup(this);

    // The timer repeats by nature; it is HintTimerTimer that stops it after the first tick.
    HintTimer = new QTimer(this);
    HintTimer->setObjectName(QStringLiteral("HintTimer"));
    HintTimer->setInterval(StatusInterval);
    connect(HintTimer, &QTimer::timeout, this, &TTitleEditorForm::HintTimerTimer);

    ProgressBar->hide();
    SetSynGrid();
    SetPowGrid();
    StatusLabel->clear();
    // No title is loaded yet. LoadTitle sets the row once it has found a title that is not empty.
    rowIndex = -1;
}

TTitleEditorForm::~TTitleEditorForm()
{
    // If a newer form has taken over the pointer, destroying this one must not clear it.
    if (TitleEditorForm == this)
        TitleEditorForm = nullptr;
}

void TTitleEditorForm::buildTopBand()
{
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("TopBand"));
    band->setFixedHeight(TopBandHeight);
    auto *rows = new QVBoxLayout(band);
    rows->setContentsMargins(5, 4, 5, 7);
    rows->setSpacing(2);

    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    auto *caption = MakeLabel(QStringLiteral("TitleEditorLabel"), QStringLiteral("Title editor:"), band);
    caption->setFixedWidth(107);
    NumCharsLabel = MakeLabel(QStringLiteral("NumCharsLabel"), QStringLiteral("Characters: 0"), band);
    // The counts keep their places and grow with long titles instead of running together.
    NumCharsLabel->setMinimumWidth(CountLabelWidth + 7);
    NumWordsLabel = MakeLabel(QStringLiteral("NumWordsLabel"), QStringLiteral("Words: 0"), band);
    NumWordsLabel->setMinimumWidth(CountLabelWidth);
    BoldWordsBtn =
        MakeButton(QStringLiteral("BoldWordsBtn"), QStringLiteral("Calculate data"), 110, TopButtonHeight, band);
    TitleEditorMemoClearBtn =
        MakeButton(QStringLiteral("TitleEditorMemoClearBtn"), QStringLiteral("clear"), 44, TopButtonHeight, band);
    line->addWidget(caption);
    line->addWidget(NumCharsLabel);
    line->addSpacing(8);
    line->addWidget(NumWordsLabel);
    line->addStretch(1);
    line->addWidget(BoldWordsBtn);
    line->addSpacing(4);
    line->addWidget(TitleEditorMemoClearBtn);
    rows->addLayout(line);

    RichEditor_ = new TitleRichEditor(band);
    RichEditor_->setObjectName(QStringLiteral("RichEditor"));
    RichEditor_->setAccessibleName(QStringLiteral("Title"));
    RichEditor_->setFont(VerdanaFont(TitlePixels));
    RichEditor_->setFixedHeight(RichEditorHeight);
    RichEditor_->setContextMenuPolicy(Qt::CustomContextMenu);
    rows->addWidget(RichEditor_);

    auto *bar = new QGridLayout;
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    const std::array<QString, 7> captions{QStringLiteral("Chars"),       QStringLiteral("Words"),
                                          QStringLiteral("Power Words"), QStringLiteral("Length Score"),
                                          QStringLiteral("Power Score"), QStringLiteral("Senti Score"),
                                          QStringLiteral("Score")};
    const std::array<QString, 7> names{QStringLiteral("BarCharsLabel"),      QStringLiteral("BarWordsLabel"),
                                       QStringLiteral("BarPWordsLabel"),     QStringLiteral("BarLengthScoreLabel"),
                                       QStringLiteral("BarPowerScoreLabel"), QStringLiteral("BarSentiScoreLabel"),
                                       QStringLiteral("BarScoreLabel")};
    // One index serves the captions, the names, both label arrays and the grid column, so position
    // i means the same score everywhere.
    for (int i = 0; i < 7; ++i) {
        auto *cell = MakeLabel(names[std::size_t(i)] + QStringLiteral("Caption"), captions[std::size_t(i)], band);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFixedHeight(CaptionCellHeight);
        // The cells share the width equally; their texts shrink to fit (fitScoreBar).
        cell->setMinimumWidth(1);
        bar->addWidget(cell, 0, i);
        captions_[std::size_t(i)] = cell;
        auto *box = new QLabel(QStringLiteral("0"), band);
        box->setObjectName(names[std::size_t(i)]);
        box->setFont(VerdanaFont(ValuePixels, true));
        box->setTextFormat(Qt::PlainText);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedHeight(ValueBoxHeight);
        box->setMinimumWidth(1);
        box->setAutoFillBackground(true);
        PaintBox(box, NeutralBoxFill(band->palette()));
        bar->addWidget(box, 1, i);
        bar->setColumnStretch(i, 1);
        bar_[std::size_t(i)] = box;
    }
    rows->addLayout(bar);
    // This is the form's own column layout, which places the band below those added earlier.
    layout()->addWidget(band);
    // The bar's texts shrink to their cells when the window is narrow.
    bar_[ScoreBox]->installEventFilter(this);

    connect(BoldWordsBtn, &QPushButton::clicked, this, &TTitleEditorForm::BoldWordsBtnClick);
    connect(TitleEditorMemoClearBtn, &QPushButton::clicked, this, &TTitleEditorForm::TitleEditorMemoClearBtnClick);
    // Typing refreshes the two counts alone. The bar, the bold words and the suggestions keep
    // showing the last analysed text until the button or Enter runs the analysis again.
    connect(RichEditor_, &QTextEdit::textChanged, this, &TTitleEditorForm::CharsAndWords);
    connect(RichEditor_, &TitleRichEditor::enterPressed, this, &TTitleEditorForm::RichEditorEnter);
    connect(RichEditor_, &TitleRichEditor::copyRequested, this, &TTitleEditorForm::CopyTitletoClipMIClick);
    connect(RichEditor_, &TitleRichEditor::pasteRequested, this, &TTitleEditorForm::PasteFromClipMIClick);
    connect(RichEditor_, &TitleRichEditor::cutRequested, this, [this] {
        // The copy has to come first: once the selected text is removed there is no selection left
        // to read.
        Interaction().setClipboardText(RichEditor_->selectedText());
        RichEditor_->textCursor().removeSelectedText();
    });
    // Lets eventFilter see the pointer enter and leave the button, which shows and hides its hint.
    BoldWordsBtn->installEventFilter(this);
}

void TTitleEditorForm::buildBottomBand()
{
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("BottomBand"));
    band->setFixedHeight(BottomBandHeight);
    auto *line = new QHBoxLayout(band);
    line->setContentsMargins(9, 0, 9, 0);
    line->setSpacing(0);
    StatusLabel = MakeLabel(QStringLiteral("StatusLabel"), QString(), band);
    // The status text may run on over the progress bar's place while the bar is hidden.
    StatusLabel->setMinimumWidth(StatusLabelWidth - 1);
    ProgressBar = new QProgressBar(band);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setFixedWidth(ProgressBarWidth);
    ProgressBar->setTextVisible(false);
    DoneBtn =
        MakeButton(QStringLiteral("DoneBtn"), QStringLiteral("Done"), BottomButtonWidth, BottomButtonHeight, band);
    CancelBtn =
        MakeButton(QStringLiteral("CancelBtn"), QStringLiteral("Close"), BottomButtonWidth, BottomButtonHeight, band);
    // With the only stretch factor in this row the label takes all the width the other widgets
    // leave, including the bar's place while that is hidden.
    line->addWidget(StatusLabel, 1);
    line->addWidget(ProgressBar);
    line->addWidget(DoneBtn);
    line->addSpacing(3);
    line->addWidget(CancelBtn);
    layout()->addWidget(band);

    connect(DoneBtn, &QPushButton::clicked, this, &TTitleEditorForm::DoneBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TTitleEditorForm::CancelBtnClick);
}

void TTitleEditorForm::buildMenus()
{
    // Creates an action with a fixed object name, so that it can be looked up independently of its
    // visible text.
    const auto item = [](QMenu *menu, const char *name, const QString &text) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    TitlePopup_ = new QMenu(this);
    TitlePopup_->setObjectName(QStringLiteral("TitlePopup"));
    QAction *checkThes = item(TitlePopup_, "CheckThesMI", QStringLiteral("Check thesaurus"));
    QAction *checkPow = item(TitlePopup_, "CheckPowMI", QStringLiteral("Check power words"));
    TitlePopup_->addSeparator();
    QAction *copy = item(TitlePopup_, "CopyTitletoClipMI", QStringLiteral("Copy"));
    QAction *paste = item(TitlePopup_, "PasteFromClipMI", QStringLiteral("Paste"));
    QAction *selectAll = item(TitlePopup_, "SelectAllMI", QStringLiteral("Select all"));
    TitlePopup_->addSeparator();
    QAction *clear = item(TitlePopup_, "ClearTitleMI", QStringLiteral("Clear"));
    connect(checkThes, &QAction::triggered, this, &TTitleEditorForm::CheckThesMIClick);
    connect(checkPow, &QAction::triggered, this, &TTitleEditorForm::CheckPowMIClick);
    connect(copy, &QAction::triggered, this, &TTitleEditorForm::CopyTitletoClipMIClick);
    connect(paste, &QAction::triggered, this, &TTitleEditorForm::PasteFromClipMIClick);
    connect(selectAll, &QAction::triggered, this, &TTitleEditorForm::SelectAllMIClick);
    connect(clear, &QAction::triggered, this, &TTitleEditorForm::ClearTitleMIClick);
    // A scroll area reports the requested point in the coordinates of its viewport, so it is
    // mapped through the viewport; mapping through the editor itself would shift the menu by the
    // frame and padding. The signal is sent because buildTopBand set the custom context menu
    // policy. The two grids below map their points the same way.
    connect(RichEditor_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { TitlePopup_->popup(RichEditor_->viewport()->mapToGlobal(at)); });

    PowGridPopup_ = new QMenu(this);
    PowGridPopup_->setObjectName(QStringLiteral("PowGridPopup"));
    QAction *powCopy = item(PowGridPopup_, "PowerWordsCopyMI", QStringLiteral("Copy"));
    QAction *powInsert = item(PowGridPopup_, "PowerWordsInsertTitleMI", QStringLiteral("Insert into title editor"));
    PowGridPopup_->addSeparator();
    QAction *powSyns = item(PowGridPopup_, "SearchSynsMI", QStringLiteral("Search synonyms thesaurus"));
    QAction *powSearch = item(PowGridPopup_, "SearchPowerWords2MI", QStringLiteral("Search power words"));
    PowGridPopup_->addSeparator();
    QAction *openPower = item(PowGridPopup_, "OpenPowerMI", QStringLiteral("Open power words database editor"));
    connect(powCopy, &QAction::triggered, this, &TTitleEditorForm::PowerWordsCopyMIClick);
    connect(powInsert, &QAction::triggered, this, &TTitleEditorForm::PowerWordsInsertTitleMIClick);
    connect(powSyns, &QAction::triggered, this, &TTitleEditorForm::SearchSynsMIClick);
    connect(powSearch, &QAction::triggered, this, &TTitleEditorForm::SearchPowerWords2MIClick);
    connect(openPower, &QAction::triggered, this, &TTitleEditorForm::OpenPowerMIClick);
    connect(PowGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PowGridPopup_->popup(PowGrid_->viewport()->mapToGlobal(at)); });

    SynGridPopup_ = new QMenu(this);
    SynGridPopup_->setObjectName(QStringLiteral("SynGridPopup"));
    QAction *synCopy = item(SynGridPopup_, "CopySynWordMI", QStringLiteral("Copy"));
    QAction *synInsert = item(SynGridPopup_, "InsertSynWordIntoEditorMI", QStringLiteral("Insert into title editor"));
    SynGridPopup_->addSeparator();
    QAction *synPow = item(SynGridPopup_, "SearchPowerWordsMI", QStringLiteral("Search power words"));
    QAction *synSyns = item(SynGridPopup_, "SearchSynMI", QStringLiteral("Search synonyms thesaurus"));
    SynGridPopup_->addSeparator();
    QAction *add = item(SynGridPopup_, "AddtoPowerWordsMI", QStringLiteral("Add to power words database"));
    SynGridPopup_->addSeparator();
    QAction *synClear = item(SynGridPopup_, "ClearSynGridMI", QStringLiteral("Clear"));
    connect(synCopy, &QAction::triggered, this, &TTitleEditorForm::CopySynWordMIClick);
    connect(synInsert, &QAction::triggered, this, &TTitleEditorForm::InsertSynWordIntoEditorMIClick);
    connect(synPow, &QAction::triggered, this, &TTitleEditorForm::SearchPowerWordsMIClick);
    connect(synSyns, &QAction::triggered, this, &TTitleEditorForm::SearchSynMIClick);
    connect(add, &QAction::triggered, this, &TTitleEditorForm::AddtoPowerWordsMIClick);
    connect(synClear, &QAction::triggered, this, &TTitleEditorForm::ClearSynGridMIClick);
    connect(SynGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { SynGridPopup_->popup(SynGrid_->viewport()->mapToGlobal(at)); });
}

// ---------------------------------------------------------------- opening and closing

bool TTitleEditorForm::LoadTitle(int row)
{
    // A row whose title is blank returns false before anything is touched, so the editor, the
    // scores and rowIndex still belong to the title loaded earlier.
    const QString title = TrimText(table_->Cells(TitleColumn, row));
    if (title.isEmpty())
        return false;
    // The scoring and Done trim the added trailing space away again, while the live counts and
    // Copy read the text as it stands.
    RichEditor_->setPlain(ToQString(StripHTML(ToText(title))) + QLatin1Char(' '));
    CharsAndWords();
    SetLabelsBarAndBold();
    // This is the row as the table shows it, not the model's row; DoneBtnClick translates it when
    // it writes back.
    rowIndex = row;
    return true;
}

void TTitleEditorForm::OpenTitle(int row)
{
    if (!LoadTitle(row))
        return;
    // Qt applies a change of modality only when the window is next shown, so this precedes show().
    // That call returns at once, unlike exec(), and the dialog then blocks input to the
    // application's other windows until it closes.
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
}

void TTitleEditorForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They must not move the window or wipe the searches in progress.
    if (!event->spontaneous())
        FormShow();
}

void TTitleEditorForm::FormShow()
{
    if (QWidget *main = parentWidget()) {
        const QRect frame = main->frameGeometry();
        // Centres the dialog on its parent: with a parent frame at 100 that is 1000 wide and a
        // dialog 800 wide, left becomes 100 + 500 - 400 = 200. Without a parent the position is
        // left to the window system.
        move(frame.left() + frame.width() / 2 - frameGeometry().width() / 2,
             frame.top() + frame.height() / 2 - frameGeometry().height() / 2);
    }
    // OpenTitle has already loaded and scored the title when this runs, so this part must confine
    // itself to the search fields and word lists and leave the editor's text alone.
    SearchSynEdit->clear();
    SearchPowerwordsEdit->clear();
    LoadPowerWordsFile();
    SetSynGrid();
    RichEditor_->setFocus();
}

void TTitleEditorForm::hideEvent(QHideEvent *event)
{
    // However the window closes (Done, Close, the close box, Escape), no hint stays behind.
    HintPopup_->hide();
    QDialog::hideEvent(event);
}

void TTitleEditorForm::DoneBtnClick()
{
    const QString s = TrimText(RichEditor_->plainText());
    // A blank title is refused and the dialog stays open, so the table never receives an empty
    // title from here.
    if (s.isEmpty()) {
        ShowWarningMessage(QString::fromUtf8(editormsg::TitleCannotBeEmpty));
        return;
    }
    TitlesModel *model = table_->titlesModel();
    // The table's row is turned into the model's row first, since the setters below address the
    // model. If the result lies outside the model nothing is written, but the dialog still closes
    // as accepted.
    const int r = table_->SourceRow(rowIndex);
    if (r >= 0 && r < model->rowCount()) {
        model->setCell(r, TitleColumn, s);
        // A later re-analysis scores the title as written here, letter case kept.
        model->setAnalysedTitle(r, ToText(s));
        // Starts just after the title column, so the columns before it keep their contents;
        // everything to the right was derived from the old title.
        for (int c = TitleColumn + 1; c < TitleColumnCount; ++c) {
            model->setCell(r, c, EditedMark);
            model->setFill(r, c, myGray);
        }
    }
    accept();
}

void TTitleEditorForm::CancelBtnClick()
{
    // The model is written only in DoneBtnClick, so closing this way needs nothing undone.
    reject();
}

// ---------------------------------------------------------------- title commands

void TTitleEditorForm::CharsAndWords()
{
    // Counts the untrimmed text, so the figures can differ from the Chars and Words boxes, which
    // come from the analysis of the trimmed title.
    const CharsAndWordsCount count = CountCharsAndWords(ToText(RichEditor_->plainText()));
    NumCharsLabel->setText(QStringLiteral("Characters: %1").arg(count.chars));
    NumWordsLabel->setText(QStringLiteral("Words: %1").arg(count.words));
}

void TTitleEditorForm::SetLabelsBarAndBold()
{
    // LoadTitle, the calculate button and Enter all score through this method. It works on the
    // trimmed text throughout, so the numbers, the bold runs and the suggestions refer to the same
    // string. A blank title is not analysed: the numbers become 0 and FillSuggestions receives the
    // empty text.
    const QString hd = TrimText(RichEditor_->plainText());
    if (hd.isEmpty()) {
        for (QLabel *box : bar_)
            box->setText(QStringLiteral("0"));
        FillSuggestions(hd);
        return;
    }
    TitleAnalysis analysis;
    try {
        // A stop asked for during an earlier run must not zero this title's sentiment.
        abortFlag = 0;
        analysis = AnalyzeTitle(ToText(hd), files_.scorer);
    } catch (const std::exception &e) {
        // Nothing has been written to the bar at this point, so after a failed analysis the
        // previous numbers, bold words and suggestions stay on view.
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    RecordValues values;
    values.Read(analysis.record());
    const auto show = [this](Box box, TextView text) { bar_[box]->setText(ToQString(text)); };
    show(CharsBox, values[CharCount]);
    show(WordsBox, values[WordCount]);
    show(PowerWordsBox, values[PowerwordsCount]);
    // The bar shows length before power while the cells hold power at 5 and length at 6, hence the
    // crossed indexes.
    show(LengthScoreBox, analysis.cells[6]);
    show(PowerScoreBox, analysis.cells[5]);
    show(SentiScoreBox, analysis.cells[7]);
    show(ScoreBox, analysis.cells[8]);
    // The new numbers may be wider or narrower than the old ones, and no resize event announces
    // that, so the fit is worked out again here.
    fitScoreBar();

    RichEditor_->setRuns(TitleBoldRuns(ToText(hd), values[PowerwordsFound]));
    RichEditor_->setFocus();

    // The colours follow the scores rather than the numbers shown: the Chars box displays a count
    // but is coloured by CharScore, and Words likewise by WordScore. The Power Words box displays
    // a count too, yet takes its colour from the power score and so always matches the Power Score
    // box.
    SetBoxFill(bar_[CharsBox], SubScoreFill(StatsNumber(values[CharScore]), CharScoreLimits));
    SetBoxFill(bar_[WordsBox], SubScoreFill(StatsNumber(values[WordScore]), WordScoreLimits));
    SetBoxFill(bar_[PowerWordsBox], SubScoreFill(analysis.powerScore, PowerScoreLimits));
    SetBoxFill(bar_[PowerScoreBox], SubScoreFill(analysis.powerScore, PowerScoreLimits));
    SetBoxFill(bar_[LengthScoreBox], SubScoreFill(analysis.lengthScore, LengthScoreLimits));
    SetBoxFill(bar_[SentiScoreBox], SentimentFill(values[SentiPolarity]));
    SetBoxFill(bar_[ScoreBox], OverallScoreFill(analysis.overallScore));
    FillSuggestions(hd);
}

void TTitleEditorForm::ShowStatus(const QString &text)
{
    StatusLabel->setText(text);
    // A running timer is not restarted. A message set 3 seconds after the previous one is
    // therefore cleared after 1 second, when the first 4 seconds are over.
    if (!HintTimer->isActive())
        HintTimer->start();
}

void TTitleEditorForm::HintTimerTimer()
{
    StatusLabel->clear();
    // Without this the timer would go on firing every 4 seconds and could clear a later message
    // early; ShowStatus also relies on it being inactive in order to start a full interval.
    HintTimer->stop();
}

void TTitleEditorForm::BoldWordsBtnClick()
{
    const QString trimmed = TrimText(RichEditor_->plainText());
    // A blank title leaves the bar and the status line as they are, unlike Enter.
    if (trimmed.isEmpty())
        return;
    RichEditor_->setPlain(trimmed);
    SetLabelsBarAndBold();
    ShowStatus(QString::fromUtf8(editormsg::DataCalculated));
}

void TTitleEditorForm::RichEditorEnter()
{
    // There is no check for a blank title here, so pressing Enter in an empty editor resets the
    // bar's numbers to 0 through SetLabelsBarAndBold.
    RichEditor_->setPlain(TrimText(RichEditor_->plainText()));
    SetLabelsBarAndBold();
    ShowStatus(QString::fromUtf8(editormsg::DataCalculated));
}

void TTitleEditorForm::TitleEditorMemoClearBtnClick()
{
    // Only the button asks first; the Clear item of the context menu calls ClearTitleMIClick
    // directly.
    if (!ConfirmMessage(QString::fromUtf8(editormsg::ClearTitle)))
        return;
    ClearTitleMIClick();
}

void TTitleEditorForm::ClearTitleMIClick()
{
    // The editor and its counts are reset, while the score bar, the suggestions and rowIndex stay.
    // The dialog therefore still edits the same row, and Done refuses until a new title is typed.
    RichEditor_->clear();
    CharsAndWords();
}

void TTitleEditorForm::CopyTitletoClipMIClick()
{
    CopyToClip(RichEditor_->plainText());
}

void TTitleEditorForm::PasteFromClipMIClick()
{
    // Pasting refreshes the counts but does not score the title.
    RichEditor_->appendPlain(PasteFromClip());
    CharsAndWords();
}

void TTitleEditorForm::SelectAllMIClick()
{
    RichEditor_->selectAll();
}

void TTitleEditorForm::CheckThesMIClick()
{
    // Trimming drops a space caught at the edge of the selection, and makes a selection of nothing
    // but spaces count as none.
    const QString selected = TrimText(RichEditor_->selectedText());
    if (selected.isEmpty()) {
        ShowWarningMessage(QString::fromUtf8(editormsg::SelectWord));
        return;
    }
    searchSynonyms(selected);
}

void TTitleEditorForm::CheckPowMIClick()
{
    const QString selected = TrimText(RichEditor_->selectedText());
    if (selected.isEmpty()) {
        ShowWarningMessage(QString::fromUtf8(editormsg::SelectWord));
        return;
    }
    // Unlike the thesaurus command, which calls its search directly, this one hands the word to
    // the power-word search field.
    SearchPowerwordsEdit->setText(selected);
}

void TTitleEditorForm::fitScoreBar()
{
    // Each call starts again from the full sizes, so the texts grow back when the window is
    // widened. Captions and values are fitted separately, and each group gets a single size for
    // all seven labels.
    const QFont caption = VerdanaFont(FittingPixels(captions_, VerdanaPixels, false));
    const QFont value = VerdanaFont(FittingPixels(bar_, ValuePixels, true), true);
    for (QLabel *label : captions_)
        label->setFont(caption);
    for (QLabel *label : bar_)
        label->setFont(value);
}

bool TTitleEditorForm::eventFilter(QObject *watched, QEvent *event)
{
    // The seven columns have equal stretch, so a resize of this one box stands for a change in all
    // of them and a filter on the others is not needed.
    if (watched == bar_[ScoreBox] && event->type() == QEvent::Resize)
        fitScoreBar();
    // Leaving any watched widget hides the hint, while entering shows one just for the two buttons
    // named here. Both share the one popup.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        if (event->type() == QEvent::Leave)
            HintPopup_->hide();
        else if (watched == BoldWordsBtn)
            ShowMyHintForm(BoldWordsBtn, HintPopup_, QStringLiteral("top"), QString::fromUtf8(editormsg::CalculateHint),
                           CalculateHintWidth, CalculateHintHeight);
        else if (watched == SearchSynBtn)
            ShowMyHintForm(SearchSynBtn, HintPopup_, QStringLiteral("top"), QString::fromUtf8(editormsg::SearchHint),
                           SearchHintWidth, SearchHintHeight);
    }
    // The event is passed on rather than consumed, so the watched widgets still handle their own
    // hovering and resizing.
    return QDialog::eventFilter(watched, event);
}

} // namespace quillora
