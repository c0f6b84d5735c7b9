#pragma once
// The title statistics window: one analysed row in detail, the title with its power words in
// bold and five columns (power words, character count, word count, sentiment, overall score),
// each with its ring or face, fact lines and the stored suggestion. Non-modal, created once.

#include <QDialog>

class QLabel;
class QPushButton;

namespace quillora {

class MarkupLabel;
class ScoreRing;
class SentimentFace;
class TitlesGrid;

class TTitleStatsForm : public QDialog {
    Q_OBJECT
public:
    // grid: the titles table the rows are read from; mainWindow: the window it centres on.
    TTitleStatsForm(const TitlesGrid &grid, QWidget *mainWindow);
    ~TTitleStatsForm() override;

    // The shown table row whose statistics LoadStats reads (1 = first data row); 0 at start.
    int rowIndex = 0;

    // Fills every control from row rowIndex of the table. Does nothing when rowIndex is 0 or less
    // or names no row of the table (the window keeps what it showed); what it shows is copied,
    // so later changes of the table never reach it until the next load.
    void LoadStats();
    // Sets the face for a polarity code "POS", "NEU" or "NEG"; any other code changes nothing.
    void SetSentiment(const QString &code);
    void CloseBtnClick();

signals:
    // The "Insights" button: the insights of the row shown.
    void insightsRequested(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildColumn(int index, const QString &heading, QWidget *gauge, const QStringList &lineNames,
                         const QString &fixedLine, const char *notesName);

    const TitlesGrid &grid_;
    QWidget *mainWindow_;
    MarkupLabel *TitleLabel = nullptr;
    ScoreRing *PowerwordsPie = nullptr;
    ScoreRing *CharacterPie = nullptr;
    ScoreRing *WordCountPie = nullptr;
    ScoreRing *OverallScorePie = nullptr;
    SentimentFace *Face = nullptr;
    QPushButton *CloseBtn = nullptr;
    QPushButton *InsightsBtn = nullptr;
};

// The one statistics window, set while it exists.
extern TTitleStatsForm *TitleStatsForm;

} // namespace quillora
