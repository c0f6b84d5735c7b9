// The analysis run's window side: it builds the work list from the controls, hands it to the
// core's run loop, and shows progress, the placeholder of a row being scored again and the status,
// letting window events run between the steps.

#include "app/ui/MainFrm.h"

#include "analysis/AnalysisWorkList.h"
#include "analysis/LexiconWarnings.h"
#include "analysis/StopFlag.h"
#include "analysis/TitleAnalysis.h"
#include "carried/CarriedData.h"
#include "titles/ui/GridRoutines.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/Messages.h"
#include "ui/Palette.h"
#include "ui/TextConvert.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace quillora {
namespace {

// Pending window events run at most this often during a run: often enough for the stop button
// to act at once, rarely enough that 10,000 titles are not slowed by repainting.
constexpr qint64 EventIntervalMs = 20;
const QString ModeAll = QStringLiteral("ALL");
const QString ModeSelected = QStringLiteral("SELECTED");

} // namespace

struct TMainForm::PlaceholderBackup {
    int sourceRow;
    TitlesModelRow row;
};

// The clean-up that ends every run, whichever way it ends.
class TMainForm::RunCleanup {
public:
    explicit RunCleanup(TMainForm &form) : form_(form) { form_.busy_ = true; }
    RunCleanup(const RunCleanup &) = delete;
    RunCleanup &operator=(const RunCleanup &) = delete;
    ~RunCleanup()
    {
        form_.restorePlaceholderRow();
        form_.flushRunOutput(true);
        form_.runList_.reset();
        form_.dialogTitles_.reset();
        form_.dialogRemainderSink_ = {};
        form_.ProgressBar1->hide();
        form_.setRunControlsEnabled(true);
        form_.showRunStatus();
        form_.ProgressBar1->setValue(0);
        form_.doReAnalyze.clear();
        form_.busy_ = false;
        form_.updateItemCount();
        form_.showLastWrittenRow();
        if (form_.closeAfterRun_) {
            form_.closeAfterRun_ = false;
            QMetaObject::invokeMethod(&form_, &QWidget::close, Qt::QueuedConnection);
        }
    }

private:
    TMainForm &form_;
};

void TMainForm::restorePlaceholderRow()
{
    if (!placeholder_)
        return;
    TitlesModel *model = DataGrid_->titlesModel();
    if (placeholder_->sourceRow >= 0 && placeholder_->sourceRow < model->rowCount())
        model->setRow(placeholder_->sourceRow, placeholder_->row);
    placeholder_.reset();
}

// The multiple-input dialog is closed while a run goes on, so the lines it has left are handed to
// it once, when the run ends: a copy at every burst would cost a long run more than its scoring.
void TMainForm::flushRunOutput(bool runEnds)
{
    DataGrid_->titlesModel()->flushAppends();
    if (!runEnds)
        return;
    if (dialogRemainderChanged_ && dialogRemainderSink_ && runList_) {
        QStringList remainder;
        for (const Text &line : runList_->remainder())
            remainder << ToQString(line);
        dialogRemainderSink_(remainder);
    }
    dialogRemainderChanged_ = false;
}

void TMainForm::showRunStatus()
{
    if (!runStatus_.isEmpty()) {
        StatusLabel2->setText(runStatus_);
    } else if (!duplicatesSkipped_.isEmpty()) {
        QString text = QString::fromUtf8(mainmsg::AlreadyInTable) + duplicatesSkipped_.front();
        if (duplicatesSkipped_.size() > 1)
            text += QStringLiteral(" and %1 more").arg(duplicatesSkipped_.size() - 1);
        ShowStatusMessage(text);
    } else {
        StatusLabel2->setText(QString::fromUtf8(mainmsg::Done));
    }
    runStatus_.clear();
    duplicatesSkipped_.clear();
    // A lexicon that scores every title as neutral without failing is named once, in its place.
    try {
        const auto warnings = TakeLexiconWarnings({paths_.WordNetFile, paths_.lexiconFile}, CarriedLexiconLines());
        if (!warnings.empty())
            StatusLabel2->setText(QString::fromStdString(warnings.front()));
    } catch (const std::exception &) {
    }
}

