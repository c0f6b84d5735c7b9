// The main window's commands on the titles table: menus, search, copy, delete, clear, editing,
// column widths, and the File menu.

#include "app/ui/MainFrm.h"

#include "analysis/AnalysisWorkList.h"
#include "analysis/StopFlag.h"
#include "analysis/TextCleaning.h"
#include "common/QuilloraError.h"
#include "titles/CsvFormat.h"
#include "titles/DataFileFormat.h"
#include "titles/FileNames.h"
#include "titles/ui/GridRoutines.h"
#include "titles/ui/MarkupDelegate.h"
#include "titles/ui/TitlesFilterProxy.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/Messages.h"
#include "ui/Palette.h"
#include "ui/TextConvert.h"
#include "ui/UserInteraction.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace quillora {
namespace {

// Columns are looked up by these heading texts, so they have to match the headings of the table
// exactly.
const QString TitleHeading = QStringLiteral("Title");
const QString OverallHeading = QStringLiteral("Overall Score");
// Stands in the columns after the title once a title has been edited, because the old results no
// longer belong to it.
const QString EditedMark = QStringLiteral("-");

// A data-file load lets window events run this often and shows its progress in this many steps.
constexpr qint64 LoadEventIntervalMs = 50;
// A fixed number of steps keeps the progress bar's int range independent of the 64-bit file size.
constexpr int LoadProgressSteps = 1000;

} // namespace

