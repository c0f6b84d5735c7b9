#pragma once
// The title editor (`TitleEditorForm`, caption "Editor"): one title of the titles table in a
// one-line rich-text box with live counts, a recalculation through the title analysis into a bar
// of seven coloured value boxes with the power words shown bold, and below it the power-word and
// synonym panels. "Done" writes the title back into its row and marks the row's results stale;
// "Close" leaves the table as it was. Created once and shown modally for each edit.

#include "analysis/TitleAnalysis.h"
#include "common/Text.h"
#include "editor/PowerWordKeys.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace quillora {

class THintPopup;
class TitleRichEditor;
class TitlesGrid;
class WordFilterProxy;
class WordGrid;
class WordGridModel;

class TTitleEditorForm : public QDialog {
    Q_OBJECT
public:
    // The files the editor reads: the scorers' files (the power-word file among them) and the
    // thesaurus.
    struct Files {
        ScorerFiles scorer;
        std::filesystem::path thesaurus;
    };

    // table: the titles table whose rows the editor opens and writes back.
    TTitleEditorForm(TitlesGrid *table, Files files, QWidget *parent = nullptr);
    ~TTitleEditorForm() override;

    // The shown table row being edited (1 = first data row); -1 before the first opening.
    int rowIndex = -1;
    // The power-word file's lines as last loaded (empty when it was missing).
    std::vector<Text> PowerWords;

    // Shows the power-words window modally; set by the main window. The panel reloads after it.
    std::function<void()> showPowerWordsWindow;

    // Hands shown row `row` of the table over: its title cell trimmed; when that is empty nothing
    // happens and false is returned; otherwise the title without mark-up plus one space goes into
    // the editor, counts and bar are recalculated and rowIndex is set.
    bool LoadTitle(int row);
    // LoadTitle, then shows the window modally (returns at once; the window closes itself).
    void OpenTitle(int row);

    // Window handlers.
    void DoneBtnClick();
    void CancelBtnClick();
    void BoldWordsBtnClick();
    void TitleEditorMemoClearBtnClick();
    void ClearTitleMIClick();
    void CopyTitletoClipMIClick();
    void PasteFromClipMIClick();
    void SelectAllMIClick();
    void CheckThesMIClick();
    void CheckPowMIClick();
    void RichEditorEnter();
    void HintTimerTimer();
    // The counts above the title.
    void CharsAndWords();
    // Scores the trimmed editor text into the seven boxes and shows it again lower-cased with its
    // power words bold; an empty text sets the boxes to "0" and changes nothing else.
    void SetLabelsBarAndBold();
    // Shows text in StatusLabel; HintTimer empties it 4 seconds later.
    void ShowStatus(const QString &text);

    // Word panels.
    void SetPowGrid();
    void SetSynGrid();
    void LoadPowerWordsFile();
    void SearchPowerwordsEditChangeTracking(const QString &text);
    void SearchSynBtnClick();
    void PowGridCellAnchorClick(int row, const QString &href);
    void SynGridCellAnchorClick(int row, const QString &href);
    void PowerWordsCopyMIClick();
    void PowerWordsInsertTitleMIClick();
    void SearchSynsMIClick();
    void SearchPowerWords2MIClick();
    void OpenPowerMIClick();
    void CopySynWordMIClick();
    void InsertSynWordIntoEditorMIClick();
    void SearchPowerWordsMIClick();
    void SearchSynMIClick();
    void AddtoPowerWordsMIClick();
    void ClearSynGridMIClick();

    // Suggestions page.
    // Fills the page with the best rewrites of title (trimmed, not empty) and their scores.
    void FillSuggestions(const QString &title);
    // Puts the suggestion at index (in the page's order) into the editor and recalculates.
    void UseSuggestion(int index);

