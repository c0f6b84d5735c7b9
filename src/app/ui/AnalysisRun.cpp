// The analysis run: scores one or many titles with the three scorers and writes their rows into
// the titles table, keeping the window responsive and stoppable between the steps.

#include "app/ui/MainFrm.h"

#include "analysis/LengthScore.h"
#include "analysis/LexiconWarnings.h"
#include "analysis/PowerScore.h"
#include "analysis/SentimentScore.h"
#include "analysis/StopFlag.h"
#include "analysis/TextCleaning.h"
#include "analysis/TitleAnalysis.h"
#include "analysis/TitleRecord.h"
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
        form_.flushRunOutput();
        form_.dialogTitles_.reset();
        form_.dialogRemainderSink_ = {};
        form_.dialogRemainder_.clear();
        form_.dialogRemainderStart_ = 0;
        form_.ProgressBar1->hide();
        form_.setRunControlsEnabled(true);
        form_.StatusLabel2->setText(QString::fromUtf8(mainmsg::Done));
        // A lexicon that scores every title as neutral without failing is named once, in its place.
        try {
            const auto warnings =
                TakeLexiconWarnings({form_.paths_.WordNetFile, form_.paths_.lexiconFile}, CarriedLexiconLines());
            if (!warnings.empty())
                form_.StatusLabel2->setText(QString::fromStdString(warnings.front()));
        } catch (const std::exception &) {
        }
        form_.ProgressBar1->setValue(0);
        form_.doReAnalyze.clear();
        form_.busy_ = false;
        form_.updateItemCount();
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

void TMainForm::flushRunOutput()
{
    DataGrid_->titlesModel()->flushAppends();
    if (dialogRemainderChanged_ && dialogRemainderSink_)
        dialogRemainderSink_(dialogRemainder_.mid(dialogRemainderStart_));
    dialogRemainderChanged_ = false;
}

void TMainForm::letEventsRun(int item, RunPoint point)
{
    if (runPointHook)
        runPointHook(item, point);
    if (eventsClock_.isValid() && eventsClock_.elapsed() < EventIntervalMs)
        return;
    flushRunOutput();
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
        const bool reanalysis = doReAnalyze == ModeAll || doReAnalyze == ModeSelected;
        TitlesModel *model = DataGrid_->titlesModel();

        // The work list. Re-analysis items carry the model row, resolved before the search filter
        // is removed, so a filtered selection designates the rows the user saw.
        std::vector<Text> work;
        bool fromDialog = false;
        if (reanalysis) {
            int first = 1, last = DataGrid_->RowCount() - 1;
            if (doReAnalyze == ModeSelected)
                std::tie(first, last) = DataGrid_->SelectedRows();
            for (int r = first; r >= 1 && r <= last; ++r)
                work.push_back(MakeWorkItem(DataGrid_->SourceRow(r) + 1,
                                            TrimView(model->cellText(DataGrid_->SourceRow(r), TitleColumn))));
        } else if (dialogTitles_) {
            for (const QString &line : *dialogTitles_) {
                const QString title = TrimText(line);
                if (!title.isEmpty())
                    work.push_back(ToText(title));
            }
            dialogTitles_.reset();
            fromDialog = true;
            dialogRemainder_.clear();
            for (const Text &title : work)
                dialogRemainder_ << ToQString(title);
            dialogRemainderStart_ = 0;
        } else {
            const QString title = TrimText(TitleEdit->text());
            if (title.isEmpty()) {
                ShowWarningMessage(QString::fromUtf8(mainmsg::EnterTitle));
                return;
            }
            work.push_back(ToText(title));
        }

        GridSearchEdit->clear();
        SearchLayout->hide();
        finishCellEdit();
        setRunControlsEnabled(false);

        const int n = int(work.size());
        ProgressBar1->setRange(0, n);
        ProgressBar1->setValue(1);
        ProgressBar1->show();
        eventsClock_.start();

        const SentimentFiles sentimentFiles{paths_.WordNetFile, paths_.lexiconFile};
        const QString titleHeading = QStringLiteral("Title");
        try {
            for (int i = 1; i <= n; ++i) {
                if (abortFlag == 1)
                    break;
                StatusLabel2->setText(QStringLiteral("Calculating %1 of %2").arg(i).arg(n));
                Text title;
                int target = -1;
                if (reanalysis) {
                    WorkItem item = SplitWorkItem(work[std::size_t(i - 1)]);
                    title = std::move(item.title);
                    target = item.row ? int(*item.row) - 1 : -1;
                } else {
                    title = std::move(work[std::size_t(i - 1)]);
                }
                if (fromDialog) {
                    const QString taken = ToQString(title);
                    for (qsizetype k = dialogRemainderStart_; k < dialogRemainder_.size(); ++k) {
                        if (dialogRemainder_[k].compare(taken, Qt::CaseInsensitive) != 0)
                            continue;
                        if (k == dialogRemainderStart_)
                            ++dialogRemainderStart_;
                        else
                            dialogRemainder_.removeAt(k);
                        dialogRemainderChanged_ = true;
                        break;
                    }
                }
                if (!reanalysis && !CheckNoDuplicateFNC(*DataGrid_, ToQString(title), titleHeading))
                    continue;
                if (reanalysis) {
                    if (target < 0 || target >= model->rowCount())
                        continue;
                    placeholder_ = std::make_shared<PlaceholderBackup>(PlaceholderBackup{target, model->row(target)});
                    TitlesModelRow shown = model->row(target);
                    for (int c = TitleColumn; c < TitleColumnCount; ++c) {
                        shown.cells[std::size_t(c)] = ToText(QString::fromUtf8(mainmsg::ReAnalyzing));
                        shown.fills[std::size_t(c)] = myWhite;
                    }
                    model->setRow(target, shown);
                    letEventsRun(i, RunPoint::Placeholder);
                }

                // A stored title is scored without its mark-up, so the found words are bolded
                // once; when it is the title analysed before, save for the lower-casing of the
                // bolding, that title is scored again, so an unchanged row repeats its analysis.
                Text scored = title;
                if (reanalysis) {
                    scored = Trim(StripHTML(title));
                    if (placeholder_ && !placeholder_->row.analysedTitle.empty() &&
                        AsciiLower(placeholder_->row.analysedTitle) == AsciiLower(scored))
                        scored = placeholder_->row.analysedTitle;
                }
                Text powerPart, lengthPart, sentimentPart;
                const long double p = GetPowerScore(scored, powerPart, paths_.PowerWordsFile);
                if (abortFlag == 1)
                    break;
                letEventsRun(i, RunPoint::AfterPower);
                const long double l = GetLengthScore(scored, lengthPart);
                if (abortFlag == 1)
                    break;
                letEventsRun(i, RunPoint::AfterLength);
                const long double s = GetSentimentScore(scored, sentimentPart, sentimentFiles);
                if (abortFlag == 1)
                    break;
                letEventsRun(i, RunPoint::AfterSentiment);

                TitleAnalysis analysis = ComposeTitleAnalysis(scored, p, powerPart, l, lengthPart, s, sentimentPart);
                TitlesModelRow row{std::move(analysis.cells), {}, scored};
                for (int c = TitleColumn; c < TitleColumnCount - 1; ++c)
                    row.fills[std::size_t(c)] = myWhite;
                if (reanalysis) {
                    model->setRow(target, row);
                    placeholder_.reset();
                } else {
                    model->queueAppend(std::move(row));
                }
                letEventsRun(i, RunPoint::RowWritten);
                ProgressBar1->setValue(i);
                letEventsRun(i, RunPoint::Progress);
            }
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
