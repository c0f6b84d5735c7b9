#pragma once
// The multiple-input dialog: titles typed, pasted or opened from a text file, one per line; "Go"
// asks the main window to analyse them. Its text stays while the program runs.

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillora {

class TInsertTitlesForm : public QDialog {
    Q_OBJECT
public:
    explicit TInsertTitlesForm(QWidget *mainWindow);
    ~TInsertTitlesForm() override;

    // True once "Go" closed the dialog; false whenever it is shown. The analysis run reads it and
    // sets it back.
    bool doAnalyze = false;
    // The folder that "Open" starts in and the callback that stores the folder of an opened
    // file; the main window sets both (its WorkingDir and SaveWorkingDir).
    std::function<QString()> workingDir;
    std::function<void(const QString &folder)> saveWorkingDir;

    // Appends text as "Paste" does with the clipboard's text (both trimmed, joined by a line
    // break). The main window passes a paste of several lines here and then opens the dialog as
    // its "Multiple Input" button does.
    void PasteText(const QString &text);

    // The dialog's text and its trimmed, non-blank lines in order.
    QString Text() const;
    QStringList Lines() const;

    // Takes the lines a run has not yet taken up. While the dialog is hidden (a run only starts
    // after it closed) they are kept as a list and written into the text box once, when the
    // dialog is shown or asked for its text, or by ApplyRemainder() at the end of the run.
    void ShowRemainder(const QStringList &lines);
    void ApplyRemainder();

    // Handlers.
    void FileBtnClick();
    // What "Open" does with the file it was given: its titles merged into the text.
    void OpenTitleFile(const QString &path);
    void PasteBtnClick();
    void ClearBtnClick();
    void GoBtnClick();
    void CancelBtnClick();
    void SetTotalItems();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setText(const QString &text);
    void layoutControls();

    QWidget *mainWindow_;
    QLabel *PromptLabel = nullptr;
    QLabel *TotalLabel = nullptr;
    QPlainTextEdit *TitlesMemo = nullptr;
    QPushButton *FileBtn = nullptr;
    QPushButton *PasteBtn = nullptr;
    QPushButton *ClearBtn = nullptr;
    QPushButton *GoBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    std::optional<QStringList> pendingRemainder_;
};

// The one multiple-input dialog, set while it exists.
extern TInsertTitlesForm *InsertTitlesForm;

// Message texts of the dialog.
namespace insertmsg {
inline constexpr const char *EnterAtLeastOne = "Please enter at least one title or headline";
inline constexpr const char *NoData = "File contains no data";
} // namespace insertmsg

} // namespace quillora