    TitleRichEditor *RichEditor() const { return RichEditor_; }
    WordGrid *PowGrid() const { return PowGrid_; }
    WordGrid *SynGrid() const { return SynGrid_; }
    WordGridModel *PowWords() const { return powWords_; }
    WordGridModel *SynWords() const { return synWords_; }
    QMenu *TitlePopup() const { return TitlePopup_; }
    QMenu *PowGridPopup() const { return PowGridPopup_; }
    QMenu *SynGridPopup() const { return SynGridPopup_; }
    THintPopup *HintPopup() const { return HintPopup_; }
    QTreeWidget *SuggestionsList() const { return SuggestionsList_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTopBand();
    // Gives the score bar's captions and values the largest size up to their own at which each
    // fits its cell.
    void fitScoreBar();
    void buildPanels();
    QWidget *buildSuggestionsPage(QWidget *parent);
    void buildBottomBand();
    void buildMenus();
    void FormShow();
    // Inserts word into the title (replacing the selection where there is one), recalculates,
    // and shows status.
    void InsertWord(const QString &word, const QString &status);
    // The word of the selected row of a grid, its annotation cut.
    QString selectedWord(const WordGrid *grid) const;
    // Puts word into the synonym search box and searches.
    void searchSynonyms(const QString &word);
    // The thesaurus search for query (trimmed, not empty) into the synonym grid.
    void fillSynonyms(const QString &query);

    TitlesGrid *table_;
    Files files_;
    // PowerWords prepared for the synonyms' green flag.
    PowerWordKeys powerWordKeys_;

    QLabel *NumCharsLabel = nullptr;
    QLabel *NumWordsLabel = nullptr;
    QPushButton *BoldWordsBtn = nullptr;
    QPushButton *TitleEditorMemoClearBtn = nullptr;
    TitleRichEditor *RichEditor_ = nullptr;
    // Chars, Words, Power Words, Length Score, Power Score, Senti Score, Score.
    std::array<QLabel *, 7> bar_{};
    std::array<QLabel *, 7> captions_{};
    QLineEdit *SearchPowerwordsEdit = nullptr;
    QLineEdit *SearchSynEdit = nullptr;
    QPushButton *SearchSynBtn = nullptr;
    WordGrid *PowGrid_ = nullptr;
    WordGrid *SynGrid_ = nullptr;
    WordGridModel *powWords_ = nullptr;
    WordFilterProxy *powFilter_ = nullptr;
    WordGridModel *synWords_ = nullptr;
    QLabel *StatusLabel = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *DoneBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QTimer *HintTimer = nullptr;
    QMenu *TitlePopup_ = nullptr;
    QMenu *PowGridPopup_ = nullptr;
    QMenu *SynGridPopup_ = nullptr;
    THintPopup *HintPopup_ = nullptr;
    QLabel *SuggestionsNote = nullptr;
    QTreeWidget *SuggestionsList_ = nullptr;
    std::vector<QString> suggested_; // the suggested titles, in the page's order
    bool searching_ = false;
};

// The one title editor, set while it exists.
extern TTitleEditorForm *TitleEditorForm;

// Message and status texts of the title editor.
namespace editormsg {
inline constexpr const char *TitleCannotBeEmpty = "The title cannot be empty, please enter a title or headline";
inline constexpr const char *ClearTitle = "Clear title?";
inline constexpr const char *SelectWord = "You must select a word to check the synonym thesaurs";
inline constexpr const char *DataCalculated = "Data has been calculated for the given title";
inline constexpr const char *EnterKeyword = "Enter a keyword phrase";
inline constexpr const char *NoSynonyms = "No synonyms found, try a different word";
inline constexpr const char *PowerWordCopiedLink = "Power word copied to clipboard";
inline constexpr const char *PowerWordCopiedMenu = "Power word has been copied to clipboard";
inline constexpr const char *PowerWordInserted = "Power word successfully inserted into title";
inline constexpr const char *SynonymCopiedLink = "Synonym copied to clipboard";
inline constexpr const char *SynonymCopiedMenu = "Synonym has been copied to the clipboard";
inline constexpr const char *SynonymInserted = "Synonym successfully inserted into title";
inline constexpr const char *WordAdded = "Word successfully added to database";
inline constexpr const char *CalculateHint = "Click here to re-calculate the title statistics data, or simply hit the "
                                             "\"Enter/Return\" key on your keyboard.";
inline constexpr const char *SearchHint = "Search the built-in synonym thesaurus for more related words. Synonyms "
                                          "contained in your power words database are colored green.";
} // namespace editormsg

} // namespace quillora
