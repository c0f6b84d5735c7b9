/*
 * Runs the modal window in which the power-word list is searched, edited, imported and exported.
 * The grid's model holds a working copy: ShowModal reads it afresh from the file, the menus, links
 * and cell edits change it, and DoneBtnClick writes it back through saveList, while Close leaves
 * without saving. The grid shows the model through a filter proxy, so handlers must keep shown
 * rows and source rows apart. The delegate's callbacks and the proxy's signals are wired in
 * buildLayout, before the first load, so the total is kept up from the start.
 */
#include "powerwords/ui/PowerWordsFrm.h"

#include "app/ui/MainFrm.h"
#include "powerwords/BuiltInPowerWords.h"
#include "powerwords/PowerWordStore.h"
#include "powerwords/ui/PowerWordsDelegate.h"
#include "powerwords/ui/PowerWordsFilterProxy.h"
#include "powerwords/ui/PowerWordsGrid.h"
#include "powerwords/ui/PowerWordsInsertFrm.h"
#include "powerwords/ui/PowerWordsModel.h"
#include "titles/FileNames.h"
#include "titles/ui/GridRoutines.h"
#include "ui/Messages.h"
#include "ui/SchemeColours.h"
#include "ui/SchemeWatcher.h"
#include "ui/TextConvert.h"
#include "ui/UserInteraction.h"
#include "ui/WidgetStyle.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace quillora {

// Points at the living form: the constructor sets it and the destructor clears it, so it is null
// while no form exists.
TPowerWordsForm *PowerWordsForm = nullptr;

