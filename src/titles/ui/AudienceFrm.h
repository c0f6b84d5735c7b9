#pragma once
// The audience window (caption "Audience"): opens a history of titles with their clicks or
// opens, fits which measured features predict the user's readers on a worker thread, shows the
// report with a chart of the effects and the predicted against the observed rates, and saves the
// model as a profile for "quillora-cli analyze --profile". A profile saved or loaded here is the
// one the titles table predicts rates with, until it is unloaded.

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
    // Asks where to save the profile of the last fit, writes it atomically and loads it.
    void SaveProfileClick();
    bool isFitting() const { return worker_ != nullptr; }
    // Asks for a profile file and loads it.
    void LoadProfileClick();
    // Loads the profile in file: profileLoaded() is emitted. A file that is no profile of this
    // version, or cannot be read, is shown as an error and changes nothing; false then.
    bool LoadProfile(const QString &file);
    // The profile used when the program last ended: loaded as above, except that a failure is a
    // warning saying the profile is no longer used.
    bool RestoreProfile(const QString &file);
    // Unloads the loaded profile: profileUnloaded() is emitted.
    void UnloadProfileClick();
    // The loaded profile's file; empty when none is loaded.
    QString profileFile() const { return profileFile_; }

    EffectsChart *effectsChart() const { return effects_; }
    RateScatter *rateScatter() const { return scatter_; }
    QString reportText() const;

signals:
    void fitted();
    void profileLoaded(const QString &file, const quillora::AudienceModel &model);
    void profileUnloaded();

private:
    struct Result;
    void ShowResult(const std::shared_ptr<Result> &result);
    // Loads file; the reason it cannot, or empty.
    QString TryLoadProfile(const QString &file);
    void ShowProfileState();

    std::function<ScorerFiles()> files_;
    std::function<QString()> workingDir_;
    std::string programVersion_;
    QPushButton *OpenBtn = nullptr;
    QPushButton *SaveBtn = nullptr;
    QPushButton *LoadBtn = nullptr;
    QPushButton *UnloadBtn = nullptr;
    QLabel *ProfileLabel = nullptr;
    QString profileFile_;
    QLabel *StatusLabel = nullptr;
    QPlainTextEdit *Report = nullptr;
    EffectsChart *effects_ = nullptr;
    RateScatter *scatter_ = nullptr;
    std::unique_ptr<std::thread> worker_;
    std::optional<AudienceReport> report_;
};

} // namespace quillora
