/*
 * Builds the main window and handles start-up, closing, the status line and the title box. The
 * constructor creates the widgets, then startUp fills paths_, the settings and the welcome page,
 * and only then are the other windows created; the first showEvent queues FormShow, which asks for
 * the version check. Several toolbar handlers only emit a request signal that another window
 * carries out. A run or load is tracked by busy_, and both the Abort button and closeEvent ask it
 * to stop through abortFlag. Title text passes through TitleEditPaste or keepTitleOneLine, and its
 * counts are refreshed on each textChanged.
 */
#include "app/ui/MainFrm.h"

#include "analysis/AnalysisWorkList.h"
#include "analysis/StopFlag.h"
#include "app/FirstStart.h"
#include "app/SettingsFile.h"
#include "app/Version.h"
#include "app/ui/MainWindowLook.h"
#include "carried/CarriedData.h"
#include "common/QuilloraError.h"
#include "powerwords/PowerWordsFirstStart.h"
#include "titles/ui/InsertTitlesFrm.h"
#include "titles/ui/MarkupDelegate.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/HintPopup.h"
#include "ui/Messages.h"
#include "ui/SchemeWatcher.h"
#include "ui/TextConvert.h"
#include "ui/ToolIcons.h"
#include "ui/UserInteraction.h"
#include "web/ui/VendorServices.h"
#include "web/ui/WelcomePage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace quillora {

TMainForm *MainForm = nullptr;

namespace {

constexpr int DesignWidth = 800;
constexpr int DesignHeight = 600;
// The height is the button height plus both vertical margins: 43 + 2 * 5 = 53. A change to one of
// the three needs a change to the others, or the buttons are cut off or float.
constexpr int ToolbarHeight = 53;
constexpr int ToolbarLeftMargin = 8;
constexpr int ToolbarVerticalMargin = 5;
constexpr int ToolButtonWidth = 55;
constexpr int ToolButtonHeight = 43;
constexpr int LogoWidth = 222;
constexpr int LogoHeight = 48;
constexpr int BodyMargin = 8;
constexpr int TabHeight = 30;
constexpr int StatusBarHeight = 22;
// The three status bar widths add up to 158 + 259 + 321 = 738, which leaves 62 of the 800 pixel
// minimum window width for spacing and the size grip.
constexpr int StatusLabel1Width = 158;
constexpr int StatusLabel2Width = 259;
constexpr int ProgressBarWidth = 321;
constexpr int HintInterval = 3000;
const QString MainCaptionPrefix = QStringLiteral("Quillora - v");
// The buttons' "Verdana 11" read as 11 points at 96 dpi.
constexpr int VerdanaPixels = 14;

QFont VerdanaFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(VerdanaPixels);
    return font;
}

// Room kept free on each side of a button's caption, for its border and padding.
constexpr int ButtonTextMargin = 5;
constexpr int SmallestButtonPixels = 9;

// Gives the buttons of one row one font, the largest up to the Verdana size at which each caption
// fits its button.
void FitButtonRow(std::initializer_list<QPushButton *> row)
{
    // The buttons must already have their final width, because the test reads width(). A 75 pixel
    // button leaves 75 - 2 * 5 = 65 pixels for its caption. Sizes are tried from 14 down to 9, and
    // one caption that is too wide shrinks the font of the whole row. When not even 9 fits, the
    // loop ends with the font at 9 and that size is used.
    QFont font = VerdanaFont();
    for (int pixels = VerdanaPixels; pixels >= SmallestButtonPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        bool fits = true;
        for (const QPushButton *button : row)
            fits = fits && metrics.horizontalAdvance(button->text()) + 2 * ButtonTextMargin <= button->width();
        if (fits)
            break;
    }
    for (QPushButton *button : row)
        button->setFont(font);
}

