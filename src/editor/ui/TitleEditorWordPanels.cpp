// The title editor's two word panels: the power-word grid with its live filter and the synonym
// grid that the thesaurus search fills, their links and popup menus.

#include "analysis/StopFlag.h"
#include "editor/EditorTextRules.h"
#include "editor/Thesaurus.h"
#include "editor/ui/TitleEditorFrm.h"
#include "editor/ui/TitleRichEditor.h"
#include "editor/ui/WordFilterProxy.h"
#include "editor/ui/WordGrid.h"
#include "editor/ui/WordGridModel.h"
#include "powerwords/PowerWordStore.h"
#include "titles/ui/GridRoutines.h"
#include "ui/Messages.h"
#include "ui/TextConvert.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace quillora {
namespace {

// Builds the power-word and synonym panels and moves words between them, the title and the
// clipboard. Power words go from their file into PowerWords, the lookup keys and the grid model,
// and the filter proxy decides which rows show. A synonym search reads its box, queries the
// thesaurus and fills the other model, using those keys to flag synonyms that are also power
// words. The power words therefore have to be loaded before a search for the flags to be right.
// Links and menus share a few helpers, and inserting a word also recalculates the title.
constexpr int PanelMargin = 5;
constexpr QSize SearchButtonSize{72, 26};

// The search box, which searches when Enter is released in it.
class SynonymSearchEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Called after the line edit has handled the key release; while it is unset, Enter starts no
    // search.
    std::function<void()> enterReleased;

protected:
    // Return on the main keyboard and Enter on the keypad have different key codes, so both are
    // tested.
    void keyReleaseEvent(QKeyEvent *event) override
    {
        QLineEdit::keyReleaseEvent(event);
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && enterReleased)
            enterReleased();
    }
};