// Builds the table menu and the File menu, adds the shortcuts and connects the grid's events. The
// grid and the search edit must already exist, as filters and connections are put on them here. A
// second call would add menus, shortcuts and connections twice.
void TMainForm::buildMenus()
{
    GridPopupMenu_ = new QMenu(this);
    GridPopupMenu_->setObjectName(QStringLiteral("GridPopupMenu"));
    auto item = [](QMenu *menu, const char *name, const QString &text) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    TitleEditorMI = item(GridPopupMenu_, "TitleEditorMI", QStringLiteral("Edit in title editor"));
    GridPopupMenu_->addSeparator();
    QAction *copySelected = item(GridPopupMenu_, "CopySelectedTitlesMI", QStringLiteral("Copy selected title(s)"));
    QAction *copyAll = item(GridPopupMenu_, "CopyAllTitlesMI", QStringLiteral("Copy all titles"));
    GridPopupMenu_->addSeparator();
    QAction *viewStats = item(GridPopupMenu_, "ViewStatsMI", QStringLiteral("View title analysis statistics"));
    QAction *viewInsights = item(GridPopupMenu_, "ViewInsightsMI", QStringLiteral("View title insights"));
    GridPopupMenu_->addSeparator();
    ReanalyzeSelectedMI = item(GridPopupMenu_, "ReanalyzeSelectedMI", QStringLiteral("Re-Analyze selected title(s)"));
    ReanalyzeAllMI = item(GridPopupMenu_, "ReanalyzeAllMI", QStringLiteral("Re-Analyze all titles"));
    GridPopupMenu_->addSeparator();
    QAction *autofit = item(GridPopupMenu_, "AutofitColWidthsMI", QStringLiteral("Auto-fit column widths"));
    QAction *resetWidths = item(GridPopupMenu_, "ResetColWidthsMI", QStringLiteral("Reset column widths"));
    GridPopupMenu_->addSeparator();
    DeleteSelctedTitleMI = item(GridPopupMenu_, "DeleteSelctedTitleMI", QStringLiteral("Delete selected title(s)"));
    ClearAllMI = item(GridPopupMenu_, "ClearAllMI", QStringLiteral("Clear all"));

    connect(TitleEditorMI, &QAction::triggered, this, &TMainForm::TitleEditorMIClick);
    connect(copySelected, &QAction::triggered, this, &TMainForm::CopySelectedTitlesMIClick);
    connect(copyAll, &QAction::triggered, this, &TMainForm::CopyAllTitlesMIClick);
    connect(viewStats, &QAction::triggered, this, &TMainForm::ViewStatsMIClick);
    connect(viewInsights, &QAction::triggered, this, &TMainForm::ViewInsightsMIClick);
    connect(ReanalyzeSelectedMI, &QAction::triggered, this, &TMainForm::ReanalyzeSelectedMIClick);
    connect(ReanalyzeAllMI, &QAction::triggered, this, &TMainForm::ReanalyzeAllMIClick);
    connect(autofit, &QAction::triggered, this, &TMainForm::AutofitColWidthsMIClick);
    connect(resetWidths, &QAction::triggered, this, &TMainForm::ResetColWidthsMIClick);
    connect(DeleteSelctedTitleMI, &QAction::triggered, this, &TMainForm::DeleteSelctedTitleMIClick);
    connect(ClearAllMI, &QAction::triggered, this, &TMainForm::ClearAllMIClick);
    // While a run is in progress the commands that change rows are not offered.
    connect(GridPopupMenu_, &QMenu::aboutToShow, this, [this] {
        // Delete can also arrive through its shortcut without the menu opening, so its handler
        // tests busy_ itself.
        for (QAction *a : {TitleEditorMI, ReanalyzeSelectedMI, ReanalyzeAllMI, DeleteSelctedTitleMI, ClearAllMI})
            a->setEnabled(!busy_);
    });
    // The point arrives in viewport coordinates, hence the mapping through the viewport and not
    // the grid. Shift+F10 in DataGridKeyPress sends the same signal with the same kind of point.
    connect(DataGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { GridPopupMenu_->popup(DataGrid_->viewport()->mapToGlobal(at)); });

    FileBtnPopup_ = new QMenu(this);
    FileBtnPopup_->setObjectName(QStringLiteral("FileBtnPopup"));
    QAction *saveData = item(FileBtnPopup_, "MyTitlesSavetoDataFileMI", QStringLiteral("Save to data file"));
    QAction *loadData = item(FileBtnPopup_, "MyTitlesLoadDataFileMI", QStringLiteral("Load data file"));
    FileBtnPopup_->addSeparator();
    QAction *saveCsv = item(FileBtnPopup_, "MyTitlesSavetoCSVMI", QStringLiteral("Save to CSV"));
    QAction *saveTxt = item(FileBtnPopup_, "MyTitlesSavetoTXTMI", QStringLiteral("Save to TXT"));
    FileBtnPopup_->addSeparator();
    QAction *audience = item(FileBtnPopup_, "AudienceFitMI", QStringLiteral("Audience fit..."));
    connect(audience, &QAction::triggered, this, &TMainForm::audienceRequested);
    FileBtnPopup_->addSeparator();
    QAction *openLast = item(FileBtnPopup_, "MyTitlesOpenLastMI", QStringLiteral("Open last folder"));
    QAction *openInstall = item(FileBtnPopup_, "OpenInstallFolderMI", QStringLiteral("Open install folder"));
    // Keyboard shortcuts, shown in the menus and working wherever the focus is in the window.
    const auto shortcut = [this](QAction *action, const QKeySequence &keys, QWidget *scope = nullptr) {
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
        // With a scope the keys work only while that widget or a child has the focus. The action
        // is also added to the widget, since a shortcut needs a widget it belongs to.
        action->setShortcutContext(scope ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
        (scope ? scope : static_cast<QWidget *>(this))->addAction(action);
    };
    shortcut(saveData, QKeySequence(Qt::CTRL | Qt::Key_S));
    shortcut(loadData, QKeySequence(Qt::CTRL | Qt::Key_O));
    shortcut(saveCsv, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    shortcut(ReanalyzeSelectedMI, QKeySequence(Qt::Key_F5));
    // Limited to the grid so that Delete in the search box still removes text and not titles.
    shortcut(DeleteSelctedTitleMI, QKeySequence(QKeySequence::Delete), DataGrid_);
    auto *selectAll = new QAction(this);
    selectAll->setObjectName(QStringLiteral("SelectAllTitlesAction"));
    shortcut(selectAll, QKeySequence(QKeySequence::SelectAll));
    connect(selectAll, &QAction::triggered, this, [this] {
        DataGrid_->setFocus();
        DataGrid_->selectAll();
    });
    auto *find = new QAction(this);
    find->setObjectName(QStringLiteral("FindAction"));
    shortcut(find, QKeySequence(QKeySequence::Find));
    connect(find, &QAction::triggered, this, [this] {
        // GridSearchBtnClick toggles the search box, so it is called only while the box is hidden;
        // otherwise Ctrl+F would close an open search and lose its text.
        if (!SearchLayout->isVisible())
            GridSearchBtnClick();
        GridSearchEdit->setFocus();
        GridSearchEdit->selectAll();
    });
    auto *help = new QAction(this);
    help->setObjectName(QStringLiteral("HelpAction"));
    shortcut(help, QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, [this] {
        // F1 follows the state of the Help button, so it does nothing while the button is
        // disabled.
        if (HelpBtn->isEnabled())
            HelpBtnClick();
    });
    auto *nextTab = new QAction(this);
    nextTab->setObjectName(QStringLiteral("NextTabAction"));
    nextTab->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    addAction(nextTab);
    connect(nextTab, &QAction::triggered, this, [this] { switchTab(1); });
    auto *previousTab = new QAction(this);
    previousTab->setObjectName(QStringLiteral("PreviousTabAction"));
    // Shift+Tab usually arrives as Backtab, so both forms are listed. The helper above sets a
    // single key sequence, which is why the tab actions are set up by hand.
    previousTab->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                               QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    addAction(previousTab);
    connect(previousTab, &QAction::triggered, this, [this] { switchTab(-1); });
    // As event filter, this form sees the keys of the grid and the search edit before those
    // widgets handle them.
    DataGrid_->installEventFilter(this);
    GridSearchEdit->installEventFilter(this);
    auto *quit = new QAction(this);
    quit->setObjectName(QStringLiteral("CloseAction"));
    shortcut(quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &TMainForm::CloseBtnClick);

    connect(saveData, &QAction::triggered, this, &TMainForm::MyTitlesSavetoDataFileMIClick);
    connect(loadData, &QAction::triggered, this, &TMainForm::MyTitlesLoadDataFileMIClick);
    connect(saveCsv, &QAction::triggered, this, &TMainForm::MyTitlesSavetoCSVMIClick);
    connect(saveTxt, &QAction::triggered, this, &TMainForm::MyTitlesSavetoTXTMIClick);
    connect(openLast, &QAction::triggered, this, &TMainForm::MyTitlesOpenLastMIClick);
    connect(openInstall, &QAction::triggered, this, &TMainForm::OpenInstallFolderMIClick);

    // The grid's own events.
    MarkupDelegate *delegate = DataGrid_->markupDelegate();
    // This callback receives an index of the filtered view and maps it to the source model;
    // editDone below already receives a source index. Mixing the two would edit the wrong row
    // while a search hides rows.
    delegate->editGetData = [this](const QModelIndex &index) {
        return DataGrid1CellEditGetData(DataGrid_->filterProxy()->mapToSource(index));
    };
    delegate->editDone = [this](const QModelIndex &sourceIndex) { DataGrid1CellEditDone(sourceIndex); };
    // Also covers an edit that was cancelled, where DataGrid1CellEditDone has not cleared the two
    // texts.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
        origHD.clear();
        stripedHD.clear();
    });
    connect(DataGrid_, &TitlesGrid::keyUp, this, &TMainForm::DataGrid1KeyUp);
    connect(DataGrid_, &QAbstractItemView::doubleClicked, this, &TMainForm::DataGrid1DblClick);
    // The filter proxy is watched, not the source model, so the count also follows rows that a
    // search hides or brings back.
    QAbstractItemModel *shown = DataGrid_->filterProxy();
    // These two signals have the same signature and can share a loop; the others differ and are
    // connected one by one.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(shown, signal, this, &TMainForm::updateItemCount);
    connect(shown, &QAbstractItemModel::modelReset, this, &TMainForm::updateItemCount);
    connect(shown, &QAbstractItemModel::layoutChanged, this, &TMainForm::updateItemCount);
    connect(shown, &QAbstractItemModel::dataChanged, this, &TMainForm::updateItemCount);
}