void TMainForm::showLastWrittenRow()
{
    const int written = lastWrittenRow_;
    lastWrittenRow_ = NoRowWritten;
    TitlesModel *model = DataGrid_->titlesModel();
    const int source = written == NewRowWritten ? model->rowCount() - 1 : written;
    if (written == NoRowWritten || source < 0 || source >= model->rowCount())
        return;
    DataGrid_->ShowSourceRow(source);
}

void TMainForm::letEventsRun(int item, RunPoint point)
{
    if (runPointHook)
        runPointHook(item, point);
    if (eventsClock_.isValid() && eventsClock_.elapsed() < EventIntervalMs)
        return;
    flushRunOutput(false);
    QCoreApplication::processEvents();
    eventsClock_.start();
}

void TMainForm::AnalyzeDialogTitles(const QStringList &lines, std::function<void(const QStringList &)> showRemainder)
{
    if (busy_)
        return;
    dialogTitles_ = lines;
    dialogRemainderSink_ = std::move(showRemainder);
    AnalyzeBtnClick();
}

void TMainForm::reanalyze(const QString &mode)
{
    if (busy_)
        return;
    if (DataGrid_->FirstTitleEmpty()) {
        ShowWarningMessage(QString::fromUtf8(mainmsg::EnterTitle));
        return;
    }
    doReAnalyze = mode;
    AnalyzeBtnClick();
    doReAnalyze.clear();
}

void TMainForm::ReAnalyzeBtnClick()
{
    reanalyze(ModeAll);
}

void TMainForm::ReanalyzeAllMIClick()
{
    reanalyze(ModeAll);
}

void TMainForm::ReanalyzeSelectedMIClick()
{
    reanalyze(ModeSelected);
}

std::unique_ptr<AnalysisWorkList> TMainForm::buildWorkList()
{
    if (doReAnalyze == ModeAll || doReAnalyze == ModeSelected) {
        // The rows are resolved before the search filter is removed, so a filtered selection
        // designates the rows the user saw.
        TitlesModel *model = DataGrid_->titlesModel();
        int first = 1, last = DataGrid_->RowCount() - 1;
        if (doReAnalyze == ModeSelected)
            std::tie(first, last) = DataGrid_->SelectedRows();
        // The model hands out copies of its texts; they are kept here while the list views them.
        std::vector<std::pair<Text, Text>> texts;
        texts.reserve(std::size_t(std::max(0, last - first + 1)));
        std::vector<RowToRescore> rows;
        for (int r = first; r >= 1 && r <= last; ++r) {
            const int source = DataGrid_->SourceRow(r);
            texts.emplace_back(model->cellText(source, TitleColumn), model->analysedTitle(source));
            rows.push_back({source, texts.back().first, texts.back().second});
        }
        return std::make_unique<AnalysisWorkList>(AnalysisWorkList::ForRows(rows));
    }
    if (dialogTitles_) {
        std::vector<Text> lines;
        lines.reserve(std::size_t(dialogTitles_->size()));
        for (const QString &line : *dialogTitles_)
            lines.push_back(ToText(line));
        dialogTitles_.reset();
        return std::make_unique<AnalysisWorkList>(AnalysisWorkList::FromDialogLines(lines));
    }
    auto list = std::make_unique<AnalysisWorkList>(AnalysisWorkList::FromTitleBox(ToText(TitleEdit->text())));
    if (list->empty()) {
        ShowWarningMessage(QString::fromUtf8(mainmsg::EnterTitle));
        return nullptr;
    }
    return list;
}