// The label's own font is copied and only made bold, so family and size still follow the
// application's font.
QLabel *PanelLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// Expects the form to have its vertical layout already, since the finished panels are appended to
// it. The models and the proxy belong to the form, while the visible widgets belong to the panel
// area.
void TTitleEditorForm::buildPanels()
{
    auto *middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("PanelsLayout"));
    auto *columns = new QHBoxLayout(middle);
    columns->setContentsMargins(PanelMargin, PanelMargin, PanelMargin, 0);
    columns->setSpacing(2 * PanelMargin);

    auto *left = new QVBoxLayout;
    left->addWidget(PanelLabel(QStringLiteral("PowerWordsLabel"), QStringLiteral("Power words"), middle));
    SearchPowerwordsEdit = new QLineEdit(middle);
    SearchPowerwordsEdit->setObjectName(QStringLiteral("SearchPowerwordsEdit"));
    SearchPowerwordsEdit->setAccessibleName(QStringLiteral("Search power words"));
    SearchPowerwordsEdit->setClearButtonEnabled(true);
    SearchPowerwordsEdit->setMinimumHeight(SearchButtonSize.height());
    SearchPowerwordsEdit->setPlaceholderText(QStringLiteral("Filter power words"));
    left->addWidget(SearchPowerwordsEdit);
    powWords_ = new WordGridModel(WordGridModel::Kind::PowerWords, this);
    powFilter_ = new WordFilterProxy(this);
    powFilter_->setSourceModel(powWords_);
    PowGrid_ = new WordGrid(middle);
    PowGrid_->setObjectName(QStringLiteral("PowGrid"));
    PowGrid_->setAccessibleName(QStringLiteral("Power words"));
    // The grid gets the model that holds the words and the proxy it displays. Row numbers of the
    // two differ as soon as a filter hides rows.
    PowGrid_->setWordModel(powWords_, powFilter_);
    left->addWidget(PowGrid_, 1);
    columns->addLayout(left, 1);

    // Synonyms and suggestions share the right-hand column as two pages.
    auto *pages = new QTabWidget(middle);
    pages->setObjectName(QStringLiteral("WordPages"));
    pages->setAccessibleName(QStringLiteral("Synonyms and suggestions"));
    auto *synonymsPage = new QWidget(pages);
    auto *right = new QVBoxLayout(synonymsPage);
    right->setContentsMargins(PanelMargin, PanelMargin, PanelMargin, PanelMargin);
    auto *searchLine = new QHBoxLayout;
    // The search line's widgets start as children of middle; adding their layout to the page's
    // layout makes them children of synonymsPage, so they show and hide with that tab.
    auto *searchEdit = new SynonymSearchEdit(middle);
    searchEdit->enterReleased = [this] { SearchSynBtnClick(); };
    SearchSynEdit = searchEdit;
    SearchSynEdit->setObjectName(QStringLiteral("SearchSynEdit"));
    SearchSynEdit->setAccessibleName(QStringLiteral("Search synonyms"));
    SearchSynEdit->setClearButtonEnabled(true);
    SearchSynEdit->setMinimumHeight(SearchButtonSize.height());
    SearchSynEdit->setPlaceholderText(QStringLiteral("Word or phrase"));
    SearchSynBtn = new QPushButton(QStringLiteral("Search"), middle);
    SearchSynBtn->setObjectName(QStringLiteral("SearchSynBtn"));
    // Push buttons in a dialog are auto-default. Without this, pressing Enter in the search box
    // could click the button, and releasing the key would then search again.
    SearchSynBtn->setAutoDefault(false);
    SearchSynBtn->setMinimumSize(SearchButtonSize);
    searchLine->addWidget(SearchSynEdit, 1);
    searchLine->addWidget(SearchSynBtn);
    right->addLayout(searchLine);
    synWords_ = new WordGridModel(WordGridModel::Kind::Synonyms, this);
    SynGrid_ = new WordGrid(middle);
    SynGrid_->setObjectName(QStringLiteral("SynGrid"));
    SynGrid_->setAccessibleName(QStringLiteral("Synonyms"));
    // Synonyms have no filter, so the same model serves as source and as displayed model, and
    // their row numbers agree.
    SynGrid_->setWordModel(synWords_, synWords_);
    right->addWidget(SynGrid_, 1);
    pages->addTab(synonymsPage, QStringLiteral("Synonym thesaurus"));
    pages->addTab(buildSuggestionsPage(pages), QStringLiteral("Suggestions"));
    columns->addWidget(pages, 1);
    layout()->addWidget(middle);
    // The cast relies on the form's layout being a QVBoxLayout. The stretch gives the panels the
    // spare height when the window grows.
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(middle, 1);

    // textChanged also fires when code sets the text, so the menu and link handlers can filter the
    // grid just by writing into this box.
    connect(SearchPowerwordsEdit, &QLineEdit::textChanged, this, &TTitleEditorForm::SearchPowerwordsEditChangeTracking);
    connect(SearchSynBtn, &QPushButton::clicked, this, &TTitleEditorForm::SearchSynBtnClick);
    connect(PowGrid_, &WordGrid::anchorClicked, this, &TTitleEditorForm::PowGridCellAnchorClick);
    connect(SynGrid_, &WordGrid::anchorClicked, this, &TTitleEditorForm::SynGridCellAnchorClick);
    SearchSynBtn->installEventFilter(this);
}

// ---------------------------------------------------------------- power-word panel

void TTitleEditorForm::SetPowGrid()
{
    powWords_->reset();
}

