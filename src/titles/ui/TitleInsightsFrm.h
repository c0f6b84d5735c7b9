#pragma once
// The title insights window: one analysed row's headline type, reading level, search-result and
// inbox previews drawn as readers see them, word balance and first and last words. Non-modal,
// created once; it reads the row when asked to and keeps what it showed until the next load.

#include "analysis/SentimentScore.h"
#include "analysis/TitleInsights.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace quillora {

class TitlesGrid;
class SearchPreviewBox;
class InboxPreviewBox;
class WordBalanceBar;

class TTitleInsightsForm : public QDialog {
    Q_OBJECT
public:
    // grid: the titles table the rows are read from; lexicons: the sentiment scorer's files at the
    // moment of a load; mainWindow: the window it centres on.
    TTitleInsightsForm(const TitlesGrid &grid, std::function<SentimentFiles()> lexicons, QWidget *mainWindow);
    ~TTitleInsightsForm() override;

    // The shown table row LoadInsights reads (1 = first data row); 0 at start.
    int rowIndex = 0;

    // Fills the window from row rowIndex: its title (without the bold marks) and its power words.
    // Does nothing when rowIndex names no row. A lexicon that cannot be read is reported with the
    // general error message and the window keeps what it showed.
    void LoadInsights();
    // The insights shown, for tests.
    const TitleInsights &Shown() const { return shown_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The window is never lower than its wrapped texts need at its current width.
    void keepContentHeight();
    const TitlesGrid &grid_;
    std::function<SentimentFiles()> lexicons_;
    QWidget *mainWindow_;
    TitleInsights shown_;
    QLabel *TitleLabel = nullptr;
    QLabel *TypeLabel = nullptr;
    QLabel *ReadingLabel = nullptr;
    QLabel *SearchNoteLabel = nullptr;
    QLabel *InboxNoteLabel = nullptr;
    QLabel *BalanceLabel = nullptr;
    QLabel *WordsLabel = nullptr;
    SearchPreviewBox *SearchPreview = nullptr;
    InboxPreviewBox *InboxPreview = nullptr;
    WordBalanceBar *BalanceBar = nullptr;
    QPushButton *CloseBtn = nullptr;
};

// The one insights window, set while it exists.
extern TTitleInsightsForm *TitleInsightsForm;

} // namespace quillora
