/*
 * Runs the audience dialog: it fits a history on a worker thread, shows the report and charts, and
 * saves, loads or unloads the profile used for predictions. FitHistory starts the worker, which
 * fills a Result without touching any widget and posts it to the event loop, where ShowResult
 * joins the thread and updates the window. The fitted report and the loaded profile are separate
 * states: report_ decides whether saving is possible, profileFile_ what the profile row says.
 * Other parts of the program learn of changes through the signals.
 */
#include "titles/ui/AudienceFrm.h"

#include "analysis/AudienceProfile.h"
#include "common/AtomicFileWriter.h"
#include "common/FileIO.h"
#include "titles/AudienceFit.h"
#include "titles/ui/AudienceCharts.h"
#include "ui/Messages.h"
#include "ui/UserInteraction.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace quillora {

// What a worker hands back: the report and its text, or the reason it failed.
struct TAudienceForm::Result {
    QString file;
    // Stays empty when the fit failed.
    std::optional<AudienceReport> report;
    // One (predicted, observed) pair for each history row, in row order.
    std::vector<std::pair<double, double>> points;
    QString text;
    // Empty after a successful fit; ShowResult tells success from failure by this.
    QString error;
};

// files and workingDir are kept as functions and called at each use, so a fit or file dialog sees
// the values of that moment, not those from when the window was built.
TAudienceForm::TAudienceForm(std::function<ScorerFiles()> files, std::function<QString()> workingDir,
                             std::string programVersion, QWidget *parent)
    : QDialog(parent), files_(std::move(files)), workingDir_(std::move(workingDir)),
      programVersion_(std::move(programVersion))
{
    setObjectName(QStringLiteral("AudienceForm"));
    setWindowTitle(QStringLiteral("Audience"));
    auto *column = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    OpenBtn = new QPushButton(QStringLiteral("Open history..."), this);
    OpenBtn->setObjectName(QStringLiteral("OpenHistoryBtn"));
    OpenBtn->setToolTip(QStringLiteral("A CSV file of past titles with clicks and impressions, opens and recipients, "
                                       "or rates"));
    SaveBtn = new QPushButton(QStringLiteral("Save profile..."), this);
    SaveBtn->setObjectName(QStringLiteral("SaveProfileBtn"));
    // There is nothing to save until a fit has succeeded.
    SaveBtn->setEnabled(false);
    LoadBtn = new QPushButton(QStringLiteral("Load profile..."), this);
    LoadBtn->setObjectName(QStringLiteral("LoadProfileBtn"));
    LoadBtn->setToolTip(QStringLiteral("Predict the rate of every title in the table with a saved profile"));
    UnloadBtn = new QPushButton(QStringLiteral("Unload profile"), this);
    UnloadBtn->setObjectName(QStringLiteral("UnloadProfileBtn"));
    ProfileLabel = new QLabel(this);
    ProfileLabel->setObjectName(QStringLiteral("ProfileLabel"));
    // File names are put into this label and the status label; as plain text, a name that looks
    // like markup is shown literally.
    ProfileLabel->setTextFormat(Qt::PlainText);
    StatusLabel = new QLabel(QStringLiteral("Open a history to learn what predicts your readers."), this);
    StatusLabel->setObjectName(QStringLiteral("AudienceStatus"));
    StatusLabel->setTextFormat(Qt::PlainText);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    buttons->addWidget(OpenBtn);
    buttons->addWidget(SaveBtn);
    buttons->addWidget(StatusLabel, 1);
    buttons->addWidget(close);
    column->addLayout(buttons);
    auto *profileRow = new QHBoxLayout;
    profileRow->addWidget(LoadBtn);
    profileRow->addWidget(UnloadBtn);
    profileRow->addWidget(ProfileLabel, 1);
    column->addLayout(profileRow);
    // Needs UnloadBtn and ProfileLabel, so it must come after both have been created.
    ShowProfileState();

    auto *split = new QSplitter(Qt::Horizontal, this);
    Report = new QPlainTextEdit(split);
    Report->setObjectName(QStringLiteral("AudienceReport"));
    Report->setAccessibleName(QStringLiteral("Audience report"));
    Report->setReadOnly(true);
    // Unwrapped lines in a fixed-width font keep the columns of the report aligned.
    Report->setLineWrapMode(QPlainTextEdit::NoWrap);
    Report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *charts = new QSplitter(Qt::Vertical, split);
    effects_ = new EffectsChart(charts);
    scatter_ = new RateScatter(charts);
    column->addWidget(split, 1);
    resize(1180, 700);
    // The report's lines whole, and a row of the effects chart for every feature.
    split->setSizes({560, 620});
    charts->setSizes({400, 260});

    connect(OpenBtn, &QPushButton::clicked, this, &TAudienceForm::OpenHistoryClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TAudienceForm::SaveProfileClick);
    connect(LoadBtn, &QPushButton::clicked, this, &TAudienceForm::LoadProfileClick);
    connect(UnloadBtn, &QPushButton::clicked, this, &TAudienceForm::UnloadProfileClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

TAudienceForm::~TAudienceForm()
{
    // Destroying a std::thread that is still joinable ends the program. The join waits for a
    // running fit, so closing down can take as long as the rest of that fit.
    if (worker_)
        worker_->join();
}

QString TAudienceForm::reportText() const
{
    return Report->toPlainText();
}

void TAudienceForm::OpenHistoryClick()
{
    const QString file = Interaction().openFileName(QStringLiteral("Open history"), workingDir_(),
                                                    QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (!file.isEmpty())
        FitHistory(file);
}

void TAudienceForm::FitHistory(const QString &file)
{
    // One fit at a time: worker_ stays set until ShowResult has joined it, and a file passed in
    // meanwhile is ignored.
    if (worker_)
        return;
    OpenBtn->setEnabled(false);
    SaveBtn->setEnabled(false);
    StatusLabel->setText(QStringLiteral("Scoring and fitting %1...").arg(QFileInfo(file).fileName()));
    // Called here on the window's thread; the worker gets its own copy of the result.
    const ScorerFiles files = files_();
    // Becomes null when the form is destroyed, which the posted call checks before using it.
    QPointer<TAudienceForm> self(this);
    // The worker ends before the window goes (the destructor joins it); its result comes back
    // through the event loop.
    worker_ = std::make_unique<std::thread>([self, file, files] {
        auto result = std::make_shared<Result>();
        result->file = file;
        // An exception that left the thread function would end the program, so failures travel
        // back as text in the result.
        try {
            const std::string name = file.toStdString();
            const AudienceHistory history = ReadAudienceHistory(ReadFileBytes(name, MaxHistoryBytes), name, {});
            // hardware_concurrency may return 0 when the number is unknown; at least one job is
            // asked for.
            const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
            AudienceReport report = FitAudienceHistory(history, name, files, jobs);
            // predicted is indexed like history.rows, so equal indices belong to the same title.
            for (std::size_t i = 0; i < history.rows.size(); ++i)
                result->points.emplace_back(report.predicted[i], history.rows[i].rate);
            // The text and the points are made first, because the next line moves the report away.
            result->text = QString::fromStdString(AudienceReportText(history, report));
            result->report = std::move(report);
        } catch (const std::exception &e) {
            result->error = QString::fromStdString(e.what());
        }
        // Queued on qApp, the call runs in the application's thread, where widgets may be used.
        // The form may be gone by the time it is delivered, so the receiver is qApp and the form
        // is tested inside.
        QMetaObject::invokeMethod(
            qApp,
            [self, result] {
                if (self)
                    self->ShowResult(result);
            },
            Qt::QueuedConnection);
    });
}

void TAudienceForm::ShowResult(const std::shared_ptr<Result> &result)
{
    // Posting the result was the worker's last step, so this join hardly waits. Resetting worker_
    // is what lets FitHistory start again.
    if (worker_) {
        worker_->join();
        worker_.reset();
    }
    OpenBtn->setEnabled(true);
    if (!result->error.isEmpty()) {
        StatusLabel->setText(QStringLiteral("Not fitted: %1").arg(QFileInfo(result->file).fileName()));
        // A failed fit leaves the previous report and charts in place, so that earlier report can
        // still be saved.
        SaveBtn->setEnabled(report_.has_value());
        ShowErrorMessage(result->error);
        return;
    }
    // From here on the report lives in report_, and the charts are filled from it; result->report
    // must not be read again.
    report_ = std::move(result->report);
    Report->setPlainText(result->text);
    effects_->setEffects(report_->effects);
    scatter_->setPoints(std::move(result->points));
    StatusLabel->setText(QStringLiteral("Fitted %1").arg(QFileInfo(result->file).fileName()));
    SaveBtn->setEnabled(true);
    // Sent last, so that receivers find the report and charts already updated.
    emit fitted();
}

// Writes the current report as a profile and then loads that same file. A cancelled dialog or a
// failed write ends the method before the load, leaving the profile in use unchanged.
void TAudienceForm::SaveProfileClick()
{
    if (!report_)
        return;
    const QString file = Interaction().saveFileName(QStringLiteral("Save profile"), workingDir_(),
                                                    QStringLiteral("audience-profile.json"),
                                                    QStringLiteral("Audience profiles (*.json)"));
    if (file.isEmpty())
        return;
    try {
        AtomicFileWriter out(file.toStdString());
        out.Write(AudienceProfileJson(*report_, programVersion_));
        // Reached only once the whole text has been written without an exception.
        out.Commit();
        StatusLabel->setText(QStringLiteral("Saved %1").arg(QFileInfo(file).fileName()));
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    // The profile just saved is the one the table predicts with.
    LoadProfile(file);
}

void TAudienceForm::LoadProfileClick()
{
    const QString file = Interaction().openFileName(QStringLiteral("Load profile"), workingDir_(),
                                                    QStringLiteral("Audience profiles (*.json);;All files (*)"));
    if (!file.isEmpty())
        LoadProfile(file);
}

// Returns an empty string on success and the reason on failure, leaving it to LoadProfile and
// RestoreProfile how to tell the user.
QString TAudienceForm::TryLoadProfile(const QString &file)
{
    try {
        // Loading comes before any change of state: if it throws, profileFile_, the label and the
        // signal are all left alone, and a profile loaded earlier stays in use.
        const AudienceModel model = LoadAudienceProfile(file.toStdString());
        profileFile_ = file;
        // The label is brought up to date before the signal, so that receivers see the dialog in
        // its new state.
        ShowProfileState();
        emit profileLoaded(file, model);
        return {};
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    }
}

bool TAudienceForm::LoadProfile(const QString &file)
{
    const QString reason = TryLoadProfile(file);
    if (!reason.isEmpty())
        ShowErrorMessage(reason);
    return reason.isEmpty();
}

// Differs from LoadProfile only in the message: a profile that cannot be restored gives a warning
// with the reason, not an error.
bool TAudienceForm::RestoreProfile(const QString &file)
{
    const QString reason = TryLoadProfile(file);
    if (!reason.isEmpty())
        ShowWarningMessage(QStringLiteral("The audience profile used last time is no longer used: %1").arg(reason));
    return reason.isEmpty();
}

void TAudienceForm::UnloadProfileClick()
{
    // The button is disabled in this state; the test keeps profileUnloaded from being sent when no
    // profile was loaded.
    if (profileFile_.isEmpty())
        return;
    profileFile_.clear();
    ShowProfileState();
    emit profileUnloaded();
}

// Derives the button and the label from profileFile_ alone, so it has to be called after each
// change of that field.
void TAudienceForm::ShowProfileState()
{
    UnloadBtn->setEnabled(!profileFile_.isEmpty());
    ProfileLabel->setText(profileFile_.isEmpty()
                              ? QStringLiteral("No profile loaded: the titles table shows no predicted rates.")
                              : QStringLiteral("Profile %1: the titles table shows its predicted rates.")
                                    .arg(QFileInfo(profileFile_).fileName()));
}

} // namespace quillora
