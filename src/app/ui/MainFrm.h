#pragma once
// The main window: toolbar, the "Welcome" and "Analyzer" tabs, the status bar, the titles table
// with its menus, and the analysis run that fills the table.

#include "app/DataPaths.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QIcon;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
class QModelIndex;

namespace quillora {

class AnalysisWorkList;
class TitlesGrid;
class THintPopup;
class TVendorServices;
class TWelcomePage;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The start-up sequence (data folder, data files, settings, empty table, first-start power
    // words); errors writing the data folder are shown and start-up goes on.
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The points of a run at which pending window events may run.
    enum class RunPoint { Placeholder, AfterPower, AfterLength, AfterSentiment, RowWritten, Progress };

    // Program-wide state read by the other windows.
    const DataPaths &Paths() const { return paths_; }
    // The data folder as text, ending in "/".
    QString CurDir() const;
    // The last folder used for a user file, ending in "/" (empty when the settings say so).
    QString WorkingDir;
    // The mode of the run in progress: empty (new titles), "ALL" or "SELECTED".
    QString doReAnalyze;

    // Writes WorkingDir under "SETTINGS"/"WorkingDir" at once; a failure is shown as an error.
    void SaveWorkingDir();
    // Opens the folder of "SETTINGS"/"WorkingDir" (the variable WorkingDir when the key is missing).
    void OpenWorkingDir();
    // Shows text in StatusLabel2; HintTimer empties it 3000 ms later (a second message while the
    // timer runs does not restart it).
    void ShowStatusMessage(const QString &text);

    TitlesGrid *DataGrid() const { return DataGrid_; }
    THintPopup *HintPopup() const { return HintPopup_; }
    // The vendor's web services: settings, addresses, clients, version check and help.
    TVendorServices *Vendor() const { return Vendor_; }
    // True while an analysis run or a data-file load is in progress.
    bool isBusy() const { return busy_; }

    // Runs the analysis over the lines of the multiple-input dialog (trimmed, empty ones skipped,
    // duplicates of table titles skipped). showRemainder receives the lines not yet taken once,
    // when the run ends (the dialog is closed while it goes on).
    void AnalyzeDialogTitles(const QStringList &lines, std::function<void(const QStringList &)> showRemainder = {});

    // Called at every event point of a run before events are processed (tests stop runs here).
    std::function<void(int item, RunPoint point)> runPointHook;

    // Handlers.
    void FormShow();
    void CloseBtnClick();
    void AboutBtnClick();
    void HelpBtnClick();
    void PowerWordsBtnClick();
    void AbortBtnClick();
    void CompressSentiWordNetBtnClick();
    void AnalyzeBtnClick();
    void ReAnalyzeBtnClick();
    void InputBtnClick();
    void ReanalyzeAllMIClick();
    void ReanalyzeSelectedMIClick();
    void TitleEditKeyUp();
    void TitleEditClickClear();
    // Paste into the title box: a text of several non-blank lines goes to the multiple-input
    // dialog (appended as its Paste does) and opens it; one line is pasted as it is.
    void TitleEditPaste();
    void GridSearchBtnClick();
    void GridSearchEditChangeTracking(const QString &text);
    void FileBtnClick();
    void ClearGridBtnClick();
    void HintTimerTimer();
    void SetDataGrid();
    void ResetDataGridColWidths();
    void TitleEditorMIClick();
    void CopySelectedTitlesMIClick();
    void CopyAllTitlesMIClick();
    void ViewStatsMIClick();
    void ViewInsightsMIClick();
    void AutofitColWidthsMIClick();
    void ResetColWidthsMIClick();
    void DeleteSelctedTitleMIClick();
    void ClearAllMIClick();
    void MyTitlesSavetoDataFileMIClick();
    void MyTitlesLoadDataFileMIClick();
    // Loads the data file at path into the table as "Load data file" does after its dialog.
    void LoadDataFile(const QString &path);
    // Opens the files given to the program: data files (".qrlx") load into the table, any other
    // file is read as a title list into the multiple-input dialog, which then opens.
    void OpenCommandLineFiles(const QStringList &paths);
    void MyTitlesSavetoCSVMIClick();
    void MyTitlesSavetoTXTMIClick();
    void MyTitlesOpenLastMIClick();
    void OpenInstallFolderMIClick();
    void TitlesSaveValues(const QString &type);
    void LoadWelcomeContent();

    QMenu *GridPopupMenu() const { return GridPopupMenu_; }
    QMenu *FileBtnPopup() const { return FileBtnPopup_; }

signals:
    // Commands carried out by the other windows; each is emitted after the main window's checks.
    void aboutRequested();
    void helpRequested();
    void powerWordsRequested();
    void multipleInputRequested();
    // row: the shown table row (1 = first data row) the window works on.
    void titleEditorRequested(int row);
    void statsRequested(int row);
    void insightsRequested(int row);
    void audienceRequested();
    void versionCheckRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class RunCleanup;

    // The widgets, their look, menus and timers; no file is touched.
    void buildWindow();
    // The start-up sequence: data folder and files, settings, empty table, welcome content,
    // first-start power words.
    void startUp();
    // Creates the other windows once and connects the requests above to them.
    void CreateSecondaryWindows();
    void buildToolbar(QWidget *host);
    QWidget *buildAnalyzerTab();
    void buildMenus();
    void buildStatusBar();
    void updateCounts();
    void focusTitleBox();
    void keepTitleOneLine(const QString &text);
    void updateItemCount();
    void setRunControlsEnabled(bool enabled);
    void letEventsRun(int item, RunPoint point);
    // The run's work list by mode; nothing (after the warning) when the title box is empty.
    std::unique_ptr<AnalysisWorkList> buildWorkList();
    // New rows reach the table; at the end of a run the dialog also gets the lines it has left.
    void flushRunOutput(bool runEnds);
    // The status after a run: how far a stopped run got, the titles skipped as already in the
    // table, or "Done".
    void showRunStatus();
    // Selects the row the run wrote last and scrolls it into view.
    void showLastWrittenRow();
    void restorePlaceholderRow();
    void reanalyze(const QString &mode);
    QString DataGrid1CellEditGetData(const QModelIndex &sourceIndex);
    void DataGrid1CellEditDone(const QModelIndex &sourceIndex);
    void DataGrid1KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void DataGrid1DblClick(const QModelIndex &index);
    // The table's own keys: Enter opens the statistics of the current row, Shift+F10 the table
    // menu, Shift+End / Shift+Home (also with Ctrl, and Ctrl+Shift+Down / Up) extend the selection
    // to the last / first row. True when the key was used.
    bool DataGridKeyPress(QKeyEvent *event);
    // Escape in the search box empties it, and closes the search bar when it is empty already.
    bool GridSearchEditKeyPress(QKeyEvent *event);
    // Shows the next (step 1) or previous (step -1) visible tab.
    void switchTab(int step);
    void finishCellEdit();
    // Repaints the table after its widths changed and takes the focus away from it (an open
    // cell editor closes).
    void repaintTableUnfocused();
    // True when the table holds a title; otherwise warns "The table is empty".
    bool tableHoldsTitles();
    void copyTitles(int first, int last);

    DataPaths paths_;
    bool busy_ = false;
    bool closeAfterRun_ = false;
    // The close question was answered "No" while a run went on: the close that follows the run
    // does not ask again.
    bool closeConfirmed_ = false;
    bool shownOnce_ = false;

    // Edit state: the title cell when editing began, and the same without mark-up.
    QString origHD;
    QString stripedHD;

    // The multiple-input dialog's lines, set until the run that takes them starts.
    std::optional<QStringList> dialogTitles_;
    std::function<void(const QStringList &)> dialogRemainderSink_;
    bool dialogRemainderChanged_ = false;
    // The run in progress: its work list, what its status line says at the end, and the row it
    // wrote last (a model row, or one of the two values below).
    std::unique_ptr<AnalysisWorkList> runList_;
    QString runStatus_;
    QStringList duplicatesSkipped_;
    static constexpr int NoRowWritten = -1;
    static constexpr int NewRowWritten = -2;
    int lastWrittenRow_ = NoRowWritten;

    // The row being re-analysed and its cells before the placeholder went in.
    struct PlaceholderBackup;
    std::shared_ptr<PlaceholderBackup> placeholder_; // shared: the type is complete only where runs are
    QElapsedTimer eventsClock_;

    QToolButton *CloseBtn = nullptr;
    QToolButton *AboutBtn = nullptr;
    QToolButton *HelpBtn = nullptr;
    QToolButton *PowerWordsBtn = nullptr;
    QToolButton *AbortBtn = nullptr;
    QPushButton *CompressSentiWordNetBtn = nullptr;
    QLabel *LogoImage = nullptr;
    QTabWidget *MainTabControl = nullptr;
    TWelcomePage *WelcomeTab = nullptr;
    QWidget *AnalyzerTab = nullptr;
    QLabel *StatusLabel1 = nullptr;
    QLabel *StatusLabel2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QTimer *HintTimer = nullptr;
    QLabel *CharCountLabel = nullptr;
    QLabel *WordCountLabel = nullptr;
    QLineEdit *TitleEdit = nullptr;
    QPushButton *AnalyzeBtn = nullptr;
    QPushButton *ReAnalyzeBtn = nullptr;
    QPushButton *InputBtn = nullptr;
    TitlesGrid *DataGrid_ = nullptr;
    QWidget *SearchLayout = nullptr;
    QLineEdit *GridSearchEdit = nullptr;
    QPushButton *GridSearchBtn = nullptr;
    QPushButton *FileBtn = nullptr;
    QPushButton *ClearGridBtn = nullptr;
    QMenu *GridPopupMenu_ = nullptr;
    QMenu *FileBtnPopup_ = nullptr;
    THintPopup *HintPopup_ = nullptr;
    TVendorServices *Vendor_ = nullptr;
    QAction *TitleEditorMI = nullptr;
    QAction *ReanalyzeSelectedMI = nullptr;
    QAction *ReanalyzeAllMI = nullptr;
    QAction *DeleteSelctedTitleMI = nullptr;
    QAction *ClearAllMI = nullptr;
};

// The program's icon: the installed theme's "org.quillora.Quillora", else the copy built in.
QIcon ProgramIcon();

// The one main window, set while it exists.
extern TMainForm *MainForm;

// Message texts of the main window.
namespace mainmsg {
inline constexpr const char *EnterTitle = "Enter a title or headline";
inline constexpr const char *TableEmpty = "The table is empty";
inline constexpr const char *TitleCannotBeEmpty = "Title cannot be empty";
inline constexpr const char *DeleteAllTitles = "Delete all titles?";
inline constexpr const char *DeleteSelectedTitles = "Delete selected titles?";
inline constexpr const char *TitlesCopied = "Selected titles copied to the clipboard";
inline constexpr const char *CellsCopied = "Selected cells copied to clipboard";
inline constexpr const char *SaveQuestion = "Do you want to save your data? Click \"YES\" and click the File button "
                                            "to save, or click \"NO\" to close the software.";
inline constexpr const char *ReAnalyzing = "Re-Analyzing...";
inline constexpr const char *Done = "Done";
inline constexpr const char *AlreadyInTable = "Already in the table: ";
} // namespace mainmsg

} // namespace quillora