namespace {

constexpr int ClientWidth = 420;
constexpr int ClientHeight = 550;
// The band holds the labels and the search box: 65 less two margins of 4, a gap of 3 and the 30 of
// the box leaves 24 pixels for the label row.
constexpr int TopBandHeight = 65;
constexpr int SearchHeight = 30;
constexpr int BottomBandHeight = 38;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 25;
constexpr int SideMargin = 8;
// Milliseconds a status message stays visible.
constexpr int HintInterval = 3000;
constexpr const char *TextFileExtension = "txt";

QString Msg(const char *text)
{
    return QString::fromUtf8(text);
}

// The folder of a chosen file, ending in "/".
QString FolderOfFile(const QString &path)
{
    // The slash is added only when absent, because a file in the root folder already gives "/".
    // For "/a/words.txt" the result is "/a/".
    QString folder = QFileInfo(path).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

std::filesystem::path ToPath(const QString &path)
{
    return std::filesystem::path(path.toStdString());
}

} // namespace

TPowerWordsForm::TPowerWordsForm(TMainForm &mainForm) : QDialog(&mainForm), main_(mainForm)
{
    PowerWordsForm = this;
    setObjectName(QStringLiteral("PowerWordsForm"));
    setWindowTitle(Msg(powerwordsmsg::Caption));
    setModal(true);
    setMinimumSize(ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight);
    // The layout comes first: buildMenus connects to the grid made there, and the load further
    // down needs the grid and its model.
    buildLayout();
    buildMenus();

    HintTimer_ = new QTimer(this);
    HintTimer_->setObjectName(QStringLiteral("HintTimer"));
    HintTimer_->setInterval(HintInterval);
    // One timeout for each message; ShowStatusMessage starts the timer again for the next one.
    HintTimer_->setSingleShot(true);
    connect(HintTimer_, &QTimer::timeout, this, &TPowerWordsForm::HintTimerTimer);

    InsertForm_ = new TPowerWordsInsertForm(*this);

    // FormCreate.
    LoadPowerWords();
    StatusLabel_->clear();
}

TPowerWordsForm::~TPowerWordsForm()
{
    // An editor still open commits when the widgets go: the edit check must not run then.
    PowGrid_->linkDelegate()->editDone = {};
    // Both callbacks capture this. The child widgets are deleted by the base class destructor,
    // when the members of this class are already gone.
    PowGrid_->linkDelegate()->editGetData = {};
    // If a second form has taken over the pointer meanwhile, it is left alone.
    if (PowerWordsForm == this)
        PowerWordsForm = nullptr;
}

void TPowerWordsForm::buildLayout()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("TopLayout"));
    top->setFixedHeight(TopBandHeight);
    auto *topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(SideMargin, 4, SideMargin, 4);
    topColumn->setSpacing(3);
    auto *labels = new QHBoxLayout;
    TotalLabel_ = new QLabel(QStringLiteral("Total: 0"), top);
    TotalLabel_->setObjectName(QStringLiteral("TotalLabel"));
    TotalLabel_->setFont(VerdanaFont(VerdanaPixels, true));
    StatusLabel_ = new QLabel(top);
    StatusLabel_->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel_->setFont(VerdanaFont());
    StatusLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The window colour is read inside the callback, not captured, so each run picks a shade of
    // green readable on the palette of that moment.
    FollowColourScheme(StatusLabel_, [this] {
        const QColor window = QGuiApplication::palette().color(QPalette::Window);
        StatusLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(ReadableOn(QColor(0x2A7A2A), window).name()));
    });
    labels->addWidget(TotalLabel_);
    labels->addStretch(1);
    labels->addWidget(StatusLabel_);
    topColumn->addLayout(labels);
    SearchPowerwordsEdit_ = new QLineEdit(top);
    SearchPowerwordsEdit_->setObjectName(QStringLiteral("SearchPowerwordsEdit"));
    SearchPowerwordsEdit_->setAccessibleName(QStringLiteral("Search power words"));
    SearchPowerwordsEdit_->setFixedHeight(SearchHeight);
    SearchPowerwordsEdit_->setFont(VerdanaFont());
    SearchPowerwordsEdit_->setClearButtonEnabled(true);
    SearchPowerwordsEdit_->setPlaceholderText(QStringLiteral("Search words (* any text, ? one character)"));
    // textChanged also fires when code changes the text, so clearing the box in FormShow or
    // ClearSearch updates the filter as typing does.
    connect(SearchPowerwordsEdit_, &QLineEdit::textChanged, this, &TPowerWordsForm::SearchPowerwordsEditChangeTracking);
    topColumn->addWidget(SearchPowerwordsEdit_);
    column->addWidget(top);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(SideMargin, 0, SideMargin, 0);
    PowGrid_ = new PowerWordsGrid(this);
    // With this policy the grid emits customContextMenuRequested, which buildMenus answers with
    // GridMenu_.
    PowGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    middle->addWidget(PowGrid_);
    column->addLayout(middle, 1);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("BottomLayout"));
    bottom->setFixedHeight(BottomBandHeight);
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(SideMargin, 0, SideMargin, 0);
    buttons->setSpacing(6);
    FileBtn = MakeButton(QStringLiteral("FileBtn"), QStringLiteral("File"), ButtonWidth, ButtonHeight, bottom);
    InsertBtn = MakeButton(QStringLiteral("InsertBtn"), QStringLiteral("Insert"), ButtonWidth, ButtonHeight, bottom);
    DoneBtn = MakeButton(QStringLiteral("DoneBtn"), QStringLiteral("Done"), ButtonWidth, ButtonHeight, bottom);
    CancelBtn = MakeButton(QStringLiteral("CancelBtn"), QStringLiteral("Close"), ButtonWidth, ButtonHeight, bottom);
    buttons->addWidget(FileBtn);
    buttons->addWidget(InsertBtn);
    buttons->addStretch(1);
    buttons->addWidget(DoneBtn);
    buttons->addWidget(CancelBtn);
    column->addWidget(bottom);

    // The File menu opens on releasing any mouse button over its button; the keyboard clicks it.
    FileBtn->installEventFilter(this);
    connect(FileBtn, &QPushButton::clicked, this, &TPowerWordsForm::FileBtnMouseUp);
    connect(InsertBtn, &QPushButton::clicked, this, &TPowerWordsForm::InsertBtnClick);
    connect(DoneBtn, &QPushButton::clicked, this, &TPowerWordsForm::DoneBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPowerWordsForm::CancelBtnClick);

    PowerWordsDelegate *delegate = PowGrid_->linkDelegate();
    // Runs when an editor is filled. The entry's old text is kept in PowerWord until
    // PowGridCellEditDone clears it.
    delegate->editGetData = [this](const QModelIndex &index) {
        PowerWord = index.data(Qt::EditRole).toString();
        return PowerWord;
    };
    // The delegate has already mapped the index, so this row is a row of the model and stays right
    // under a filter.
    delegate->editDone = [this](const QModelIndex &source, const QString &text) {
        PowGridCellEditDone(source.row(), text);
    };
    connect(delegate, &PowerWordsDelegate::linkClicked, this, [this](const QModelIndex &source, const QString &target) {
        // The signal carries a source index, but the click handler counts shown rows from 1, as
        // Cells() does: proxy row 0 becomes row 1. A row the filter hides has no valid proxy index
        // and its click is dropped.
        const QModelIndex shown = PowGrid_->filterProxy()->mapFromSource(source);
        if (shown.isValid())
            PowGridCellAnchorClick(shown.row() + 1, target);
    });
    connect(PowGrid_, &PowerWordsGrid::deletePressed, this, &TPowerWordsForm::DeleteSelectedRowsMIClick);

    // The total follows the proxy, not the model, so it counts the rows the search leaves visible.
    QAbstractItemModel *shown = PowGrid_->filterProxy();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(shown, signal, this, &TPowerWordsForm::updateTotal);
    connect(shown, &QAbstractItemModel::modelReset, this, &TPowerWordsForm::updateTotal);
    // A new search pattern makes the proxy lay itself out again instead of reporting single rows,
    // so this signal is what refreshes the total after a search.
    connect(shown, &QAbstractItemModel::layoutChanged, this, &TPowerWordsForm::updateTotal);
    // Needed because updateTotal also reads the text of a cell, which can change while the number
    // of rows stays the same.
    connect(shown, &QAbstractItemModel::dataChanged, this, &TPowerWordsForm::updateTotal);
}