// Brings the table back to its empty starting state with default column widths. It asks nothing,
// so callers confirm with the user first.
void TMainForm::SetDataGrid()
{
    DataGrid_->titlesModel()->resetToEmpty();
    ResetDataGridColWidths();
    updateItemCount();
}

void TMainForm::ResetDataGridColWidths()
{
    DataGrid_->ResetColWidths();
    repaintTableUnfocused();
}

// Commits an open cell editor before the grid gives up the focus, so text being typed is kept and
// goes through DataGrid1CellEditDone.
void TMainForm::repaintTableUnfocused()
{
    DataGrid_->viewport()->update();
    finishCellEdit();
    if (DataGrid_->hasFocus())
        DataGrid_->clearFocus();
}

// Shows the warning itself, so a caller only has to return when the result is false.
bool TMainForm::tableHoldsTitles()
{
    if (!DataGrid_->FirstTitleEmpty())
        return true;
    ShowWarningMessage(QString::fromUtf8(mainmsg::TableEmpty));
    return false;
}

void TMainForm::finishCellEdit()
{
    DataGrid_->commitOpenEditor();
}

// Toggles the search box. Closing it empties the edit too, so no search text stays behind in a
// hidden box.
void TMainForm::GridSearchBtnClick()
{
    if (SearchLayout->isVisible()) {
        SearchLayout->hide();
        GridSearchEdit->clear();
    } else {
        SearchLayout->show();
        GridSearchEdit->setFocus();
    }
}

