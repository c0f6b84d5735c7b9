#pragma once
// The audience window (caption "Audience"): opens a history of titles with their clicks or
// opens, fits which measured features predict the user's readers on a worker thread, shows the
// report with a chart of the effects and the predicted against the observed rates, and saves the
// model as a profile for "quillora-cli analyze --profile".

#include "analysis/AudienceModel.h"
#include "analysis/ScorerIndexes.h"
#include "titles/AudienceHistory.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillora {

class EffectsChart;
class RateScatter;

class TAudienceForm : public QDialog {
    Q_OBJECT
public:
    // files: the scorers' files as they are now; workingDir: the folder the file dialogs open in;
    // programVersion: written into the profiles saved.
    TAudienceForm(std::function<ScorerFiles()> files, std::function<QString()> workingDir, std::string programVersion,
                  QWidget *parent = nullptr);
    ~TAudienceForm() override;

    // Asks for a history file and fits it (the window stays usable meanwhile).
    void OpenHistoryClick();
    // Fits the history in file on a worker thread; fitted() is emitted when the report is shown.
    void FitHistory(const QString &file);
    // Asks where to save the profile of the last fit and writes it atomically.
    void SaveProfileClick();
    bool isFitting() const { return worker_ != nullptr; }

    EffectsChart *effectsChart() const { return effects_; }
    RateScatter *rateScatter() const { return scatter_; }
    QString reportText() const;

signals:
    void fitted();

private:
    struct Result;
    void ShowResult(const std::shared_ptr<Result> &result);

    std::function<ScorerFiles()> files_;
    std::function<QString()> workingDir_;
    std::string programVersion_;
    QPushButton *OpenBtn = nullptr;
    QPushButton *SaveBtn = nullptr;
    QLabel *StatusLabel = nullptr;
    QPlainTextEdit *Report = nullptr;
    EffectsChart *effects_ = nullptr;
    RateScatter *scatter_ = nullptr;
    std::unique_ptr<std::thread> worker_;
    std::optional<AudienceReport> report_;
};

} // namespace quillora