void TPowerWordsForm::buildMenus()
{
    FileMenu_ = new QMenu(this);
    FileMenu_->setObjectName(QStringLiteral("FileBtnPopup"));
    // Adds an entry and connects it to a member function. Both menus use it with the same
    // handlers, so an action behaves alike from either; the returned action lets the caller set
    // more on it.
    auto add = [this](QMenu *menu, const char *name, const QString &text, void (TPowerWordsForm::*handler)()) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(FileMenu_, "MyTitlesSavetoTXTMI", QStringLiteral("Save to TXT"), &TPowerWordsForm::MyTitlesSavetoTXTMIClick);
    add(FileMenu_, "LoadTitlesFromTXTMI", QStringLiteral("Load from TXT"), &TPowerWordsForm::LoadTitlesFromTXTMIClick);
    FileMenu_->addSeparator();
    add(FileMenu_, "InsertWordsMI", QStringLiteral("Insert word(s)"), &TPowerWordsForm::InsertBtnClick);
    add(FileMenu_, "LoadDefaultsMI", QStringLiteral("Load defaults"), &TPowerWordsForm::LoadDefaultsMIClick);
    add(FileMenu_, "AddDefaultsMI", QStringLiteral("Add defaults"), &TPowerWordsForm::AddDefaultsMIClick);
    FileMenu_->addSeparator();
    add(FileMenu_, "ClearAllMI", QStringLiteral("Clear all"), &TPowerWordsForm::ClearAllMIClick);
    FileMenu_->addSeparator();
    add(FileMenu_, "MyTitlesOpenLastMI", QStringLiteral("Open last folder"), &TPowerWordsForm::MyTitlesOpenLastMIClick);
    add(FileMenu_, "OpenInstallFolderMI", QStringLiteral("Open install folder"),
        &TPowerWordsForm::OpenInstallFolderMIClick);

    GridMenu_ = new QMenu(this);
    GridMenu_->setObjectName(QStringLiteral("GridPopupMenu"));
    add(GridMenu_, "InsertWords2MI", QStringLiteral("Insert word(s)"), &TPowerWordsForm::InsertBtnClick);
    add(GridMenu_, "LoadDefaults2MI", QStringLiteral("Load defaults"), &TPowerWordsForm::LoadDefaultsMIClick);
    add(GridMenu_, "AddDefaults2MI", QStringLiteral("Add defaults"), &TPowerWordsForm::AddDefaultsMIClick);
    GridMenu_->addSeparator();
    QAction *deleteRows = add(GridMenu_, "DeleteSelectedRowsMI", QStringLiteral("Delete selected row(s)"),
                              &TPowerWordsForm::DeleteSelectedRowsMIClick);
    // The menu names the key the grid deletes with; the grid itself acts on the key, so the
    // shortcut answers only while the menu is open.
    deleteRows->setShortcut(QKeySequence(QKeySequence::Delete));
    deleteRows->setShortcutContext(Qt::WidgetShortcut);
    deleteRows->setShortcutVisibleInContextMenu(true);
    add(GridMenu_, "ClearAll2MI", QStringLiteral("Clear all"), &TPowerWordsForm::ClearAllMIClick);
    // For a scroll area the position is relative to the viewport, not the whole widget, so the
    // viewport does the mapping; mapping through the grid would be off by its header.
    connect(PowGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { GridMenu_->popup(PowGrid_->viewport()->mapToGlobal(pos)); });
}