void TMainForm::GridSearchEditChangeTracking(const QString &text)
{
    DataGrid_->SetSearchText(text);
    updateItemCount();
}

void TMainForm::FileBtnClick()
{
    // The point (0, height) is the button's lower left corner, so the menu opens directly below
    // it.
    FileBtnPopup_->popup(FileBtn->mapToGlobal(QPoint(0, FileBtn->height())));
}

void TMainForm::ClearGridBtnClick()
{
    // Unlike the menu command ClearAllMIClick, the button asks nothing when the table holds no
    // titles.
    if (busy_ || DataGrid_->FirstTitleEmpty())
        return;
    if (ConfirmMessage(QString::fromUtf8(mainmsg::DeleteAllTitles)))
        SetDataGrid();
}

void TMainForm::ClearAllMIClick()
{
    if (busy_)
        return;
    if (ConfirmMessage(QString::fromUtf8(mainmsg::DeleteAllTitles)))
        SetDataGrid();
}

void TMainForm::DeleteSelctedTitleMIClick()
{
    if (busy_)
        return;
    if (!ConfirmMessage(QString::fromUtf8(mainmsg::DeleteSelectedTitles)))
        return;
    // A true result leads to a full reset, which also restores the column widths; on false the
    // remaining rows and widths stay.
    if (DeleteSelectedRowsFNC(*DataGrid_, TitleHeading))
        SetDataGrid();
    updateItemCount();
}

// Copies the titles of rows first to last, both included, as plain text with one title per line.
// Rows count from 1. Titles that are blank once markup is stripped are left out, and if none
// remains the clipboard is untouched and no message appears.
void TMainForm::copyTitles(int first, int last)
{
    if (!tableHoldsTitles())
        return;
    const int col = GetColIndexFNC(*DataGrid_, TitleHeading);
    QStringList titles;
    // The test r >= 1 ends the loop at once for a range starting below 1, which is what a missing
    // selection amounts to.
    for (int r = first; r >= 1 && r <= last; ++r) {
        const QString title = ToQString(StripHTML(ToText(TrimText(DataGrid_->Cells(col, r)))));
        if (!title.isEmpty())
            titles << title;
    }
    const QString joined = titles.join(QStringLiteral("\r\n"));
    if (joined.isEmpty())
        return;
    CopyToClip(joined);
    ShowStatusMessage(QString::fromUtf8(mainmsg::TitlesCopied));
}

