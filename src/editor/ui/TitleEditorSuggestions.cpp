// The title editor's suggestions page: the best rewrites of the title as last recalculated, each
// with its score and gain; activating one (double-click or Enter) puts it into the editor.

#include "editor/Thesaurus.h"
#include "editor/TitleSuggestions.h"
#include "editor/ui/TitleEditorFrm.h"
#include "editor/ui/TitleRichEditor.h"
#include "powerwords/PowerWordStore.h"
#include "ui/TextConvert.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quillora {
namespace {

// Turns the current title into a ranked table of rewrites and puts a chosen one back into the
// editor. A fill clears the table and the stored titles, asks the suggestion search for results,
// then adds one row and one stored title per result. The row number is the only link between the
// two, so both must keep the same length and order; sorting the table would break it. The page has
// to be built before it can be filled. Taking a suggestion replaces the whole title and runs the
// usual recalculation.
enum SuggestionColumn { ScoreColumn, GainColumn, SuggestedTitleColumn, EditsColumn };

} // namespace

QWidget *TTitleEditorForm::buildSuggestionsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    SuggestionsNote = new QLabel(page);
    SuggestionsNote->setObjectName(QStringLiteral("SuggestionsNote"));
    SuggestionsNote->setTextFormat(Qt::PlainText);
    SuggestionsNote->setWordWrap(true);
    column->addWidget(SuggestionsNote);
    SuggestionsList_ = new QTreeWidget(page);
    SuggestionsList_->setObjectName(QStringLiteral("SuggestionsList"));
    SuggestionsList_->setAccessibleName(QStringLiteral("Suggestions"));
    SuggestionsList_->setAccessibleDescription(
        QStringLiteral("Rewrites of the title that score higher; Enter or a double-click puts one into the editor"));
    SuggestionsList_->setHeaderLabels(
        {QStringLiteral("Score"), QStringLiteral("Gain"), QStringLiteral("Suggested title"), QStringLiteral("Edits")});
    SuggestionsList_->setRootIsDecorated(false);
    SuggestionsList_->setUniformRowHeights(true);
    SuggestionsList_->setAllColumnsShowFocus(true);
    SuggestionsList_->setWordWrap(false);
    SuggestionsList_->header()->setStretchLastSection(true);
    SuggestionsList_->header()->setSectionResizeMode(QHeaderView::Interactive);
    column->addWidget(SuggestionsList_, 1);
    // The row number is looked up at activation time, so rows need not carry their title. An item
    // that is not top-level would give -1, which UseSuggestion ignores.
    connect(SuggestionsList_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { UseSuggestion(SuggestionsList_->indexOfTopLevelItem(item)); });
    return page;
}

void TTitleEditorForm::FillSuggestions(const QString &title)
{
    // Both are emptied before anything can return early, so an empty title or a failed search
    // leaves no row that still points to an older title.
    SuggestionsList_->clear();
    suggested_.clear();
    if (title.isEmpty()) {
        SuggestionsNote->clear();
        return;
    }
    TitleSuggestions found;
    // Reading the files and searching share one handler: an exception from either becomes the
    // page's note instead of a message box, and the list stays empty.
    try {
        // The power-word list is read again at every recalculation, so its edits count at once.
        const ScorerIndexes indexes = TakeScorerIndexes(files_.scorer);
        const SuggestionWords words =
            SuggestionWords::Prepare(ReadPowerWordsForEditorPanel(files_.scorer.powerWordsFile), *indexes.partOfSpeech);
        found =
            SuggestTitles(ToText(title), DefaultSuggestionCount, indexes, *CachedThesaurus(files_.thesaurus), words);
    } catch (const std::exception &e) {
        SuggestionsNote->setText(QStringLiteral("No suggestions: %1").arg(QString::fromStdString(e.what())));
        return;
    }
    SuggestionsNote->setText(
        found.suggestions.empty()
            ? QStringLiteral("No rewrite scores higher than %1.").arg(ToQString(found.originalScoreText))
            : QStringLiteral("Rewrites that score higher than %1, best first:")
                  .arg(ToQString(found.originalScoreText)));
    // Each pass adds exactly one row and one entry in suggested_, which keeps row n and
    // suggested_[n] the same title.
    for (const TitleSuggestion &s : found.suggestions) {
        QStringList edits;
        for (const Text &e : s.edits)
            edits << ToQString(e);
        // The plus sign is added here for display: a gain text of 2 appears as +2. The edits share
        // one cell, joined by semicolons, while the tooltip gives each its own line.
        auto *item = new QTreeWidgetItem({ToQString(s.scoreText), QLatin1Char('+') + ToQString(s.gainText),
                                          ToQString(s.title), edits.join(QStringLiteral("; "))});
        item->setTextAlignment(ScoreColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(GainColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(SuggestedTitleColumn, ToQString(s.title));
        item->setToolTip(EditsColumn, edits.join(QLatin1Char('\n')));
        SuggestionsList_->addTopLevelItem(item);
        suggested_.push_back(ToQString(s.title));
    }
    // Sizing comes after the rows exist, because it measures their contents. The edits column is
    // left out, as the last section stretches over the remaining width.
    SuggestionsList_->resizeColumnToContents(ScoreColumn);
    SuggestionsList_->resizeColumnToContents(GainColumn);
    SuggestionsList_->resizeColumnToContents(SuggestedTitleColumn);
}

void TTitleEditorForm::UseSuggestion(int index)
{
    // The sign is tested first, since -1 converted to std::size_t would be a huge number.
    if (index < 0 || std::size_t(index) >= suggested_.size())
        return;
    // The title goes in as plain text first; the counts and the scoring that follow work on the
    // editor's new content, and the scoring puts the bold words back.
    RichEditor_->setPlain(suggested_[std::size_t(index)]);
    CharsAndWords();
    SetLabelsBarAndBold();
    ShowStatus(QString::fromUtf8(editormsg::DataCalculated));
}

} // namespace quillora
