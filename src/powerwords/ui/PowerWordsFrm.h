#pragma once
// The power words window (`PowerWordsForm`, "Power Words Database"): the working copy of the
// power-word list in a searchable grid, edited in place, with copy and remove links, the File and
// grid menus, and "Done" to save it. Nothing reaches the file before "Done" or "Save to TXT";
// "Close" discards the working copy.

#include "powerwords/PowerWordList.h"

#include <QDialog>
#include <QString>

#include <span>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace quillora {

class PowerWordsGrid;
class TMainForm;
class TPowerWordsInsertForm;

class TPowerWordsForm : public QDialog {
    Q_OBJECT
public:
    // Created once, over the main window, whose paths, folders and settings it uses; loads the
    // list at once.
    explicit TPowerWordsForm(TMainForm &mainForm);
    ~TPowerWordsForm() override;

    // Shows the window modally, centred over the main window, with the list read afresh from the
    // file; returns when it is closed (QDialog::Accepted after "Done").
    int ShowModal();

    // Resets the grid to the empty state with its headings and widths.
    void SetPowGrid();
    // Resets the grid and fills it by the read for editing (the file, or the reset list when the
    // file is missing). A file that cannot be read is reported and leaves the grid empty.
    void LoadPowerWords();
    // stype "REPLACE" resets the grid first; any other value adds. Then inserts the reset list.
    void LoadDefaultPowerWords(const QString &stype);
    // Appends lines by the insertion rule (trimmed, blank and exact duplicates skipped).
    void InsertWords(std::span<const Text> stemp);
    // Empties the search box and removes the filter, so every entry is shown.
    void ClearSearch();
    // Shows text in the status label; HintTimer empties it 3000 ms later.
    void ShowStatusMessage(const QString &text);

    PowerWordsGrid *PowGrid() const { return PowGrid_; }
    QLineEdit *SearchPowerwordsEdit() const { return SearchPowerwordsEdit_; }
    QLabel *TotalLabel() const { return TotalLabel_; }
    QLabel *StatusLabel() const { return StatusLabel_; }
    QTimer *HintTimer() const { return HintTimer_; }
    QMenu *FileMenu() const { return FileMenu_; }
    QMenu *GridMenu() const { return GridMenu_; }
    TPowerWordsInsertForm *InsertForm() const { return InsertForm_; }

    // Handlers.
    void FormShow();
    void InsertBtnClick();
    void DoneBtnClick();
    void CancelBtnClick();
    void FileBtnMouseUp();
    void MyTitlesSavetoTXTMIClick();
    void LoadTitlesFromTXTMIClick();
    void LoadDefaultsMIClick();
    void AddDefaultsMIClick();
    void ClearAllMIClick();
    void DeleteSelectedRowsMIClick();
    void MyTitlesOpenLastMIClick();
    void OpenInstallFolderMIClick();
    void SearchPowerwordsEditChangeTracking(const QString &text);
    // A link of row (shown grid row, 1 = first data row) was clicked: "copy" or "remove".
    void PowGridCellAnchorClick(int row, const QString &target);
    void HintTimerTimer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildMenus();
    void updateTotal();
    // The edit check when an in-place edit of a source row ends.
    void PowGridCellEditDone(int sourceRow, const QString &text);
    // Asks the question and reports failures of saving; true when the list was written.
    bool saveList();

    TMainForm &main_;
    // The text of the entry being edited, taken when the edit started.
    QString PowerWord;

    QLabel *TotalLabel_ = nullptr;
    QLabel *StatusLabel_ = nullptr;
    QLineEdit *SearchPowerwordsEdit_ = nullptr;
    PowerWordsGrid *PowGrid_ = nullptr;
    QPushButton *FileBtn = nullptr;
    QPushButton *InsertBtn = nullptr;
    QPushButton *DoneBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QMenu *FileMenu_ = nullptr;
    QMenu *GridMenu_ = nullptr;
    QTimer *HintTimer_ = nullptr;
    TPowerWordsInsertForm *InsertForm_ = nullptr;
};

// The one power words window, set while it exists.
extern TPowerWordsForm *PowerWordsForm;

// Message texts of the power words window.
namespace powerwordsmsg {
inline constexpr const char *Caption = "Power Words Database";
inline constexpr const char *EnterAtLeastOne = "Please enter at least one power word or phrase";
inline constexpr const char *CannotBeEmpty = "The power word cannot be empty";
inline constexpr const char *AlreadyExists = "That power word already exists, enter a different word";
inline constexpr const char *NoData = "File contains no data";
inline constexpr const char *Copied = "Copied to clipboard";
inline constexpr const char *RemoveOne = "Remove power word?";
inline constexpr const char *RemoveSelected = "Remove selected power word(s)?";
inline constexpr const char *ClearAll = "Clear all power words?";
inline constexpr const char *ReplaceWithDefaults = "Replace all with default power words?";
} // namespace powerwordsmsg

} // namespace quillora