void TMainForm::CopySelectedTitlesMIClick()
{
    const auto [first, last] = DataGrid_->SelectedRows();
    copyTitles(first, last);
}

void TMainForm::CopyAllTitlesMIClick()
{
    // RowCount() includes the heading row, so a count of 6 means titles in rows 1 to 5.
    copyTitles(1, DataGrid_->RowCount() - 1);
}

void TMainForm::DataGrid1KeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    // This handler only reports the copy in the status bar; it does not touch the clipboard
    // itself.
    if (!(modifiers & Qt::ControlModifier) || key != Qt::Key_C)
        return;
    if (DataGrid_->SelectedRows().first >= 1 && !DataGrid_->FirstTitleEmpty())
        ShowStatusMessage(QString::fromUtf8(mainmsg::CellsCopied));
}

void TMainForm::ViewStatsMIClick()
{
    if (!tableHoldsTitles())
        return;
    // Without a selected title row the request falls back to row 1, which exists because the table
    // was just found to hold titles.
    emit statsRequested(std::max(1, DataGrid_->SelectedRows().first));
}

void TMainForm::ViewInsightsMIClick()
{
    if (!tableHoldsTitles())
        return;
    emit insightsRequested(std::max(1, DataGrid_->SelectedRows().first));
}

void TMainForm::DataGrid1DblClick(const QModelIndex &index)
{
    // Only the overall score opens the statistics, which leaves double clicks in other columns to
    // the grid.
    if (!index.isValid() || index.column() != GetColIndexFNC(*DataGrid_, OverallHeading))
        return;
    // Model rows count from 0 and grid rows from 1, so the first title, index 0, is requested as
    // row 1.
    const int row = index.row() + 1;
    if (TrimText(DataGrid_->Cells(index.column(), row)).isEmpty())
        return;
    emit statsRequested(row);
}

// Returns true when the key has been dealt with and must not reach the grid. Enter requests
// statistics, Shift+F10 opens the table menu, and Shift with Home or End, or with Ctrl+Up or
// Ctrl+Down, extends the selection to the first or last row.
bool TMainForm::DataGridKeyPress(QKeyEvent *event)
{
    // Enter on the keypad carries the keypad modifier; dropping it lets that key pass the test for
    // no modifiers.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        const QModelIndex current = DataGrid_->currentIndex();
        if (current.isValid() && !DataGrid_->FirstTitleEmpty())
            emit statsRequested(current.row() + 1);
        // Enter is consumed even without a current cell or titles, so the grid never acts on it.
        return true;
    }
    if (key == Qt::Key_F10 && mods == Qt::ShiftModifier) {
        const QModelIndex current = DataGrid_->currentIndex();
        // The menu opens at the middle of the current cell, or at the viewport's top left corner
        // when there is none.
        const QPoint at = current.isValid() ? DataGrid_->visualRect(current).center() : QPoint(0, 0);
        emit DataGrid_->customContextMenuRequested(at);
        return true;
    }
    // The view moves without selecting when Ctrl is held, and End alone goes to the row's last
    // cell; a titles table extends the selection over whole runs of rows instead.
    const bool shift = mods.testFlag(Qt::ShiftModifier) && !(mods & ~(Qt::ShiftModifier | Qt::ControlModifier));
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool toLast = shift && (key == Qt::Key_End || (ctrl && key == Qt::Key_Down));
    const bool toFirst = shift && (key == Qt::Key_Home || (ctrl && key == Qt::Key_Up));
    if (!toLast && !toFirst)
        return false;
    QAbstractItemModel *shown = DataGrid_->model();
    QItemSelectionModel *selection = DataGrid_->selectionModel();
    const QModelIndex current = DataGrid_->currentIndex();
    // With nothing to select the key is still consumed, so the view's own movement does not run
    // instead.
    if (!current.isValid() || shown->rowCount() == 0)
        return true;
    // The anchor is the corner of the selection opposite the current cell.
    QModelIndex anchor = current;
    const QItemSelection ranges = selection->selection();
    if (!ranges.isEmpty() && ranges.front().contains(current)) {
        const QItemSelectionRange &range = ranges.front();
        // Suppose rows 2 to 5 are selected. With the current cell in row 5, the anchor is row 2,
        // and Shift+Home selects 0 to 2. With it in row 2, the anchor is row 5, and Shift+End in a
        // table of ten rows selects 5 to 9. Columns work the same way, so the width of the
        // selection is kept.
        anchor = shown->index(current.row() == range.top() ? range.bottom() : range.top(),
                              current.column() == range.left() ? range.right() : range.left());
    }
    const QModelIndex target = shown->index(toLast ? shown->rowCount() - 1 : 0, current.column());
    selection->select(QItemSelection(anchor, target), QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell without disturbing the selection just made; the next key
    // press finds its anchor from that cell.
    selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    DataGrid_->scrollTo(target);
    return true;
}