void TMainForm::AnalyzeBtnClick()
{
    // One run at a time: Enter in the title box and the menus stay usable while a run lets
    // events run, and a nested run would share the mode, the stop flag and the progress bar.
    if (busy_)
        return;
    QString failure;
    {
        RunCleanup cleanup(*this);
        abortFlag = 0;
        runList_ = buildWorkList();
        if (!runList_)
            return;

        GridSearchEdit->clear();
        SearchLayout->hide();
        finishCellEdit();
        setRunControlsEnabled(false);

        const std::size_t n = runList_->size();
        ProgressBar1->setRange(0, int(n));
        ProgressBar1->setValue(1);
        ProgressBar1->show();
        eventsClock_.start();

        TitlesModel *model = DataGrid_->titlesModel();
        int item = 0;
        RunHooks hooks;
        hooks.stopRequested = [] { return abortFlag.load() == 1; };
        hooks.itemStarted = [&](std::size_t i, std::size_t count) {
            item = int(i);
            StatusLabel2->setText(QStringLiteral("Calculating %1 of %2").arg(i).arg(count));
        };
        hooks.remainderChanged = [this] { dialogRemainderChanged_ = true; };
        hooks.tableHolds = [this](TextView title) {
            return !CheckNoDuplicateFNC(*DataGrid_, ToQString(title), QStringLiteral("Title"));
        };
        hooks.duplicateSkipped = [this](TextView title) { duplicatesSkipped_ << ToQString(title); };
        hooks.rowStarted = [&](const RunItem &work) {
            if (work.row < 0 || work.row >= model->rowCount())
                return false;
            placeholder_ = std::make_shared<PlaceholderBackup>(PlaceholderBackup{work.row, model->row(work.row)});
            TitlesModelRow shown = model->row(work.row);
            for (int c = TitleColumn; c < TitleColumnCount; ++c) {
                shown.cells[std::size_t(c)] = ToText(QString::fromUtf8(mainmsg::ReAnalyzing));
                shown.fills[std::size_t(c)] = myWhite;
            }
            model->setRow(work.row, shown);
            letEventsRun(item, RunPoint::Placeholder);
            return true;
        };
        hooks.afterScorer = [&](ScorerStep step) {
            letEventsRun(item, step == ScorerStep::Power    ? RunPoint::AfterPower
                               : step == ScorerStep::Length ? RunPoint::AfterLength
                                                            : RunPoint::AfterSentiment);
        };
        hooks.writeRow = [&](const RunItem &work, TitleAnalysis &&analysis) {
            static_assert(std::is_same_v<AnalysisCells, TitleRow>);
            TitlesModelRow row{std::move(analysis.cells), {}, work.title};
            for (int c = TitleColumn; c < TitleColumnCount - 1; ++c)
                row.fills[std::size_t(c)] = myWhite;
            if (work.row >= 0) {
                model->setRow(work.row, row);
                placeholder_.reset();
                // A re-analysis of every row leaves the view where the user keeps it.
                if (doReAnalyze != ModeAll)
                    lastWrittenRow_ = work.row;
            } else {
                model->queueAppend(std::move(row));
                lastWrittenRow_ = NewRowWritten;
            }
            letEventsRun(item, RunPoint::RowWritten);
        };
        hooks.itemFinished = [&](std::size_t i) {
            ProgressBar1->setValue(int(i));
            letEventsRun(item, RunPoint::Progress);
        };

        try {
            const ScorerFiles files{paths_.PowerWordsFile, {paths_.WordNetFile, paths_.lexiconFile}};
            const RunOutcome outcome = RunWorkList(*runList_, files, hooks);
            if (outcome.stopped)
                runStatus_ = QStringLiteral("Stopped after %1 of %2").arg(outcome.finished).arg(n);
        } catch (const std::exception &e) {
            failure = QString::fromStdString(e.what());
            if (failure.isEmpty())
                failure = QStringLiteral("The analysis failed.");
        }
    }
    if (!failure.isEmpty())
        ShowErrorMessage(failure);
}

} // namespace quillora