// Reloads the words and their lookup keys together. Both are emptied first, so a missing file, a
// read error or lines from the reset list leave no words in PowerWords and no keys to match
// synonyms against.
void TTitleEditorForm::LoadPowerWordsFile()
{
    PowerWords.clear();
    powerWordKeys_ = PowerWordKeys();
    const std::filesystem::path &file = files_.scorer.powerWordsFile;
    if (IsMissingPowerWordsFile(file))
        return;
    PowerWordLines read;
    try {
        read = ReadPowerWordsForEditing(file);
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    if (read.fromResetList)
        return;
    // The keys are built from PowerWords after the move, because read.lines no longer holds the
    // words by then.
    PowerWords = std::move(read.lines);
    powerWordKeys_ = PowerWordKeys(PowerWords);
    std::vector<WordRow> rows;
    rows.reserve(PowerWords.size());
    // Blank lines get no row, so a grid row is not an index into PowerWords: the lines "free", ""
    // and "proven" give rows 0 and 1, while "proven" is PowerWords[2].
    for (const Text &line : PowerWords) {
        const TextView word = TrimView(line);
        if (!word.empty())
            rows.push_back({QString(), ToQString(word), false});
    }
    powWords_->setRows(std::move(rows));
}

// Typing fr sets the pattern *fr*, which finds the letters anywhere in a word. Trimming only
// decides whether the box counts as empty; spaces around other text stay in the pattern.
void TTitleEditorForm::SearchPowerwordsEditChangeTracking(const QString &text)
{
    // An empty box shows every row; otherwise only the words holding the text, as typed.
    powFilter_->setPattern(TrimText(text).isEmpty() ? QString() : QLatin1Char('*') + text + QLatin1Char('*'));
}

// Here row counts in the source model, not in the filtered view, as the word is read straight from
// powWords_. An href other than the three tested does nothing.
void TTitleEditorForm::PowGridCellAnchorClick(int row, const QString &href)
{
    const QString word = powWords_->word(row);
    if (href == QLatin1String("copy")) {
        CopyToClip(word);
        ShowStatus(QString::fromUtf8(editormsg::PowerWordCopiedLink));
    } else if (href == QLatin1String("insert")) {
        InsertWord(word, QString::fromUtf8(editormsg::PowerWordInserted));
    } else if (href == QLatin1String("syns")) {
        // The search reads its query from the box, so the word has to be there before the click
        // handler runs.
        SearchSynEdit->setText(word);
        SearchSynBtnClick();
    }
}

void TTitleEditorForm::PowerWordsCopyMIClick()
{
    CopyToClip(selectedWord(PowGrid_));
    ShowStatus(QString::fromUtf8(editormsg::PowerWordCopiedMenu));
}

void TTitleEditorForm::PowerWordsInsertTitleMIClick()
{
    InsertWord(selectedWord(PowGrid_), QString::fromUtf8(editormsg::PowerWordInserted));
}

// An empty word stops here; passed on, it would only bring up the warning that asks for a keyword.
void TTitleEditorForm::SearchSynsMIClick()
{
    const QString word = selectedWord(PowGrid_);
    if (!word.isEmpty())
        searchSynonyms(word);
}

// An empty word clears the filter and so brings back all rows.
void TTitleEditorForm::SearchPowerWords2MIClick()
{
    SearchPowerwordsEdit->setText(selectedWord(PowGrid_));
}

// The reload comes after the window call returns, so it picks up changes made there. It also runs
// when no window function is set, and the cleared filter lets new words show.
void TTitleEditorForm::OpenPowerMIClick()
{
    if (showPowerWordsWindow)
        showPowerWordsWindow();
    SearchPowerwordsEdit->clear();
    LoadPowerWordsFile();
}

// ---------------------------------------------------------------- synonym panel

void TTitleEditorForm::SetSynGrid()
{
    synWords_->reset();
}

// Common entry for the button, the Enter key, the links and the menus. The query is trimmed, so a
// box with only spaces counts as empty and gets the warning.
void TTitleEditorForm::SearchSynBtnClick()
{
    const QString query = TrimText(SearchSynEdit->text());
    if (query.isEmpty()) {
        ShowWarningMessage(QString::fromUtf8(editormsg::EnterKeyword));
        return;
    }
    // A search started while another is still running is dropped, not queued.
    if (searching_)
        return;
    searching_ = true;
    // The old rows go before the search, so a failed one does not leave the previous word's
    // synonyms under the new query.
    SetSynGrid();
    fillSynonyms(query);
    // This line is reached after a failed search too, because fillSynonyms catches the standard
    // exceptions itself.
    searching_ = false;
}

void TTitleEditorForm::searchSynonyms(const QString &word)
{
    SearchSynEdit->setText(word);
    SearchSynBtnClick();
}

void TTitleEditorForm::SynGridCellAnchorClick(int row, const QString &href)
{
    // A synonym's cell can hold an annotation after the word; it is cut here so that the
    // clipboard, the title and the filter get the bare word.
    const QString word = ToQString(CutAnnotation(ToText(synWords_->word(row))));
    if (href == QLatin1String("copy")) {
        CopyToClip(word);
        ShowStatus(QString::fromUtf8(editormsg::SynonymCopiedLink));
    } else if (href == QLatin1String("insert")) {
        InsertWord(word, QString::fromUtf8(editormsg::SynonymInserted));
    } else if (href == QLatin1String("pwrds")) {
        SearchPowerwordsEdit->setText(word);
    }
}

void TTitleEditorForm::CopySynWordMIClick()
{
    CopyToClip(selectedWord(SynGrid_));
    ShowStatus(QString::fromUtf8(editormsg::SynonymCopiedMenu));
}

void TTitleEditorForm::InsertSynWordIntoEditorMIClick()
{
    InsertWord(selectedWord(SynGrid_), QString::fromUtf8(editormsg::SynonymInserted));
}

void TTitleEditorForm::SearchPowerWordsMIClick()
{
    SearchPowerwordsEdit->setText(selectedWord(SynGrid_));
}

void TTitleEditorForm::SearchSynMIClick()
{
    const QString word = selectedWord(SynGrid_);
    if (!word.isEmpty())
        searchSynonyms(word);
}

// Adds the selected synonym to the power-word file and then reloads everything from that file
// instead of patching the lists in memory. When AppendPowerWord returns false, the panels stay as
// they are and no status is shown.
void TTitleEditorForm::AddtoPowerWordsMIClick()
{
    const QString word = selectedWord(SynGrid_);
    // An empty row has no word to add.
    if (TrimText(word).isEmpty())
        return;
    try {
        if (!AppendPowerWord(files_.scorer.powerWordsFile, ToText(word)))
            return;
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    // The reload has to come before the synonyms are flagged again, since the lambda below asks
    // powerWordKeys_, which the reload rebuilds.
    SearchPowerwordsEdit->clear();
    LoadPowerWordsFile();
    // The synonyms shown that are now power words turn green at once.
    synWords_->setPowerWords([this](const QString &w) { return powerWordKeys_.IsPowerWord(ToText(w)); });
    ShowStatus(QString::fromUtf8(editormsg::WordAdded));
}

void TTitleEditorForm::ClearSynGridMIClick()
{
    SetSynGrid();
}

// ---------------------------------------------------------------- shared

QString TTitleEditorForm::selectedWord(const WordGrid *grid) const
{
    // The selection is translated to a source row before the word is looked up; with a filter
    // active, the visible row number would fetch a different word.
    return ToQString(CutAnnotation(ToText(grid->wordModel()->word(grid->selectedSourceRow()))));
}

// Rebuilds the whole title as text instead of typing into the editor. Without a selection, start
// and end are equal and the word goes in at the cursor.
void TTitleEditorForm::InsertWord(const QString &word, const QString &status)
{
    // The range is read before setPlain, which clears the document and moves the cursor to the
    // end.
    const auto [start, end] = RichEditor_->selectionRange();
    RichEditor_->setPlain(ToQString(
        InsertWordIntoTitle(ToText(RichEditor_->plainText()), std::size_t(start), std::size_t(end), ToText(word))));
    // setPlain has dropped all bold, so scoring runs again to restore it for the new wording.
    SetLabelsBarAndBold();
    CharsAndWords();
    ShowStatus(status);
}

void TTitleEditorForm::fillSynonyms(const QString &query)
{
    abortFlag = 0;
    // The first search of a thesaurus file builds its index; the bar shows that work is going on.
    ProgressBar->setRange(0, 0);
    ProgressBar->show();
    // The search blocks the event loop, so an ordinary update would not be drawn until it was
    // over; repaint draws the bar at once.
    ProgressBar->repaint();
    SynonymList found;
    try {
        found = SearchSynonyms(files_.thesaurus, ToText(query), powerWordKeys_);
    } catch (const std::exception &e) {
        // The bar is hidden on the failure path as well, before the message, so it does not keep
        // running behind the box.
        ProgressBar->hide();
        ShowErrorMessage(QString::fromStdString(e.what()));
        return;
    }
    ProgressBar->hide();
    std::vector<WordRow> rows;
    rows.reserve(found.rows.size());
    for (const SynonymRow &row : found.rows)
        rows.push_back({QString::fromStdString(row.wordType), QString::fromStdString(row.word), row.powerWord});
    synWords_->setRows(std::move(rows));
    // The message depends on wordsMet, not on the number of rows.
    if (found.wordsMet == 0)
        ShowStatus(QString::fromUtf8(editormsg::NoSynonyms));
}

} // namespace quillora