bool TPowerWordsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FileBtn && event->type() == QEvent::MouseButtonRelease) {
        // The button ignores the other mouse buttons, so their release is caught here. A release
        // outside the button's area is passed on, which lets the user back out by dragging away.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The left button's release clicks the button, which opens the menu.
        if (mouse->button() != Qt::LeftButton && FileBtn->rect().contains(mouse->position().toPoint())) {
            FileBtnMouseUp();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TPowerWordsForm::ShowModal()
{
    const QRect mainArea = main_.geometry();
    // Centres the window over the main one: with the main window at left 100 and 1000 wide, a
    // width of 420 gives 100 + 500 - 210 = 390.
    move(mainArea.left() + mainArea.width() / 2 - width() / 2, mainArea.top() + mainArea.height() / 2 - height() / 2);
    // Must come before exec(), which returns only after the window closes. The form object is used
    // again for later openings, so edits left over from a closed session are replaced here by the
    // file's content.
    FormShow();
    return exec();
}

void TPowerWordsForm::FormShow()
{
    SearchPowerwordsEdit_->clear();
    LoadPowerWords();
}

// ---------------------------------------------------------------- the working copy

void TPowerWordsForm::SetPowGrid()
{
    // Empties the working copy only; the file keeps its content until saveList runs.
    PowGrid_->wordsModel()->clear();
    PowGrid_->ResetLayout();
}

void TPowerWordsForm::LoadPowerWords()
{
    // The grid is emptied before reading, so a file that cannot be read leaves an empty list next
    // to the error message, not the previous entries.
    SetPowGrid();
    try {
        const PowerWordLines read = ReadPowerWordsForEditing(main_.Paths().PowerWordsFile);
        InsertWords(read.lines);
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
}

// Only "REPLACE" empties the list first; with "ADD", or any other value, the present entries stay
// and the defaults are inserted along with them.
void TPowerWordsForm::LoadDefaultPowerWords(const QString &stype)
{
    if (stype == QLatin1String("REPLACE"))
        SetPowGrid();
    // A search still active could hide the words just inserted.
    ClearSearch();
    PowGrid_->setUpdatesEnabled(false);
    PowGrid_->wordsModel()->insertLines(PowerWordsMemo());
    PowGrid_->setUpdatesEnabled(true);
    // A list loaded anew is shown from its first word.
    if (stype == QLatin1String("REPLACE"))
        PowGrid_->scrollToTop();
}

void TPowerWordsForm::InsertWords(std::span<const Text> stemp)
{
    // Painting is held back so that a long list is drawn once, after the insertion. The two calls
    // must stay paired, or the grid would remain frozen.
    PowGrid_->setUpdatesEnabled(false);
    PowGrid_->wordsModel()->insertLines(stemp);
    PowGrid_->setUpdatesEnabled(true);
}

void TPowerWordsForm::ClearSearch()
{
    SearchPowerwordsEdit_->clear();
    // Clearing a box that is already empty sends no textChanged, so the filter is also reset
    // directly.
    PowGrid_->SetSearchText(QString());
}

void TPowerWordsForm::updateTotal()
{
    // Every row that holds an entry has its controls cell.
    const bool holdsEntry = !PowGrid_->Cells(PowerWordsModel::ControlsColumn, 1).isEmpty();
    // RowCount() includes the heading, so 25 rows mean 24 entries. An empty controls cell in row 1
    // means that row is no entry, and the total is 0 whatever the row count says.
    TotalLabel_->setText(QStringLiteral("Total: ") + QString::number(holdsEntry ? PowGrid_->RowCount() - 1 : 0));
}

void TPowerWordsForm::ShowStatusMessage(const QString &text)
{
    StatusLabel_->setText(text);
    // Starting a running timer begins its interval again: a message set 2 seconds after another
    // stays its full 3 seconds.
    HintTimer_->start();
}

void TPowerWordsForm::HintTimerTimer()
{
    HintTimer_->stop();
    StatusLabel_->clear();
}

// ---------------------------------------------------------------- buttons

void TPowerWordsForm::InsertBtnClick()
{
    InsertForm_->ShowModal();
}

// Returns false after showing the error, so that the caller can keep the window open with the list
// intact.
bool TPowerWordsForm::saveList()
{
    try {
        // Takes the entries from the model's list, not from the proxy, so rows hidden by a search
        // are saved too.
        SavePowerWords(main_.Paths().PowerWordsFile, PowGrid_->wordsModel()->list().SavedEntries());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

void TPowerWordsForm::DoneBtnClick()
{
    PowGrid_->setFocus(); // an open cell editor ends, and its edit is checked first
    // Tested after the focus change, because the edit that ends there may alter the list.
    if (PowGrid_->wordsModel()->isEmptyState()) {
        ShowErrorMessage(Msg(powerwordsmsg::EnterAtLeastOne));
        return;
    }
    ClearSearch();
    if (saveList())
        accept();
}

void TPowerWordsForm::CancelBtnClick()
{
    // Closes without saving; the working copy is thrown away when FormShow next loads the file.
    reject();
}

void TPowerWordsForm::FileBtnMouseUp()
{
    // popup() returns at once, and the chosen action arrives later through its own signal. The
    // menu hangs from the button's lower left corner.
    FileMenu_->popup(FileBtn->mapToGlobal(FileBtn->rect().bottomLeft()));
}

// ---------------------------------------------------------------- File menu

void TPowerWordsForm::MyTitlesSavetoTXTMIClick()
{
    if (PowGrid_->wordsModel()->isEmptyState()) {
        ShowWarningMessage(Msg(powerwordsmsg::EnterAtLeastOne));
        return;
    }
    const QString chosen =
        Interaction().saveFileName(QStringLiteral("Save to TXT"), main_.WorkingDir, QStringLiteral("powerwords.txt"),
                                   QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)"));
    if (chosen.isEmpty())
        return;
    const QString path = ToQString(ForceExtension(ToText(chosen), Latin1ToText(TextFileExtension)));
    // The dialog asked about the name chosen; a different name made by the forced extension is
    // asked about here.
    if (path != chosen && QFileInfo::exists(path) &&
        !ConfirmMessage(QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(path)))
        return;
    try {
        ExportPowerWords(ToPath(path), main_.Paths().PowerWordsFile, PowGrid_->wordsModel()->list().SavedEntries());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    // Reached only after a successful export, so a cancelled or failed one leaves the remembered
    // folder as it was.
    main_.WorkingDir = FolderOfFile(path);
    main_.SaveWorkingDir();
}

void TPowerWordsForm::LoadTitlesFromTXTMIClick()
{
    const QString path = Interaction().openFileName(QStringLiteral("Load from TXT"), main_.WorkingDir,
                                                    QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)"));
    if (path.isEmpty())
        return;
    // The dialog's "All Files" filter lets other types be picked, so the extension is checked
    // before anything is read.
    if (!CheckFileExtention(ToText(path), Latin1ToText(TextFileExtension))) {
        ShowWarningMessage(ToQString(UnrecognizedFileWarning) + QString::fromLatin1(TextFileExtension));
        return;
    }
    std::vector<Text> lines;
    try {
        lines = ReadWordListFile(ToPath(path));
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    // Stays true only if each line is empty after trimming. A file without lines skips the loop
    // and counts as blank as well.
    bool blank = true;
    for (const Text &line : lines)
        blank = blank && TrimView(line).empty();
    if (blank) {
        ShowWarningMessage(Msg(powerwordsmsg::NoData));
    } else {
        ClearSearch();
        InsertWords(lines);
    }
    // The folder is remembered for a blank file too, since the file was read; cancelling, a wrong
    // extension or a read error returns earlier.
    main_.WorkingDir = FolderOfFile(path);
    main_.SaveWorkingDir();
}

void TPowerWordsForm::LoadDefaultsMIClick()
{
    if (ConfirmMessage(Msg(powerwordsmsg::ReplaceWithDefaults)))
        LoadDefaultPowerWords(QStringLiteral("REPLACE"));
}

void TPowerWordsForm::AddDefaultsMIClick()
{
    // Asks no question, unlike "Load defaults", because the present entries are kept.
    LoadDefaultPowerWords(QStringLiteral("ADD"));
}

void TPowerWordsForm::ClearAllMIClick()
{
    if (ConfirmMessage(Msg(powerwordsmsg::ClearAll)))
        SetPowGrid();
}

void TPowerWordsForm::MyTitlesOpenLastMIClick()
{
    main_.OpenWorkingDir();
}

void TPowerWordsForm::OpenInstallFolderMIClick()
{
    ShellOpen(main_.CurDir());
}

// ---------------------------------------------------------------- grid

void TPowerWordsForm::SearchPowerwordsEditChangeTracking(const QString &text)
{
    // Passes the text on as typed; the filter proxy decides whether it is blank and adds the
    // surrounding wildcards.
    PowGrid_->SetSearchText(text);
}

void TPowerWordsForm::PowGridCellEditDone(int sourceRow, const QString &text)
{
    PowerWordsModel *model = PowGrid_->wordsModel();
    // The model does the checking and, if the text passes, the change; the cases below only tell
    // the user why an edit was refused.
    switch (model->editEntry(sourceRow, text)) {
    case PowerWordList::EditResult::Accepted:
        break;
    case PowerWordList::EditResult::Empty:
        ShowInfoMessage(Msg(powerwordsmsg::CannotBeEmpty));
        break;
    case PowerWordList::EditResult::Duplicate:
        ShowWarningMessage(Msg(powerwordsmsg::AlreadyExists));
        break;
    }
    // A refused edit leaves the entry as it was (PowerWord), which the cell shows again.
    PowerWord.clear();
}

void TPowerWordsForm::PowGridCellAnchorClick(int row, const QString &target)
{
    // Here row counts shown rows from 1, so the cell is read through the grid, not from the model.
    const QString entry = PowGrid_->Cells(PowerWordsModel::WordColumn, row);
    if (target == QLatin1String("copy")) {
        CopyToClip(entry);
        ShowStatusMessage(Msg(powerwordsmsg::Copied));
        return;
    }
    // The order matters: an unknown target returns before the question is asked, and only "remove"
    // reaches it.
    if (target != QLatin1String("remove") || !ConfirmMessage(Msg(powerwordsmsg::RemoveOne)))
        return;
    // The row may have gone while the question was open.
    const int sourceRow = row - 1 < PowGrid_->filterProxy()->rowCount()
                              ? PowGrid_->filterProxy()->mapToSource(PowGrid_->filterProxy()->index(row - 1, 0)).row()
                              : -1;
    // -1 means the shown row no longer exists. Otherwise row 3, say, was looked up as proxy row 2
    // and mapped to its place in the model.
    if (sourceRow < 0)
        return;
    PowerWordsModel *model = PowGrid_->wordsModel();
    // Without a filter exactly the clicked row goes. Under a filter the removal is given the
    // entry's text instead of a row number, and the filter is then applied again, since the proxy
    // does not do so by itself.
    if (!PowGrid_->HasFilter()) {
        model->removeRows({sourceRow});
    } else {
        model->removeEqual({ToText(model->entry(sourceRow))});
        PowGrid_->filterProxy()->refilter();
    }
}

void TPowerWordsForm::DeleteSelectedRowsMIClick()
{
    if (!ConfirmMessage(Msg(powerwordsmsg::RemoveSelected)))
        return;
    PowerWordsModel *model = PowGrid_->wordsModel();
    // With one entry at most there is nothing to choose between, so the whole list is reset,
    // whether or not a row is selected.
    if (model->list().size() <= 1) {
        SetPowGrid();
        return;
    }
    // Rows of the model, not of the shown list, and collected before any removal, which would
    // shift them.
    const std::vector<int> rows = PowGrid_->SelectedSourceRows();
    if (!PowGrid_->HasFilter()) {
        // Exactly the selected rows go; rows between two selected ones stay.
        model->removeRows(rows);
        // The removal may take the current row with it, so the first shown word becomes current.
        PowGrid_->setCurrentIndex(PowGrid_->filterProxy()->index(0, PowerWordsModel::WordColumn));
    } else if (!rows.empty()) {
        // The texts are copied out first because the row numbers hold only while the model is
        // unchanged. With nothing selected under a filter, this branch is skipped and the list
        // stays as it is.
        std::vector<Text> texts;
        for (const int r : rows)
            texts.push_back(ToText(model->entry(r)));
        model->removeEqual(texts);
        PowGrid_->filterProxy()->refilter();
    }
}

} // namespace quillora