// The logo: the program's name beside a quill nib, drawn once.
QPixmap LogoPixmap(qreal dpr, const MainWindowLook &look)
{
    // The pixmap is allocated in device pixels and then told its ratio, so the drawing below works
    // in logical units at any scale: with dpr 2 it is 444 x 96 pixels, yet the painter still sees
    // 222 x 48. The fill is needed because a new pixmap's content is undefined.
    QPixmap pixmap(QSize(LogoWidth, LogoHeight) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = look.logoInk;
    const QColor accent(42, 188, 38);
    QPainterPath nib;
    // The nib's axis lies at x = 222 - 30 = 192 and its middle at y = 24, so it spans y 6 to 42.
    // Both texts are right-aligned to cx - 22 = 170, which keeps them clear of the nib's left
    // curve.
    const qreal cx = LogoWidth - 30, cy = LogoHeight / 2.0;
    nib.moveTo(cx, cy - 18);
    nib.cubicTo(cx + 14, cy - 8, cx + 10, cy + 10, cx, cy + 18);
    nib.cubicTo(cx - 10, cy + 10, cx - 14, cy - 8, cx, cy - 18);
    p.fillPath(nib, ink);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(cx, cy - 8), QPointF(cx, cy + 12));
    p.setBrush(accent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(cx, cy - 6), 3, 3);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(26);
    title.setBold(true);
    p.setFont(title);
    p.setPen(ink);
    p.drawText(QRectF(0, 0, cx - 22, LogoHeight - 12), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Quillora"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(10);
    p.setFont(sub);
    p.setPen(look.logoCaption);
    p.drawText(QRectF(0, LogoHeight - 16, cx - 22, 14), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("headline analyzer"));
    return pixmap;
}

QPushButton *MakeButton(const QString &name, const QString &text, int w, int h, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // The fixed size takes effect at once, before a layout has run, and FitButtonRow relies on
    // that when it reads the width of buttons made here.
    button->setFixedSize(w, h);
    button->setFont(VerdanaFont());
    button->setAutoDefault(false);
    return button;
}

QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(VerdanaFont());
    // Plain text keeps Qt from guessing the format: a status message that contains something like
    // "<b>" is shown literally and not rendered as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon builtIn;
    // Three sizes are registered so that Qt can pick the one closest to the size asked for instead
    // of scaling a single picture.
    for (const char *size : {"48", "128", "256"})
        builtIn.addFile(QStringLiteral(":/icons/quillora-%1.png").arg(QLatin1String(size)));
    return QIcon::fromTheme(QStringLiteral("org.quillora.Quillora"), builtIn);
}

