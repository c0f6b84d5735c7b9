// The program's other windows: each is created once, when the main window is built, and shown
// again on every request; the main window's requests are connected to them here.

#include "app/SettingsFile.h"
#include "app/Version.h"
#include "app/ui/MainFrm.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/Messages.h"
#include "ui/TextConvert.h"
#include "web/ui/AboutFrm.h"
#include "web/ui/HelpFrm.h"
#include "web/ui/VendorServices.h"
#include "web/ui/VersionFrm.h"

#include "editor/ui/TitleEditorFrm.h"
#include "powerwords/ui/PowerWordsFrm.h"
#include "titles/ui/AudienceFrm.h"
#include "titles/ui/InsertTitlesFrm.h"
#include "titles/ui/TitleInsightsFrm.h"
#include "titles/ui/TitleStatsFrm.h"

namespace quillora {

// The windows take this form as parent or owner argument and are reached through captured
// pointers, so a second call would create them again and double the connections. DataGrid_ and
// Vendor_ must exist beforehand.
void TMainForm::CreateSecondaryWindows()
{
    // Multiple-input dialog and title statistics window.
    auto *insertTitles = new TInsertTitlesForm(this);
    InsertTitlesForm = insertTitles;
    // The dialog reads and changes the main window's working folder through these two functions,
    // so it keeps in step with folders set by saves and loads.
    insertTitles->workingDir = [this] { return WorkingDir; };
    insertTitles->saveWorkingDir = [this](const QString &folder) {
        WorkingDir = folder;
        SaveWorkingDir();
    };
    connect(this, &TMainForm::multipleInputRequested, this, [this, insertTitles] {
        // exec() blocks until the dialog closes; without doAnalyze set, nothing is analysed.
        insertTitles->exec();
        if (!insertTitles->doAnalyze)
            return;
        // The same dialog object serves the next request, so the flag must not carry over to it.
        insertTitles->doAnalyze = false;
        // The callback gives the dialog the titles reported as left over, and ApplyRemainder
        // follows once this call has returned.
        AnalyzeDialogTitles(insertTitles->Lines(),
                            [insertTitles](const QStringList &rest) { insertTitles->ShowRemainder(rest); });
        insertTitles->ApplyRemainder();
    });
    auto *titleStats = new TTitleStatsForm(*DataGrid(), this);
    TitleStatsForm = titleStats;
    connect(this, &TMainForm::statsRequested, this, [titleStats](int row) {
        // The row is set before LoadStats so that the load works on the requested row. Raising and
        // activating also bring forward a window that is already open behind others.
        titleStats->rowIndex = row;
        titleStats->LoadStats();
        titleStats->show();
        titleStats->raise();
        titleStats->activateWindow();
    });

    // Title insights window, from the table menu and the statistics window.
    auto *titleInsights = new TTitleInsightsForm(
        *DataGrid(),
        [this] {
            // The paths are fetched when the function is called, not when the window is built.
            return SentimentFiles{Paths().WordNetFile, Paths().lexiconFile};
        },
        this);
    const auto showInsights = [titleInsights](int row) {
        titleInsights->rowIndex = row;
        titleInsights->LoadInsights();
        titleInsights->show();
        titleInsights->raise();
        titleInsights->activateWindow();
    };
    connect(this, &TMainForm::insightsRequested, this, showInsights);
    // Requests from the table menu and from the statistics window share one handler, so both open
    // the same window.
    connect(titleStats, &TTitleStatsForm::insightsRequested, this, showInsights);

    // Audience window: what predicts the user's own readers.
    auto *audience = new TAudienceForm(
        [this] {
            return ScorerFiles{Paths().PowerWordsFile, SentimentFiles{Paths().WordNetFile, Paths().lexiconFile}};
        },
        [this] { return WorkingDir; }, std::string(SOFTVERSION), this);
    connect(this, &TMainForm::audienceRequested, this, [audience] {
        audience->show();
        audience->raise();
        audience->activateWindow();
    });
    // The profile loaded there gives the titles table its "Predicted" column, and is remembered
    // for the next start.
    TitlesModel *titles = DataGrid()->titlesModel();
    const auto rememberProfile = [this](const QString &file) {
        try {
            // An empty file name is stored when there is no profile to restore. A failed write is
            // reported, but the profile in use stays as it is.
            WriteSetting(paths_.SoftIniFile, AudienceSection, AudienceProfileKey, file.toStdString());
        } catch (const std::exception &e) {
            ShowErrorMessage(QString::fromStdString(e.what()));
        }
    };
    connect(
        audience, &TAudienceForm::profileLoaded, this,
        [this, titles, rememberProfile](const QString &file, const AudienceModel &model) {
            titles->setProfile(model, [this] {
                return ScorerFiles{Paths().PowerWordsFile, SentimentFiles{Paths().WordNetFile, Paths().lexiconFile}};
            });
            rememberProfile(file);
        });
    connect(audience, &TAudienceForm::profileUnloaded, this, [titles, rememberProfile] {
        // An empty optional takes the profile away from the titles table.
        titles->setProfile(std::nullopt);
        rememberProfile(QString());
    });
    connect(titles, &TitlesModel::predictionFailed, this, [](const QString &reason) { ShowErrorMessage(reason); });
    const std::string savedProfile = ReadSetting(paths_.SoftIniFile, AudienceSection, AudienceProfileKey, "");
    // The connections above come first, so signals sent during the restore reach the table. A
    // saved profile that cannot be restored is forgotten, which keeps the next start from trying
    // it again.
    if (!savedProfile.empty() && !audience->RestoreProfile(QString::fromStdString(savedProfile)))
        rememberProfile(QString());

    // Power words window and its add-words dialog.
    auto *powerWords = new TPowerWordsForm(*this);
    connect(this, &TMainForm::powerWordsRequested, powerWords, &TPowerWordsForm::ShowModal);

    // Title editor with its word panels.
    TitleEditorForm = new TTitleEditorForm(
        DataGrid_,
        {ScorerFiles{paths_.PowerWordsFile, SentimentFiles{paths_.WordNetFile, paths_.lexiconFile}}, paths_.ThesFile},
        this);
    // The editor goes through the same signal as the main window, so both open the one power words
    // window.
    TitleEditorForm->showPowerWordsWindow = [this] { emit powerWordsRequested(); };
    connect(this, &TMainForm::titleEditorRequested, TitleEditorForm, &TTitleEditorForm::OpenTitle);

    // Web services: welcome page, version check, help and about.
    new TVersionForm(Vendor_, this);
    new TAboutForm(Vendor_, this);
    connect(this, &TMainForm::versionCheckRequested, Vendor_, &TVendorServices::CheckVersion);
    connect(Vendor_, &TVendorServices::newVersionFound, VersionForm, &QDialog::open);
    // The queued connection lets the version window finish handling its signal before the main
    // window starts to close.
    connect(VersionForm, &TVersionForm::closeProgramRequested, this, &TMainForm::close, Qt::QueuedConnection);
    auto *help = new THelpForm(this);
    connect(this, &TMainForm::helpRequested, this, [this, help] {
        // The help window is the fallback for when the vendor service reports that it did not show
        // help.
        if (!Vendor_->ShowHelp())
            help->ShowHelp();
    });
    connect(this, &TMainForm::aboutRequested, AboutForm, &QDialog::exec);
}

} // namespace quillora