bool TMainForm::GridSearchEditKeyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    // The first Escape empties the search text; the next one, with the edit already empty, hides
    // the box and returns the focus to the grid.
    if (!GridSearchEdit->text().isEmpty()) {
        GridSearchEdit->clear();
    } else {
        GridSearchBtnClick();
        DataGrid_->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// Moves to the nearest visible and enabled tab in the direction of step, 1 or -1, wrapping at the
// ends. If no other tab qualifies, the current one stays. With fewer than two tabs the loop does
// not run, so there is no division by a zero count.
void TMainForm::switchTab(int step)
{
    const int count = MainTabControl->count();
    for (int k = 1; k < count; ++k) {
        // The remainder of a negative number is negative in C++, hence the added count. From tab 0
        // of 4 with step -1, -1 % 4 is -1, plus 4 gives 3, the last tab.
        const int index = ((MainTabControl->currentIndex() + step * k) % count + count) % count;
        if (MainTabControl->isTabVisible(index) && MainTabControl->isTabEnabled(index)) {
            MainTabControl->setCurrentIndex(index);
            return;
        }
    }
}

void TMainForm::TitleEditorMIClick()
{
    if (busy_)
        return;
    if (!tableHoldsTitles())
        return;
    emit titleEditorRequested(std::max(1, DataGrid_->SelectedRows().first));
}

void TMainForm::AutofitColWidthsMIClick()
{
    DataGrid_->AutofitColWidths();
    repaintTableUnfocused();
}

void TMainForm::ResetColWidthsMIClick()
{
    ResetDataGridColWidths();
}

// Supplies the editor's starting text and remembers two forms of the title: origHD as the cell
// holds it, and stripedHD as the user sees it. DataGrid1CellEditDone compares against the second
// and restores the first, so the two calls belong together.
QString TMainForm::DataGrid1CellEditGetData(const QModelIndex &sourceIndex)
{
    TitlesModel *model = DataGrid_->titlesModel();
    origHD = TrimText(model->cell(sourceIndex.row(), TitleColumn));
    // The editor shows the title as the user gave it: only the program's bold marks go.
    stripedHD = ToQString(RescoredTitle(ToText(origHD), model->row(sourceIndex.row()).analysedTitle));
    return stripedHD;
}

// Runs when the new text is already in the cell and settles what becomes of it. An unchanged or
// empty text gets the old title back with its results intact; a changed one is stored, greyed, and
// loses its results.
void TMainForm::DataGrid1CellEditDone(const QModelIndex &sourceIndex)
{
    TitlesModel *model = DataGrid_->titlesModel();
    const int r = sourceIndex.row();
    if (!sourceIndex.isValid() || r < 0 || r >= model->rowCount())
        return;
    // A title holds one line: line breaks that came in through a paste become spaces.
    const QString edited = TrimText(ToQString(OneLineTitle(ToText(model->cell(r, TitleColumn)))));
    // The comparison uses the text the editor showed, not origHD: marks in the cell would
    // otherwise make an untouched title look edited.
    if (edited == stripedHD) {
        model->setCell(r, TitleColumn, origHD);
    } else if (edited.isEmpty()) {
        // A rejected edit changes nothing.
        model->setCell(r, TitleColumn, origHD);
        ShowInfoMessage(QString::fromUtf8(mainmsg::TitleCannotBeEmpty));
    } else {
        for (int c = TitleColumn; c < TitleColumnCount; ++c)
            model->setFill(r, c, myGray);
        model->setCell(r, TitleColumn, edited);
        // The edited text also becomes the analysed title, so the next edit passes it to
        // RescoredTitle and not the text from before.
        model->setAnalysedTitle(r, ToText(edited));
        // Starts one column after the title so that the new title itself is not replaced by the
        // mark.
        for (int c = TitleColumn + 1; c < TitleColumnCount; ++c)
            model->setCell(r, c, EditedMark);
    }
    origHD.clear();
    stripedHD.clear();
}

// ---------------------------------------------------------------- File menu

void TMainForm::TitlesSaveValues(const QString &type)
{
    // The type serves three purposes below: it picks the dialog's filter, it is the extension
    // forced on the file name, and it chooses the writer. A type other than csv or txt gets the
    // data file filter.
    if (busy_)
        return;
    if (!tableHoldsTitles())
        return;
    QString filter;
    if (type == QLatin1String("csv"))
        filter = QStringLiteral("Comma Delimited Files (*.csv *.CSV);;All Files (*)");
    else if (type == QLatin1String("txt"))
        filter = QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)");
    else
        filter = QStringLiteral("Quillora Data Files (*.qrlx *.QRLX);;All Files (*)");
    const QString chosen =
        Interaction().saveFileName(QStringLiteral("Save"), WorkingDir, QStringLiteral("qr-titles.") + type, filter);
    if (chosen.isEmpty())
        return;
    const QString path = ToQString(ForceExtension(ToText(chosen), ToText(type)));
    // The dialog asked about the name chosen; a different name made by the forced extension is
    // asked about here.
    if (path != chosen && QFileInfo::exists(path) &&
        !ConfirmMessage(QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(path)))
        return;
    try {
        // One copy of the shown rows is used for the checks and for writing, so the rows the user
        // is asked about are the rows that get stored.
        const TitleTable table = DataGrid_->ShownTable();
        const std::filesystem::path target(path.toStdString());
        // Types csv and txt share WriteCsvFile, so those two differ only in the extension and the
        // dialog's filter.
        if (type == QLatin1String("qrlx")) {
            // The limit is tested before the file is written, so a refusal leaves an existing file
            // as it was. A table of exactly MaxDataFileRows rows is accepted.
            if (table.rows.size() > MaxDataFileRows) {
                ShowErrorMessage(QString::fromStdString(DataFileTooManyTitlesMessage(table.rows.size())));
                return;
            }
            // Rows that would not load back as they are are named first; the user may cancel.
            const std::vector<std::size_t> changed = RowsNotStoredExactly(table);
            if (!changed.empty() && !ConfirmMessage(QString::fromStdString(NotStoredExactlyQuestion(changed))))
                return;
            WriteDataFile(target, table);
        } else
            WriteCsvFile(target, table);
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    // Reached only after a successful write; a cancelled or failed save keeps the previous working
    // folder.
    WorkingDir = FolderOf(path);
    SaveWorkingDir();
}

void TMainForm::MyTitlesSavetoDataFileMIClick()
{
    TitlesSaveValues(QStringLiteral("qrlx"));
}

void TMainForm::MyTitlesSavetoCSVMIClick()
{
    TitlesSaveValues(QStringLiteral("csv"));
}

void TMainForm::MyTitlesSavetoTXTMIClick()
{
    TitlesSaveValues(QStringLiteral("txt"));
}

void TMainForm::MyTitlesLoadDataFileMIClick()
{
    if (busy_)
        return;
    const QString path =
        Interaction().openFileName(QStringLiteral("Load data file"), WorkingDir,
                                   QStringLiteral("Quillora Data Files (*.qrlx *.QRLX);;All Files (*)"));
    if (path.isEmpty())
        return;
    LoadDataFile(path);
}

// Reads a data file and adds its titles to the table. Rows stay in a local table until reading has
// finished, so an abort, a wrong extension or a read error leaves the existing titles untouched.
void TMainForm::LoadDataFile(const QString &path)
{
    if (busy_)
        return;
    // Set before events are processed for the first time, because a command triggered from there
    // would otherwise change the table or start a second load.
    busy_ = true;
    // An abort left over from an earlier run would otherwise stop this load at once.
    abortFlag = 0;
    setRunControlsEnabled(false);
    // Its destructor runs on each way out, including the early returns, so the controls come back
    // and busy_ is cleared. A close put off during the load is queued, so it happens after this
    // function has returned.
    struct LoadEnd {
        TMainForm *form;
        ~LoadEnd()
        {
            form->setRunControlsEnabled(true);
            form->busy_ = false;
            if (form->closeAfterRun_) {
                form->closeAfterRun_ = false;
                QMetaObject::invokeMethod(form, &QWidget::close, Qt::QueuedConnection);
            }
        }
    } loadEnd{this};
    // Lets the window show its disabled controls before the reading begins.
    QCoreApplication::processEvents();
    if (!CheckFileExtention(ToText(path), DataFileExtension)) {
        ShowWarningMessage(ToQString(UnrecognizedFileWarning) + ToQString(DataFileExtension));
        return;
    }
    StoredTitleTable table;
    try {
        // The file is read piece by piece; between pieces the window repaints and Abort is heard.
        // Its rows are held compactly from the start and move into the table without a copy.
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        std::optional<StoredTitleTable> read =
            ReadStoredDataFile(std::filesystem::path(path.toStdString()), [&](std::uint64_t done, std::uint64_t total) {
                if (sinceEvents.elapsed() >= LoadEventIntervalMs) {
                    if (total > 0) {
                        ProgressBar1->setRange(0, LoadProgressSteps);
                        // Multiplying before dividing keeps the fraction in whole numbers: 300 of
                        // 1200 gives 300000 / 1200 = 250 of 1000 steps. The test for a total above
                        // 0 prevents a division by zero.
                        ProgressBar1->setValue(int(done * LoadProgressSteps / total));
                        ProgressBar1->show();
                    }
                    QCoreApplication::processEvents();
                    sinceEvents.restart();
                }
                // The reader is told after each piece whether to go on. The flag can change while
                // events are processed above, so it is tested last.
                return abortFlag != 1;
            });
        ProgressBar1->hide();
        // An empty result means that the load was stopped; it ends without a message.
        if (!read)
            return;
        table = std::move(*read);
    } catch (const std::exception &e) {
        ProgressBar1->hide();
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    // A last chance for an abort clicked after the final piece, before the table is changed.
    QCoreApplication::processEvents();
    if (abortFlag == 1)
        return;
    // The search is closed first so that the new rows are not hidden by an old search text.
    GridSearchEdit->clear();
    SearchLayout->hide();
    DataGrid_->titlesModel()->appendStoredRows(std::move(table.store), table.ids);
    updateItemCount();
    QCoreApplication::processEvents();
    // The folder is remembered only when the titles have been added, so an aborted or failed load
    // does not change it.
    WorkingDir = FolderOf(path);
    SaveWorkingDir();
}

void TMainForm::MyTitlesOpenLastMIClick()
{
    OpenWorkingDir();
}

void TMainForm::OpenInstallFolderMIClick()
{
    ShellOpen(CurDir());
}

} // namespace quillora