QString TMainForm::CurDir() const
{
    return PathToQString(paths_.CurDirText());
}

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    // The global pointer is set before anything else, so code reached from buildWindow, startUp or
    // CreateSecondaryWindows can already use it. At that point the widgets may still be null.
    MainForm = this;
    buildWindow();
    startUp();
    // The other windows come after startUp because paths_, Vendor_ and the settings are filled by
    // then, and before the first show, so the version check request sent from FormShow finds its
    // receivers connected.
    CreateSecondaryWindows();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out panels and docks. With an area of 1920 x 1040 at the
        // origin, its centre is (959, 519) and that of the 800 x 622 window is (399, 310), so the
        // window moves to (560, 209).
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void TMainForm::buildWindow()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(MainCaptionPrefix + QString::fromLatin1(SOFTVERSION.data(), qsizetype(SOFTVERSION.size())));
    setMinimumSize(DesignWidth, DesignHeight);
    setWindowIcon(ProgramIcon());
    resize(DesignWidth, DesignHeight + StatusBarHeight);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainLayout"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *toolbar = new QWidget(central);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    toolbar->setFixedHeight(ToolbarHeight);
    toolbar->setAutoFillBackground(true);
    buildToolbar(toolbar);
    column->addWidget(toolbar);

    auto *body = new QWidget(central);
    body->setObjectName(QStringLiteral("BodyLayout"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(BodyMargin, BodyMargin, BodyMargin, BodyMargin);
    MainTabControl = new QTabWidget(body);
    MainTabControl->setObjectName(QStringLiteral("MainTabControl"));
    MainTabControl->setAccessibleName(QStringLiteral("Main tabs"));
    MainTabControl->tabBar()->setFont(VerdanaFont());
    MainTabControl->tabBar()->setMinimumHeight(TabHeight);
    WelcomeTab = new TWelcomePage(MainTabControl);
    AnalyzerTab = buildAnalyzerTab();
    MainTabControl->addTab(WelcomeTab, QStringLiteral("Welcome"));
    MainTabControl->addTab(AnalyzerTab, QStringLiteral("Analyzer"));
    // Connected after both tabs are added, so the change from no tab to the first one does not
    // reach focusTitleBox.
    connect(MainTabControl, &QTabWidget::currentChanged, this, &TMainForm::focusTitleBox);
    bodyLayout->addWidget(MainTabControl);
    column->addWidget(body, 1);
    setCentralWidget(central);

    buildStatusBar();
    // The window's colours follow the desktop's scheme, also when it changes while the program runs.
    FollowColourScheme(this, [this, toolbar] {
        // This callback uses LogoImage, the two count labels and StatusLabel2, so it is registered
        // after buildToolbar, buildAnalyzerTab and buildStatusBar have created them. The logo has
        // to be painted again here because its ink and caption colours are part of the pixmap, out
        // of reach of a style sheet.
        const MainWindowLook look = MainLookFor(QGuiApplication::palette());
        setStyleSheet(MainStyleSheet(look));
        toolbar->setStyleSheet(ToolbarStyleSheet(look));
        const QString countColour = QStringLiteral("color: %1;").arg(look.countText.name());
        CharCountLabel->setStyleSheet(countColour);
        WordCountLabel->setStyleSheet(countColour);
        StatusLabel2->setStyleSheet(QStringLiteral("color: %1;").arg(look.statusText.name()));
        LogoImage->setPixmap(LogoPixmap(devicePixelRatioF(), look));
    });
    buildMenus();
    HintPopup_ = new THintPopup(this);

    HintTimer = new QTimer(this);
    HintTimer->setObjectName(QStringLiteral("HintTimer"));
    HintTimer->setInterval(HintInterval);
    HintTimer->setTimerType(Qt::PreciseTimer);
    connect(HintTimer, &QTimer::timeout, this, &TMainForm::HintTimerTimer);
}

void TMainForm::startUp()
{
    // Data folder and the files in it. A folder that cannot be made or written leaves the program
    // reading copies in memory of the data it carries; it says so once.
    std::string dataProblem;
    // Tells two failures apart: true when no data folder could be settled on at all, false when
    // the folder is known but writing into it failed.
    bool noDataFolder = false;
    try {
        // paths_ is assigned before the files are written. If the first line throws, CurDir is
        // still empty and the handler falls back to the program's own folder; if the second
        // throws, the paths already found are kept.
        paths_ = MakeDataPaths(ResolveCurDir(ExecutableDir()));
        WriteMissingDataFiles(CarriedDataSets(paths_));
    } catch (const std::exception &e) {
        noDataFolder = paths_.CurDir.empty();
        if (noDataFolder)
            paths_ = MakeDataPaths(ExecutableDir());
        dataProblem = e.what();
    }
    WorkingDir = CurDir();
    SetDataGrid();
    abortFlag = 0;
    SearchLayout->hide();
    StatusLabel1->clear();
    StatusLabel2->clear();
    ProgressBar1->hide();
    doReAnalyze.clear();
    WorkingDir = PathToQString(ReadStartupWorkingDir(paths_.SoftIniFile, paths_.CurDirText()));
    MainTabControl->setCurrentIndex(0);
    // The services must exist before LoadWelcomeContent, which dereferences Vendor_. The window is
    // their parent and deletes them.
    Vendor_ = new TVendorServices(ReadVendorSettings(paths_.SoftIniFile), this);
    LoadWelcomeContent();
    // The power words file is tried only when the data files went well, so the first problem is
    // the one reported. A failure here sets dataProblem too and leads to the same fallback below,
    // with noDataFolder still false.
    try {
        if (dataProblem.empty())
            WriteMissingPowerWordsFile(paths_);
    } catch (const std::exception &e) {
        dataProblem = e.what();
    }
    if (!dataProblem.empty()) {
        // The copies in memory are set up before the warning, so the promise in its text already
        // holds when the user reads it. If the copies fail as well, one error shows both causes
        // and start-up still goes on.
        try {
            UseCopiesInMemoryForMissingFiles(paths_, CarriedDataSets(paths_), FirstStartPowerWordsBytes(),
                                             noDataFolder);
            ShowWarningMessage(QString::fromStdString(dataProblem) +
                               QStringLiteral(".\n\nQuillora works with the data it carries, read-only: changes to "
                                              "the power words cannot be saved."));
        } catch (const std::exception &e) {
            ShowErrorMessage(QString::fromStdString(dataProblem + "\n" + e.what()));
        }
    }
    updateCounts();
}

TMainForm::~TMainForm()
{
    // The children outlive this class's members while QWidget deletes them; nothing they emit
    // then may reach the window's handlers.
    DataGrid_->markupDelegate()->editGetData = {};
    DataGrid_->markupDelegate()->editDone = {};
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // Cleared only when it still points to this window, so destroying an older window cannot wipe
    // the pointer to a newer one.
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::buildToolbar(QWidget *host)
{
    auto *row = new QHBoxLayout(host);
    row->setContentsMargins(ToolbarLeftMargin, ToolbarVerticalMargin, ToolbarLeftMargin, ToolbarVerticalMargin);
    row->setSpacing(2);
    auto tool = [&](const char *name, const QString &tip, const QIcon &icon) {
        auto *button = new QToolButton(host);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(ToolButtonWidth, ToolButtonHeight);
        button->setIcon(icon);
        button->setIconSize(QSize(28, 28));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(tip);
        // Screen readers get the tip without its shortcut: "Close (Ctrl+Q)" becomes "Close". A tip
        // without " (", such as "About", is kept whole.
        button->setAccessibleName(tip.section(QStringLiteral(" ("), 0, 0));
        button->setAutoRaise(true);
        // As in every desktop toolbar the buttons take no keyboard focus: typing stays in the
        // title box, and a Space meant for it never presses Close.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        return button;
    };
    CloseBtn =
        tool("CloseBtn", QStringLiteral("Close (Ctrl+Q)"), ThemedToolIcon("application-exit", ToolPicture::Exit));
    AboutBtn = tool("AboutBtn", QStringLiteral("About"), ThemedToolIcon("help-about", ToolPicture::About));
    HelpBtn = tool("HelpBtn", QStringLiteral("Help (F1)"), ThemedToolIcon("help-contents", ToolPicture::Help));
    PowerWordsBtn =
        tool("PowerWordsBtn", QStringLiteral("Power words"), ThemedToolIcon("document-edit", ToolPicture::PowerWords));
    AbortBtn = tool("AbortBtn", QStringLiteral("Abort"), ThemedToolIcon("process-stop", ToolPicture::Stop));
    // Abort starts disabled because no run is going on; setRunControlsEnabled keeps it opposite to
    // the other run controls.
    AbortBtn->setEnabled(false);
    CompressSentiWordNetBtn = new QPushButton(QStringLiteral("Compress SentiWordNet"), host);
    CompressSentiWordNetBtn->setObjectName(QStringLiteral("CompressSentiWordNetBtn"));
    CompressSentiWordNetBtn->hide();
    row->addStretch(1);
    LogoImage = new QLabel(host);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    LogoImage->setFixedSize(LogoWidth, LogoHeight);
    row->addWidget(LogoImage);

    connect(CloseBtn, &QToolButton::clicked, this, &TMainForm::CloseBtnClick);
    connect(AboutBtn, &QToolButton::clicked, this, &TMainForm::AboutBtnClick);
    connect(HelpBtn, &QToolButton::clicked, this, &TMainForm::HelpBtnClick);
    connect(PowerWordsBtn, &QToolButton::clicked, this, &TMainForm::PowerWordsBtnClick);
    connect(AbortBtn, &QToolButton::clicked, this, &TMainForm::AbortBtnClick);
    connect(CompressSentiWordNetBtn, &QPushButton::clicked, this, &TMainForm::CompressSentiWordNetBtnClick);
}

QWidget *TMainForm::buildAnalyzerTab()
{
    auto *tab = new QWidget(MainTabControl);
    tab->setObjectName(QStringLiteral("AnalyzerTab"));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *input = new QWidget(tab);
    input->setObjectName(QStringLiteral("InputLayout"));
    // Of the 75 pixels, the margins take 12, the spacing 6 and the title box 30, which leaves 27
    // for the row of labels. A taller font or box needs a larger value here.
    input->setFixedHeight(75);
    auto *inputGrid = new QVBoxLayout(input);
    inputGrid->setContentsMargins(BodyMargin, 6, BodyMargin, 6);
    inputGrid->setSpacing(6);
    auto *labels = new QHBoxLayout;
    labels->setSpacing(16);
    labels->addWidget(MakeLabel(QStringLiteral("TitleLabel"), QStringLiteral("Enter title or headline:"), input));
    CharCountLabel = MakeLabel(QStringLiteral("CharCountLabel"), QStringLiteral("Chars: 0"), input);
    WordCountLabel = MakeLabel(QStringLiteral("WordCountLabel"), QStringLiteral("Words: 0"), input);
    labels->addWidget(CharCountLabel);
    labels->addWidget(WordCountLabel);
    labels->addStretch(1);
    inputGrid->addLayout(labels);
    auto *entry = new QHBoxLayout;
    entry->setSpacing(6);
    TitleEdit = new QLineEdit(input);
    TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
    TitleEdit->setAccessibleName(QStringLiteral("Title or headline"));
    TitleEdit->setAccessibleDescription(QStringLiteral("Press Enter to analyse the title"));
    TitleEdit->setFixedHeight(30);
    TitleEdit->setClearButtonEnabled(true);
    TitleEdit->setFont(VerdanaFont());
    TitleEdit->setPlaceholderText(QStringLiteral("Type a title and press Enter"));
    entry->addWidget(TitleEdit, 1);
    AnalyzeBtn = MakeButton(QStringLiteral("AnalyzeBtn"), QStringLiteral("Analyze"), 75, 30, input);
    ReAnalyzeBtn = MakeButton(QStringLiteral("ReAnalyzeBtn"), QStringLiteral("ReAnalyze"), 75, 30, input);
    InputBtn = MakeButton(QStringLiteral("InputBtn"), QStringLiteral("Multiple Input"), 122, 30, input);
    AnalyzeBtn->setStyleSheet(QStringLiteral("QPushButton { background: #2F6DB5; color: white; border-color: #2A5F9E; }"
                                             "QPushButton:hover { background: #3A7CC8; }"
                                             "QPushButton:focus { border: 2px solid #0A2A52; }"
                                             "QPushButton:disabled { background: #9DB6D6; color: #EEF2F9; }"));
    // Called after the captions and fixed widths are set and before the buttons enter the layout.
    // The two 75 pixel buttons set the limit, 65 pixels of text each, unless the longer "Multiple
    // Input" needs more than its 112.
    FitButtonRow({AnalyzeBtn, ReAnalyzeBtn, InputBtn});
    entry->addWidget(AnalyzeBtn);
    entry->addWidget(ReAnalyzeBtn);
    entry->addWidget(InputBtn);
    inputGrid->addLayout(entry);
    column->addWidget(input);

    auto *tableArea = new QWidget(tab);
    tableArea->setObjectName(QStringLiteral("GridLayout"));
    auto *tableLayout = new QVBoxLayout(tableArea);
    tableLayout->setContentsMargins(BodyMargin, 0, BodyMargin, 0);
    DataGrid_ = new TitlesGrid(tableArea);
    DataGrid_->setAccessibleName(QStringLiteral("Titles table"));
    DataGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    tableLayout->addWidget(DataGrid_);
    column->addWidget(tableArea, 1);

    SearchLayout = new QWidget(tab);
    // The search bar is created here as a normal visible child; startUp hides it before the window
    // is first shown. Its height of 45 is the 30 pixel box plus margins of 8 and 7.
    SearchLayout->setObjectName(QStringLiteral("SearchLayout"));
    SearchLayout->setFixedHeight(45);
    auto *searchRow = new QHBoxLayout(SearchLayout);
    searchRow->setContentsMargins(BodyMargin, 8, BodyMargin, 7);
    GridSearchEdit = new QLineEdit(SearchLayout);
    GridSearchEdit->setObjectName(QStringLiteral("GridSearchEdit"));
    GridSearchEdit->setAccessibleName(QStringLiteral("Search titles"));
    GridSearchEdit->setAccessibleDescription(QStringLiteral("* and ? are wildcards"));
    GridSearchEdit->setFixedHeight(30);
    GridSearchEdit->setClearButtonEnabled(true);
    GridSearchEdit->setFont(VerdanaFont());
    GridSearchEdit->setPlaceholderText(QStringLiteral("Search titles (* and ? are wildcards)"));
    searchRow->addWidget(GridSearchEdit);
    column->addWidget(SearchLayout);

    auto *buttons = new QWidget(tab);
    buttons->setObjectName(QStringLiteral("ButtonLayout"));
    buttons->setFixedHeight(45);
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(BodyMargin, 0, BodyMargin, 0);
    GridSearchBtn = MakeButton(QStringLiteral("GridSearchBtn"), QStringLiteral("Search"), 80, 25, buttons);
    FileBtn = MakeButton(QStringLiteral("FileBtn"), QStringLiteral("File"), 80, 25, buttons);
    ClearGridBtn = MakeButton(QStringLiteral("ClearGridBtn"), QStringLiteral("Clear"), 80, 25, buttons);
    FitButtonRow({GridSearchBtn, FileBtn, ClearGridBtn});
    buttonRow->addWidget(GridSearchBtn);
    buttonRow->addStretch(1);
    buttonRow->addWidget(FileBtn);
    buttonRow->addWidget(ClearGridBtn);
    column->addWidget(buttons);

    connect(AnalyzeBtn, &QPushButton::clicked, this, &TMainForm::AnalyzeBtnClick);
    connect(ReAnalyzeBtn, &QPushButton::clicked, this, &TMainForm::ReAnalyzeBtnClick);
    connect(InputBtn, &QPushButton::clicked, this, &TMainForm::InputBtnClick);
    connect(TitleEdit, &QLineEdit::returnPressed, this, &TMainForm::TitleEditKeyUp);
    // Direct connections run in the order they are made, so the counts are first taken from the
    // raw text. When keepTitleOneLine then replaces text that holds a line break, setText emits
    // textChanged again and the counts are taken once more from the final title.
    connect(TitleEdit, &QLineEdit::textChanged, this, &TMainForm::updateCounts);
    connect(TitleEdit, &QLineEdit::textChanged, this, &TMainForm::keepTitleOneLine);
    TitleEdit->installEventFilter(this);
    // This is the object name Qt itself gives the clear button's action, which exists only because
    // setClearButtonEnabled was called above. Should the name not be found, the counts still
    // return to zero, since emptying the box also reaches updateCounts through textChanged.
    if (QAction *clear = TitleEdit->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction")))
        connect(clear, &QAction::triggered, this, &TMainForm::TitleEditClickClear);
    connect(GridSearchBtn, &QPushButton::clicked, this, &TMainForm::GridSearchBtnClick);
    connect(GridSearchEdit, &QLineEdit::textChanged, this, &TMainForm::GridSearchEditChangeTracking);
    connect(FileBtn, &QPushButton::clicked, this, &TMainForm::FileBtnClick);
    connect(ClearGridBtn, &QPushButton::clicked, this, &TMainForm::ClearGridBtnClick);
    return tab;
}

void TMainForm::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedHeight(StatusBarHeight);
    bar->setSizeGripEnabled(true);
    StatusLabel1 = MakeLabel(QStringLiteral("StatusLabel1"), QString(), bar);
    StatusLabel1->setFixedWidth(StatusLabel1Width);
    StatusLabel1->setContentsMargins(6, 0, 0, 0);
    StatusLabel2 = MakeLabel(QStringLiteral("StatusLabel2"), QString(), bar);
    StatusLabel2->setMinimumWidth(StatusLabel2Width);
    ProgressBar1 = new QProgressBar(bar);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedWidth(ProgressBarWidth);
    ProgressBar1->setFixedHeight(StatusBarHeight - 6);
    ProgressBar1->setTextVisible(false);
    bar->addWidget(StatusLabel1);
    bar->addWidget(StatusLabel2, 1);
    // A permanent widget sits at the right end and is not covered by temporary status bar
    // messages. While it is hidden, StatusLabel2 takes up the room through its stretch factor.
    bar->addPermanentWidget(ProgressBar1);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window can be shown more than once, for example after being hidden or minimised; the steps
    // below belong to the first time only.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The count appears when the table is first drawn.
    updateItemCount();
    focusTitleBox();
    // The zero delay puts FormShow into the event queue, so it runs after this handler has
    // returned and not in the middle of showing the window.
    QTimer::singleShot(0, this, &TMainForm::FormShow);
}

void TMainForm::FormShow()
{
    try {
        // Events already waiting, such as the first paint, are handled before the request goes
        // out, so a slow receiver does not hold up the window's first appearance.
        QCoreApplication::processEvents();
        emit versionCheckRequested();
    } catch (...) {
        // A failed version check never stops start-up and shows nothing.
    }
}

void TMainForm::LoadWelcomeContent()
{
    WelcomeTab->LoadWelcomeContent(*Vendor_);
}

// Closing during a run takes two passes. The first asks, sets the flags and refuses the event; the
// close that follows the run finds closeConfirmed_ set, skips the question, stores the folder and
// accepts. Without a run, one pass does it all.
void TMainForm::closeEvent(QCloseEvent *event)
{
    // The question comes first, also during a run: a run is stopped only when the program really
    // closes. Only "No" closes; Escape and the close box keep the titles.
    if (!closeConfirmed_) {
        // Hidden rows count: a search that shows nothing must not let titles go unasked.
        const bool holdsTitles =
            !DataGrid_->Heading(TitleColumn).isEmpty() && !DataGrid_->titlesModel()->firstTitleEmpty();
        if (holdsTitles) {
            const std::optional<bool> save = Interaction().askYesNo(QString::fromUtf8(mainmsg::SaveQuestion));
            if (!save || *save) {
                event->ignore();
                return;
            }
        }
    }
    if (busy_) {
        // The run or load in progress is stopped; the window closes once it has ended, unasked.
        abortFlag = 1;
        closeAfterRun_ = true;
        closeConfirmed_ = true;
        event->ignore();
        return;
    }
    // The answer counts for one close only; a window that is shown and closed again asks anew.
    closeConfirmed_ = false;
    // A settings file that cannot be written is reported, but does not keep the window open.
    try {
        WriteSetting(paths_.SoftIniFile, SettingsSection, WorkingDirKey, WorkingDir.toStdString());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
    HintPopup_->hide();
    event->accept();
}

void TMainForm::SaveWorkingDir()
{
    try {
        WriteSetting(paths_.SoftIniFile, SettingsSection, WorkingDirKey, WorkingDir.toStdString());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
}

void TMainForm::OpenWorkingDir()
{
    // "NONE" is the default handed back when the key is missing, so a stored folder takes
    // precedence over the variable WorkingDir.
    QString folder = PathToQString(ReadSetting(paths_.SoftIniFile, SettingsSection, WorkingDirKey, "NONE"));
    if (folder == QLatin1String("NONE"))
        folder = WorkingDir;
    ShellOpen(folder);
}

void TMainForm::ShowStatusMessage(const QString &text)
{
    StatusLabel2->setText(text);
    // Leaving a running timer alone means a later message gets only the time that is left: one
    // that arrives 2 seconds after the first is cleared about 1 second later.
    if (!HintTimer->isActive())
        HintTimer->start();
}

void TMainForm::HintTimerTimer()
{
    // The timer repeats by default, so it is stopped here. That also makes isActive() false again,
    // which gives the next message its full interval.
    HintTimer->stop();
    StatusLabel2->clear();
}

void TMainForm::CloseBtnClick()
{
    close();
}

void TMainForm::AboutBtnClick()
{
    emit aboutRequested();
}

void TMainForm::HelpBtnClick()
{
    emit helpRequested();
}

void TMainForm::PowerWordsBtnClick()
{
    emit powerWordsRequested();
}

void TMainForm::AbortBtnClick()
{
    // Setting the flag ends nothing by itself; the run goes on until it next looks at the flag.
    // The click can arrive only when the run lets window events through.
    abortFlag = 1;
}

void TMainForm::CompressSentiWordNetBtnClick()
{
    // The maintenance command is not offered in this program; the button stays hidden.
}

void TMainForm::InputBtnClick()
{
    // The check is needed although the button is disabled during a run, because TitleEditPaste
    // calls this method directly and a disabled button does not stop that.
    if (busy_)
        return;
    emit multipleInputRequested();
}

void TMainForm::TitleEditKeyUp()
{
    // Connected to returnPressed, so despite its name it runs on Enter and not at each key
    // release.
    AnalyzeBtnClick();
    updateCounts();
}

void TMainForm::focusTitleBox()
{
    // Typing goes to the title box whenever the "Analyzer" tab comes up.
    if (MainTabControl->currentWidget() == AnalyzerTab)
        TitleEdit->setFocus(Qt::OtherFocusReason);
}

void TMainForm::TitleEditClickClear()
{
    // Resets the labels only; the box is emptied by its own clear action. updateCounts uses this
    // method as well when the title is blank.
    CharCountLabel->setText(QStringLiteral("Chars: 0"));
    WordCountLabel->setText(QStringLiteral("Words: 0"));
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TitleEdit) {
        // matches() accepts each key combination the platform binds to Paste, not just Ctrl+V.
        // Returning true swallows the key; otherwise the line edit would paste the text a second
        // time.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
            TitleEditPaste();
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            // The box's own menu, its Paste going through the same rule as Ctrl+V.
            std::unique_ptr<QMenu> menu(TitleEdit->createStandardContextMenu());
            for (QAction *action : menu->actions()) {
                if (action->objectName() == QLatin1String("edit-paste")) {
                    // The action is cut off from the line edit's own paste slot before it is
                    // connected again; with both connected, one click would insert the text twice.
                    action->disconnect();
                    connect(action, &QAction::triggered, this, &TMainForm::TitleEditPaste);
                }
            }
            // exec() returns only when the menu has closed, so the menu can be deleted at the end
            // of this block. The caller owns a menu made by createStandardContextMenu.
            menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The key handlers return true when they used the key, which then never reaches the
        // widget. A key they leave alone goes on to its normal handling.
        if (watched == DataGrid_ && DataGridKeyPress(key))
            return true;
        if (watched == GridSearchEdit && GridSearchEditKeyPress(key))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::TitleEditPaste()
{
    const QString text = Interaction().clipboardText();
    QStringList lines;
    // Runs of breaks count as one and blank lines are dropped, so "One\r\n\r\nTwo" gives two
    // titles, while "One\n" gives a single one that stays in the title box.
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!TrimText(line).isEmpty())
            lines << line;
    if (lines.size() > 1 && InsertTitlesForm && !busy_) {
        // Several titles go to the multiple-input dialog, appended as its Paste does.
        InsertTitlesForm->PasteText(text);
        InputBtnClick();
        return;
    }
    // Reached with several lines only when the dialog does not exist or a run is going on; they
    // are then joined into one title. insert() replaces the selection and keeps the rest of the
    // box, and a blank clipboard changes nothing.
    if (!lines.isEmpty())
        TitleEdit->insert(lines.size() == 1 ? lines.front() : ToQString(OneLineTitle(ToText(text))));
}

void TMainForm::keepTitleOneLine(const QString &text)
{
    // Drops and the selection paste bypass TitleEditPaste; the box still never holds a break.
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return;
    // setText moves the cursor to the end, so its position is saved first and then limited to the
    // new length: a cursor at 12 in a title that shrinks to 10 characters ends up at 10.
    const int cursor = TitleEdit->cursorPosition();
    TitleEdit->setText(ToQString(OneLineTitle(ToText(text))));
    TitleEdit->setCursorPosition(std::min(cursor, int(TitleEdit->text().size())));
}

void TMainForm::updateCounts()
{
    const QString text = TrimText(TitleEdit->text());
    if (text.isEmpty()) {
        TitleEditClickClear();
        return;
    }
    // The size counts UTF-16 units, so an emoji outside the basic plane adds 2. Words are the
    // spaces plus one: " Ten easy tips " is trimmed to 13 characters with 2 spaces, giving "Chars:
    // 13" and "Words: 3".
    CharCountLabel->setText(QStringLiteral("Chars: %1").arg(text.size()));
    WordCountLabel->setText(QStringLiteral("Words: %1").arg(1 + text.count(u' ')));
}

void TMainForm::updateItemCount()
{
    // RowCount includes the heading row, so 6 rows mean 5 titles. An empty first title marks an
    // empty table, which counts as 0 whatever rows it has.
    const int count = DataGrid_->FirstTitleEmpty() ? 0 : DataGrid_->RowCount() - 1;
    StatusLabel1->setText(QStringLiteral("Total Items: %1").arg(count));
}

void TMainForm::setRunControlsEnabled(bool enabled)
{
    // The casts give the list one element type, which the loop needs because push buttons and tool
    // buttons are mixed. CloseBtn is left out on purpose of the list: closeEvent can deal with a
    // run in progress.
    for (QWidget *w :
         {static_cast<QWidget *>(InputBtn), static_cast<QWidget *>(AnalyzeBtn), static_cast<QWidget *>(GridSearchBtn),
          static_cast<QWidget *>(FileBtn), static_cast<QWidget *>(ClearGridBtn), static_cast<QWidget *>(HelpBtn),
          static_cast<QWidget *>(AboutBtn), static_cast<QWidget *>(ReAnalyzeBtn)})
        w->setEnabled(enabled);
    AbortBtn->setEnabled(!enabled);
    // The table is locked for as long as the controls are disabled, so each call with false needs
    // a later call with true, also when a run ends early.
    DataGrid_->setLocked(!enabled);
}

} // namespace quillora
