#pragma once
// The add-words dialog (`PowerWordsInsertForm`, "Insert Power Words"): many power words typed or
// pasted one per line, added to the power words window's working copy by its insertion rule. The
// text stays in the box between showings until an insertion empties it.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace quillora {

class TPowerWordsForm;

class TPowerWordsInsertForm : public QDialog {
    Q_OBJECT
public:
    // Created once, over the power words window.
    explicit TPowerWordsInsertForm(TPowerWordsForm &powerWordsForm);
    ~TPowerWordsInsertForm() override;

    // Shows the dialog modally, centred over the power words window; returns when it closes
    // (QDialog::Accepted after an insertion).
    int ShowModal();

    QPlainTextEdit *WordsMemo() const { return WordsMemo_; }

    // Handlers.
    void FormShow();
    void DoneBtnClick();
    void CancelBtnClick();

private:
    TPowerWordsForm &owner_;
    QPlainTextEdit *WordsMemo_ = nullptr;
    QPushButton *DoneBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
};

// The one add-words dialog, set while it exists.
extern TPowerWordsInsertForm *PowerWordsInsertForm;

namespace powerwordsmsg {
inline constexpr const char *InsertCaption = "Insert Power Words";
inline constexpr const char *EnterOnePerLineLabel = "Enter one power word per line:";
inline constexpr const char *EnterOnePerLine = "Enter one power word per line";
inline constexpr const char *WordsAdded = "Words successfully added";
} // namespace powerwordsmsg

} // namespace quillora
