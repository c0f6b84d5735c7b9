// The title editor opened from the titles table: hand-over, counts, recalculation and bold runs,
// the one-line editor, write-back, the title commands, and the two word panels with their links,
// menus, filter and the add-to-database command.

#include "app/ui/MainFrm.h"
#include "editor/ui/TitleEditorFrm.h"
#include "editor/ui/TitleRichEditor.h"
#include "editor/ui/WordGrid.h"
#include "editor/ui/WordGridModel.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"
#include "ui/HintPopup.h"
#include "ui/Palette.h"
#include "ui/TextConvert.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

namespace {

// Tests the title editor as opened from a row of the titles table, together with its power word
// and synonym panels and its suggestions. A test analyses a title in the main window, opens the
// editor on row 1, acts through keys, clicks, links or menu actions, and reads back labels, grids,
// the table row or the words file. The words below are written to the data folder before the main
// window is built; their order is also the grid's row order, which several tests use to find a
// row. Messages, answers and the clipboard go through a recorder, so no real dialog opens.
const QStringList StoredPowerWords{QStringLiteral("win"),  QStringLiteral("free"),    QStringLiteral("best"),
                                   QStringLiteral("top"),  QStringLiteral("freedom"), QStringLiteral("secret"),
                                   QStringLiteral("city"), QStringLiteral("proven")};

// Makes an opaque QColor from a palette constant, so that it compares equal to the colour a widget
// or model reports.
QColor Palette(QRgb c)
{
    return QColor::fromRgb(c);
}

} // namespace

// The data folder lives for the whole run, while the recorder and the main window are made anew
// for each test. A test that changes the words file is undone by the next init().
class TitleEditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void handOverShowsBoldRuns_data();
    void handOverShowsBoldRuns();
    void barMatchesTheTableRow();
    void minimumSizeKeepsEveryTextInItsBox();
    void counts_data();
    void counts();
    void enterRecalculatesWithoutLineBreak();
    void noFormattingEnters();
    void doneWritesTitleAndMarksRow_data();
    void doneWritesTitleAndMarksRow();
    void doneWithEmptyTitleWarns();
    void closeWritesNothing_data();
    void closeWritesNothing();
    void titleMenuCommands();
    void clearButtonAsks();
    void hintPopups_data();
    void hintPopups();

    void powerWordFilter_data();
    void powerWordFilter();
    void insertWord_data();
    void insertWord();
    void copyCutsAnnotation_data();
    void copyCutsAnnotation();
    void synonymSearch_data();
    void synonymSearch();
    void lookupsFillTheOtherPanel();
    void addToDatabase_data();
    void addToDatabase();
    void controlsColumnRefusesSelection();
    void missingPowerWordFileKeepsRows();
    void largePowerWordListTimings();
    void suggestionsScoreAsTheBarShows();
    void suggestionsFollowTheEditedList();

private:
    // Analyses title in the main window and opens the editor on its row.
    void openEditor(const QString &title);
    // The form is reached through a global pointer that is set once the main window exists; init()
    // checks it.
    TTitleEditorForm *editor() const { return TitleEditorForm; }
    TitleRichEditor *rich() const { return editor()->RichEditor(); }
    // The label is dereferenced unchecked, so the name must be the object name of an existing
    // QLabel.
    QString text(const char *label) const { return editor()->findChild<QLabel *>(QString::fromLatin1(label))->text(); }
    // The score boxes carry their colour in the palette's Window role, so that is what is
    // compared.
    QColor fill(const char *box) const
    {
        return editor()->findChild<QLabel *>(QString::fromLatin1(box))->palette().color(QPalette::Window);
    }
    QLineEdit *edit(const char *name) const { return editor()->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QAction *action(const char *name) const { return editor()->findChild<QAction *>(QString::fromLatin1(name)); }
    // The editor text with its bold runs in [brackets].
    QString shown() const;
    void select(qsizetype start, qsizetype end);
    void setSynonyms(const QStringList &words);
    QStringList shownPowerWords() const;
    void clickLink(WordGrid *grid, int row, const QString &href);
    QByteArray powerWordBytes() const;

    // Declared before the window and so destroyed after it, because the folder has to outlast the
    // form that uses it.
    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

// Qt Test calls this once before the first test, so files other than the words file carry over
// between tests.
void TitleEditorTest::initTestCase()
{
    home = std::make_unique<WindowTestHome>();
}

void TitleEditorTest::init()
{
    // Comes before the window is built, and restores the list after tests that replaced or deleted
    // the file.
    home->writePowerWords(StoredPowerWords);
    seam = std::make_unique<RecordingUserInteraction>();
    window = std::make_unique<TMainForm>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The editor form comes into being with the main window, before any title is opened.
    QVERIFY(editor());
}

void TitleEditorTest::cleanup()
{
    // The window goes before the recorder, the reverse of init().
    window.reset();
    seam.reset();
}

// Leaves the editor open on the first title. Its checks return from this helper only, so a failed
// one does not stop the calling test.
void TitleEditorTest::openEditor(const QString &title)
{
    test::EnterTitle(*window, title);
    // The analysis finishes later than the call that starts it, so the event loop runs until the
    // window is idle and the row is filled.
    QTRY_VERIFY(!window->isBusy());
    // Grid rows count the heading as row 0, so the first title is row 1.
    window->DataGrid()->SelectRows(1, 1);
    window->TitleEditorMIClick();
    // The editor is modal, yet the call returns with it still open, so a test can drive it
    // directly without a timer.
    QVERIFY(editor()->isVisible());
    QVERIFY(editor()->isModal());
    QCOMPARE(editor()->rowIndex, 1);
}

// Walks the text once and sets a bracket where the bold flag changes. For "win a" with the first
// three characters bold, "[" goes before index 0 and "]" after index 2, which gives "[win] a".
// Neighbouring bold characters share one pair.
QString TitleEditorTest::shown() const
{
    const QString plain = rich()->plainText();
    // Holds one flag for each character of the plain text, so both are read with the same index.
    const std::vector<bool> bold = rich()->boldMask();
    QString out;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const bool on = bold[std::size_t(i)];
        if (on && (i == 0 || !bold[std::size_t(i - 1)]))
            out += QLatin1Char('[');
        out += plain[i];
        // The end of the text closes a run as well, or a bold last word would lack its "]".
        if (on && (i + 1 == plain.size() || !bold[std::size_t(i + 1)]))
            out += QLatin1Char(']');
    }
    return out;
}

// The range is half open: start is the anchor and end lies after the last selected character.
// Equal values select nothing and just place the caret.
void TitleEditorTest::select(qsizetype start, qsizetype end)
{
    QTextCursor cursor = rich()->textCursor();
    cursor.setPosition(int(start));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    rich()->setTextCursor(cursor);
}

// Fills the synonym grid without a thesaurus search, so a test knows which word stands in which
// row. The rows replace those already there.
void TitleEditorTest::setSynonyms(const QStringList &words)
{
    std::vector<WordRow> rows;
    for (const QString &w : words)
        rows.push_back({QStringLiteral("noun"), w, false});
    editor()->SynWords()->setRows(std::move(rows));
}

// Reads the grid's model, so it returns the words that pass the current filter, in row order. This
// model has no heading row: the first word is row 0.
QStringList TitleEditorTest::shownPowerWords() const
{
    QStringList words;
    const QAbstractItemModel *model = editor()->PowGrid()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        words << model->index(r, 0).data().toString();
    return words;
}

void TitleEditorTest::clickLink(WordGrid *grid, int row, const QString &href)
{
    // A null point means the row has no such link. The check keeps the click from landing in the
    // viewport's corner.
    const QPoint at = grid->linkCentre(row, href);
    QVERIFY2(!at.isNull(), qPrintable(href));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Returns the raw bytes, so that line ends are compared too; a file that cannot be opened gives an
// empty array.
QByteArray TitleEditorTest::powerWordBytes() const
{
    QFile in(home->file(QStringLiteral("PowerWordsData.txt")));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// ---------------------------------------------------------------- editor

void TitleEditorTest::handOverShowsBoldRuns_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    // The expected text shows the bold runs in brackets. The editor adds one closing space so that
    // a word typed next stands apart.
    QTest::newRow("mark-up removed, lower case, closing space")
        << QStringLiteral("Win A Free Holiday") << QStringLiteral("[win] a [free] holiday ");
    // Matching is by substring: "win" is bold at the start of "window" as well, and the run stops
    // after its three letters.
    QTest::newRow("bold inside longer words")
        << QStringLiteral("Win the window") << QStringLiteral("[win] the [win]dow ");
    // Text that looks like rich text codes has to come through as typed characters.
    QTest::newRow("backslashes and braces literal")
        << QStringLiteral("Free {gift} \\b0 \\par now") << QStringLiteral("[free] {gift} \\b0 \\par now ");
    QTest::newRow("no power word still lower-cased")
        << QStringLiteral("Quarterly Report") << QStringLiteral("quarterly report ");
}

void TitleEditorTest::handOverShowsBoldRuns()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    openEditor(title);
    QCOMPARE(shown(), expected);
    QCOMPARE(rich()->document()->blockCount(), 1);
}

void TitleEditorTest::minimumSizeKeepsEveryTextInItsBox()
{
    openEditor(QStringLiteral("win a free holiday"));
    // A score with two decimals, so the box is measured with a five-character number.
    QCOMPARE(text("BarScoreLabel"), QStringLiteral("48.25"));
    editor()->resize(editor()->minimumSize());
    // A resize may take effect later, so the size is polled before anything is measured.
    QTRY_COMPARE(editor()->size(), editor()->minimumSize());
    QCoreApplication::processEvents();
    // The margin counts on both sides: a text 30 pixels wide with margin 2 needs a widget of at
    // least 34.
    const auto fitsInside = [](const QWidget *w, const QString &text, int margin) {
        return w->fontMetrics().horizontalAdvance(text) + 2 * margin <= w->width();
    };
    // Starts at -1 so that a first caption at x = 0 passes; after that, each caption must begin to
    // the right of the one before.
    int previousRight = -1;
    for (const char *name : {"BarCharsLabel", "BarWordsLabel", "BarPWordsLabel", "BarLengthScoreLabel",
                             "BarPowerScoreLabel", "BarSentiScoreLabel", "BarScoreLabel"}) {
        const auto *box = editor()->findChild<QLabel *>(QString::fromLatin1(name));
        const auto *caption = editor()->findChild<QLabel *>(QString::fromLatin1(name) + QStringLiteral("Caption"));
        // Both pointers are checked here because the next lines dereference them.
        QVERIFY2(box && caption, name);
        QVERIFY2(fitsInside(caption, caption->text(), 2), name);
        QVERIFY2(fitsInside(box, box->text(), 2), name);
        QVERIFY2(caption->geometry().left() > previousRight, name);
        previousRight = caption->geometry().right();
        // The right edge is mapped to the form's coordinates, since the box's own position is
        // relative to its parent.
        QVERIFY2(box->mapTo(editor(), QPoint(box->width(), 0)).x() <= editor()->width(), name);
    }
    for (const char *name : {"BoldWordsBtn", "TitleEditorMemoClearBtn"}) {
        const auto *button = editor()->findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        // Leaves at least six pixels of height beyond the font for the button's frame.
        QVERIFY2(button->height() >= button->fontMetrics().height() + 6, name);
        QVERIFY2(fitsInside(button, button->text(), 3), name);
        QVERIFY2(button->mapTo(editor(), QPoint(button->width(), 0)).x() <= editor()->width(), name);
    }
}

void TitleEditorTest::barMatchesTheTableRow()
{
    openEditor(QStringLiteral("10 secret tips to win a free holiday at the best beach"));
    // Case-independent parts of the analysis agree with the table's row, which the same routine made.
    const TitlesGrid *table = window->DataGrid();
    // The arguments are column, then row; the title stands in row 1.
    QCOMPARE(text("BarCharsLabel"), table->Cells(3, 1));
    QCOMPARE(text("BarWordsLabel"), table->Cells(4, 1));
    QCOMPARE(text("BarPowerScoreLabel"), table->Cells(5, 1));
    QCOMPARE(text("BarLengthScoreLabel"), table->Cells(6, 1));
    // The stored words in this title are "secret", "win", "free" and "best".
    QCOMPARE(text("BarPWordsLabel"), QStringLiteral("4"));
    QCOMPARE(fill("BarPWordsLabel"), fill("BarPowerScoreLabel"));
    const double overall = text("BarScoreLabel").toDouble();
    // Tested from the highest limit down, so a limit belongs to the better colour: 58 is light
    // green, 57.99 yellow and 19.99 dark red.
    const QColor expected = overall >= 58   ? Palette(myLightGreen)
                            : overall >= 48 ? Palette(myYellow)
                            : overall >= 20 ? Palette(myLightRed)
                                            : Palette(myDarkRed);
    QCOMPARE(fill("BarScoreLabel"), expected);

    // An empty title shows zeros and keeps the colours.
    const QColor before = fill("BarScoreLabel");
    editor()->ClearTitleMIClick();
    // Recalculates directly, so the bar is worked out for the empty title before it is read.
    editor()->SetLabelsBarAndBold();
    for (const char *box : {"BarCharsLabel", "BarWordsLabel", "BarPWordsLabel", "BarLengthScoreLabel",
                            "BarPowerScoreLabel", "BarSentiScoreLabel", "BarScoreLabel"})
        QCOMPARE(text(box), QStringLiteral("0"));
    // Only the numbers fall to zero; the fill of the last scored title stays.
    QCOMPARE(fill("BarScoreLabel"), before);
}

void TitleEditorTest::counts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chars");
    QTest::addColumn<QString>("words");
    QTest::newRow("two words") << QStringLiteral("best way") << QStringLiteral("Characters: 8")
                               << QStringLiteral("Words: 2");
    // Each space separates two words, so two in a row enclose an empty one: 2 spaces give 3 words,
    // and both count as characters.
    QTest::newRow("double space counts twice")
        << QStringLiteral("best  way") << QStringLiteral("Characters: 9") << QStringLiteral("Words: 3");
    // The ends are trimmed before counting: 12 characters are typed and 8 are counted.
    QTest::newRow("ends trimmed") << QStringLiteral("  best way  ") << QStringLiteral("Characters: 8")
                                  << QStringLiteral("Words: 2");
    // An empty title has to give 0 words, although counting spaces plus one would give 1.
    QTest::newRow("nothing") << QString() << QStringLiteral("Characters: 0") << QStringLiteral("Words: 0");
}

void TitleEditorTest::counts()
{
    QFETCH(QString, typed);
    QFETCH(QString, chars);
    QFETCH(QString, words);
    openEditor(QStringLiteral("Some title"));
    // The editor opens with a title and a closing space, which would otherwise be counted along
    // with the typed text.
    editor()->ClearTitleMIClick();
    QTest::keyClicks(rich(), typed);
    QCOMPARE(text("NumCharsLabel"), chars);
    QCOMPARE(text("NumWordsLabel"), words);
}

void TitleEditorTest::enterRecalculatesWithoutLineBreak()
{
    openEditor(QStringLiteral("Some title"));
    editor()->ClearTitleMIClick();
    QTest::keyClicks(rich(), QStringLiteral("Best  Free Deal"));
    QTest::keyClick(rich(), Qt::Key_Return);
    // Recalculation lower-cases the text, marks the stored words and adds the closing space, but
    // keeps the double space.
    QCOMPARE(shown(), QStringLiteral("[best]  [free] deal "));
    QCOMPARE(rich()->document()->blockCount(), 1);
    QCOMPARE(text("StatusLabel"), QString::fromUtf8(editormsg::DataCalculated));
    // Three words and the empty one inside the double space; the closing space is trimmed first
    // and adds none.
    QCOMPARE(text("NumWordsLabel"), QStringLiteral("Words: 4"));
    // In a Qt text editor Shift+Return normally inserts the line separator U+2028. That starts no
    // new block, so the block count alone would not show it and the text is searched for it.
    QTest::keyClick(rich(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(rich(), Qt::Key_Enter);
    QVERIFY(!rich()->plainText().contains(QChar(0x2028)));
    QCOMPARE(rich()->document()->blockCount(), 1);
    // The status timer clears the text after 4 seconds.
    auto *timer = editor()->findChild<QTimer *>(QStringLiteral("HintTimer"));
    QVERIFY(timer->isActive());
    // Checks the interval instead of waiting, which keeps the test short.
    QCOMPARE(timer->interval(), 4000);
}

void TitleEditorTest::noFormattingEnters()
{
    openEditor(QStringLiteral("Win now"));
    QCOMPARE(shown(), QStringLiteral("[win] now "));
    // Typing after a bold run, and the formatting keys, give plain text.
    QTextCursor cursor = rich()->textCursor();
    // Position 3 is right behind the bold "win", where typed text would normally take over the
    // format of the character before it.
    cursor.setPosition(3);
    rich()->setTextCursor(cursor);
    QTest::keyClicks(rich(), QStringLiteral("d"));
    for (const Qt::Key key : {Qt::Key_B, Qt::Key_I, Qt::Key_U})
        QTest::keyClick(rich(), key, Qt::ControlModifier);
    QTest::keyClicks(rich(), QStringLiteral("x"));
    // Both letters joined the word without becoming bold, so neither the neighbouring run nor the
    // three shortcuts had an effect.
    QCOMPARE(shown(), QStringLiteral("[win]dx now "));

    // Dropped rich text arrives as plain text on the one line.
    QMimeData rich_;
    // Offers HTML and plain text together, so the editor has a choice and must take the plain one.
    rich_.setHtml(QStringLiteral("<b>Big</b><br><i>deal</i>"));
    rich_.setText(QStringLiteral("Big\ndeal"));
    cursor.movePosition(QTextCursor::End);
    rich()->setTextCursor(cursor);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &rich_, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rich()->viewport(), &enter);
    // Dropped at the right end of the line, so the text lands behind the title, which the check
    // below relies on.
    QDropEvent drop(QPointF(rich()->viewport()->width() - 2, 5), Qt::CopyAction, &rich_, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(rich()->viewport(), &drop);
    // The line break between "Big" and "deal" has become one space.
    QVERIFY2(rich()->plainText().endsWith(QStringLiteral("Big deal")), qPrintable(rich()->plainText()));
    QVERIFY(!shown().contains(QStringLiteral("[Big")));
    QCOMPARE(rich()->document()->blockCount(), 1);

    // Ctrl+V appends the clipboard as plain text; Ctrl+C copies the whole title.
    seam->clipboard = QStringLiteral("one\r\ntwo");
    QTest::keyClick(rich(), Qt::Key_V, Qt::ControlModifier);
    // "\r\n" turns into a single space, and the pasted text follows "deal" directly, with no space
    // put between them.
    QVERIFY(rich()->plainText().endsWith(QStringLiteral("Big dealone two")));
    QTest::keyClick(rich(), Qt::Key_C, Qt::ControlModifier);
    // What is copied is the title without its outer spaces.
    QCOMPARE(seam->clipboard, TrimText(rich()->plainText()));
}

void TitleEditorTest::doneWritesTitleAndMarksRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectedTitle");
    // Pressing "Done" without an edit still writes the lower-cased title and clears the results of
    // the row.
    QTest::newRow("unchanged") << QString() << QStringLiteral("win a free holiday");
    // The typed space follows the closing space, hence two before "Today"; the end is trimmed.
    // Without a recalculation the capital stays.
    QTest::newRow("edited") << QStringLiteral(" Today ") << QStringLiteral("win a free holiday  Today");
}

void TitleEditorTest::doneWritesTitleAndMarksRow()
{
    QFETCH(QString, typed);
    QFETCH(QString, expectedTitle);
    openEditor(QStringLiteral("Win a free holiday"));
    // Model rows count from 0 without a heading, so this is the row the grid calls 1.
    const QString record = window->DataGrid()->titlesModel()->cell(0, 0);
    QTextCursor cursor = rich()->textCursor();
    cursor.movePosition(QTextCursor::End);
    rich()->setTextCursor(cursor);
    QTest::keyClicks(rich(), typed);
    QTest::mouseClick(editor()->findChild<QPushButton *>(QStringLiteral("DoneBtn")), Qt::LeftButton);
    QVERIFY(!editor()->isVisible());
    const TitlesModel *model = window->DataGrid()->titlesModel();
    QCOMPARE(model->cell(0, 1), expectedTitle);
    QCOMPARE(model->cell(0, 0), record);
    // Columns from 2 on hold results that belong to the old title, so they become "-" on gray
    // until the row is analysed again.
    for (int c = 2; c < TitleColumnCount; ++c) {
        QCOMPARE(model->cell(0, c), QStringLiteral("-"));
        QCOMPARE(model->row(0).fills[std::size_t(c)], myGray);
    }
    QVERIFY(seam->messages.isEmpty());
}

void TitleEditorTest::doneWithEmptyTitleWarns()
{
    openEditor(QStringLiteral("Win a free holiday"));
    // Taken as a copy; a reference would show the row's later state and the comparison would prove
    // nothing.
    const TitlesModelRow before = window->DataGrid()->titlesModel()->row(0);
    editor()->ClearTitleMIClick();
    // A title of spaces counts as empty, because it is trimmed before the check.
    QTest::keyClicks(rich(), QStringLiteral("   "));
    editor()->DoneBtnClick();
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList{QString::fromUtf8(editormsg::TitleCannotBeEmpty)});
    // The refusal leaves the editor open, so the title can still be corrected.
    QVERIFY(editor()->isVisible());
    QVERIFY(window->DataGrid()->titlesModel()->row(0).cells == before.cells);
}

void TitleEditorTest::closeWritesNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Close button") << false;
    QTest::newRow("close box") << true;
}

void TitleEditorTest::closeWritesNothing()
{
    QFETCH(bool, closeBox);
    openEditor(QStringLiteral("Win a free holiday"));
    const TitlesModelRow before = window->DataGrid()->titlesModel()->row(0);
    QTest::keyClicks(rich(), QStringLiteral("changed"));
    // Recalculating updates the editor's own bar and must not reach the table before "Done".
    QTest::keyClick(rich(), Qt::Key_Return);
    if (closeBox)
        editor()->close();
    else
        QTest::mouseClick(editor()->findChild<QPushButton *>(QStringLiteral("CancelBtn")), Qt::LeftButton);
    QVERIFY(!editor()->isVisible());
    const TitlesModelRow &after = window->DataGrid()->titlesModel()->row(0);
    // Cells and colours are compared separately, as marking a row changes both.
    QVERIFY(after.cells == before.cells);
    QVERIFY(after.fills == before.fills);
}

void TitleEditorTest::titleMenuCommands()
{
    openEditor(QStringLiteral("The best way"));
    QStringList texts;
    for (QAction *a : editor()->TitlePopup()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The whole menu is compared with "-" for a separator, so a moved, added or renamed entry
    // fails here.
    QCOMPARE(texts,
             (QStringList{"Check thesaurus", "Check power words", "-", "Copy", "Paste", "Select all", "-", "Clear"}));

    action("CheckThesMI")->trigger();
    action("CheckPowMI")->trigger();
    // Nothing is selected yet, so both commands give the same warning and search for nothing.
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList(2, QString::fromUtf8(editormsg::SelectWord)));

    // The selection takes in the space behind the word, which the lookup has to trim: "best "
    // becomes "best".
    select(4, 9); // "best "
    action("CheckPowMI")->trigger();
    QCOMPARE(edit("SearchPowerwordsEdit")->text(), QStringLiteral("best"));
    QCOMPARE(shownPowerWords(), QStringList{"best"});

    action("CopyTitletoClipMI")->trigger();
    QCOMPARE(seam->clipboard, QStringLiteral("the best way"));
    seam->clipboard = QStringLiteral("  forever ");
    action("PasteFromClipMI")->trigger();
    // The pasted text is trimmed and put behind the closing space, so exactly one space separates
    // it from "way".
    QCOMPARE(rich()->plainText(), QStringLiteral("the best way forever"));
    QCOMPARE(text("NumWordsLabel"), QStringLiteral("Words: 4"));
    action("SelectAllMI")->trigger();
    QCOMPARE(rich()->selectedText(), rich()->plainText());
    action("ClearTitleMI")->trigger();
    QCOMPARE(rich()->plainText(), QString());
    QCOMPARE(text("NumCharsLabel"), QStringLiteral("Characters: 0"));
}

void TitleEditorTest::clearButtonAsks()
{
    openEditor(QStringLiteral("The best way"));
    auto *clear = editor()->findChild<QPushButton *>(QStringLiteral("TitleEditorMemoClearBtn"));
    // The recorder hands out these answers in turn: the first click is declined, the second
    // accepted.
    seam->answers = {false, true};
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(rich()->plainText(), QStringLiteral("the best way "));
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(rich()->plainText(), QString());
    // Two questions, so the declined click had asked as well.
    QCOMPARE(seam->texts(MessageKind::Confirm), QStringList(2, QString::fromUtf8(editormsg::ClearTitle)));
}

void TitleEditorTest::hintPopups_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Calculate data") << QStringLiteral("BoldWordsBtn") << QString::fromUtf8(editormsg::CalculateHint)
                                    << QSize(250, 90);
    QTest::newRow("Search") << QStringLiteral("SearchSynBtn") << QString::fromUtf8(editormsg::SearchHint)
                            << QSize(250, 100);
}

void TitleEditorTest::hintPopups()
{
    QFETCH(QString, button);
    QFETCH(QString, hint);
    QFETCH(QSize, size);
    openEditor(QStringLiteral("The best way"));
    auto *target = editor()->findChild<QPushButton *>(button);
    // The events are sent straight to the button, so the test does not depend on where the real
    // mouse pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(target, &enter);
    THintPopup *popup = editor()->HintPopup();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->HintLabel()->text(), hint);
    // The two hints have popups of different height, so the size must be set for the button that
    // is entered.
    QCOMPARE(popup->size(), size);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(target, &leave);
    QVERIFY(!popup->isVisible());
}

// ---------------------------------------------------------------- word panels

void TitleEditorTest::powerWordFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("letters in any case") << QStringLiteral("FRE") << QStringList{"free", "freedom"};
    // "win", "top" and "city" have no "e"; the rest keep their stored order.
    QTest::newRow("inside words") << QStringLiteral("e") << QStringList{"free", "best", "freedom", "secret", "proven"};
    // "?" stands for exactly one character, and the pattern may match inside a word: "cit" in
    // "city". In "secret" the "c" is followed by "re", so it does not match.
    QTest::newRow("one-character wildcard") << QStringLiteral("c?t") << QStringList{"city"};
    // The filter is trimmed, so blanks act like an empty box and do not search for a space.
    QTest::newRow("blank shows all") << QStringLiteral("  ") << StoredPowerWords;
    QTest::newRow("no match") << QStringLiteral("zz") << QStringList{};
}

void TitleEditorTest::powerWordFilter()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    openEditor(QStringLiteral("The best way"));
    QCOMPARE(shownPowerWords(), StoredPowerWords);
    QTest::keyClicks(edit("SearchPowerwordsEdit"), typed);
    // No Enter is pressed: the filter follows each change of the box.
    QCOMPARE(shownPowerWords(), expected);
    edit("SearchPowerwordsEdit")->clear();
    QCOMPARE(shownPowerWords(), StoredPowerWords);
}

void TitleEditorTest::insertWord_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("status");
    const QString power = QString::fromUtf8(editormsg::PowerWordInserted);
    const QString synonym = QString::fromUtf8(editormsg::SynonymInserted);
    QTest::newRow("selected word replaced") << QStringLiteral("The best way") << 4 << 8 << QStringLiteral("power link")
                                            << QStringLiteral("the [top] way ") << power;
    // "way" also occurs inside "always", at index 2. The insertion must use the selection at 11 to
    // 14; searching for the selected text would change the wrong word.
    QTest::newRow("selection replaced where it is, not in an earlier word")
        << QStringLiteral("Always the way") << 11 << 14 << QStringLiteral("power menu")
        << QStringLiteral("always the [top] ") << power;
    // "the best way " is 13 characters long, so 13 is the caret behind the closing space. The word
    // is added there with a new closing space.
    QTest::newRow("nothing selected appends after the closing space")
        << QStringLiteral("The best way") << 13 << 13 << QStringLiteral("synonym link")
        << QStringLiteral("the [best] way [top] ") << synonym;
    // "(generic term)" is left out, and the remaining "city" is itself a stored word, hence the
    // bold.
    QTest::newRow("annotation cut from a synonym")
        << QStringLiteral("The big town") << 8 << 12 << QStringLiteral("synonym menu")
        << QStringLiteral("the big [city] ") << synonym;
}

void TitleEditorTest::insertWord()
{
    QFETCH(QString, title);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(QString, via);
    QFETCH(QString, expected);
    QFETCH(QString, status);
    openEditor(title);
    // Row 0 serves the link case and row 1, with its annotation, the menu case.
    setSynonyms({QStringLiteral("top"), QStringLiteral("city (generic term)")});
    select(selectionStart, selectionEnd);
    // With an empty filter the grid shows the words in stored order, so the index in the list is
    // the grid row.
    const int powerRow = int(StoredPowerWords.indexOf(QStringLiteral("top")));
    if (via == QLatin1String("power link")) {
        clickLink(editor()->PowGrid(), powerRow, QStringLiteral("insert"));
    } else if (via == QLatin1String("power menu")) {
        // A menu command works on the selected row, while a link works on the row it was clicked
        // in; that is why only the menu cases select first.
        editor()->PowGrid()->selectRow(powerRow);
        action("PowerWordsInsertTitleMI")->trigger();
    } else if (via == QLatin1String("synonym link")) {
        clickLink(editor()->SynGrid(), 0, QStringLiteral("insert"));
    } else {
        editor()->SynGrid()->selectRow(1);
        action("InsertSynWordIntoEditorMI")->trigger();
    }
    QCOMPARE(shown(), expected);
    QCOMPARE(text("StatusLabel"), status);
    // The count below the editor has to follow an insertion just as it follows typing.
    QCOMPARE(text("NumCharsLabel"), QStringLiteral("Characters: %1").arg(TrimText(rich()->plainText()).size()));
}

void TitleEditorTest::copyCutsAnnotation_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("status");
    // Link and menu copy the same word but report it with different status texts, so each way has
    // its own row.
    QTest::newRow("synonym link") << QStringLiteral("synonym link") << QStringLiteral("city")
                                  << QString::fromUtf8(editormsg::SynonymCopiedLink);
    QTest::newRow("synonym menu") << QStringLiteral("synonym menu") << QStringLiteral("city")
                                  << QString::fromUtf8(editormsg::SynonymCopiedMenu);
    QTest::newRow("power link") << QStringLiteral("power link") << QStringLiteral("freedom")
                                << QString::fromUtf8(editormsg::PowerWordCopiedLink);
    QTest::newRow("power menu") << QStringLiteral("power menu") << QStringLiteral("freedom")
                                << QString::fromUtf8(editormsg::PowerWordCopiedMenu);
}

void TitleEditorTest::copyCutsAnnotation()
{
    QFETCH(QString, via);
    QFETCH(QString, expected);
    QFETCH(QString, status);
    openEditor(QStringLiteral("The big town"));
    setSynonyms({QStringLiteral("town"), QStringLiteral("city (generic term)")});
    const int powerRow = int(StoredPowerWords.indexOf(QStringLiteral("freedom")));
    if (via == QLatin1String("synonym link")) {
        // Row 1 holds "city (generic term)", and the clipboard must receive "city" alone.
        clickLink(editor()->SynGrid(), 1, QStringLiteral("copy"));
    } else if (via == QLatin1String("synonym menu")) {
        editor()->SynGrid()->selectRow(1);
        action("CopySynWordMI")->trigger();
    } else if (via == QLatin1String("power link")) {
        clickLink(editor()->PowGrid(), powerRow, QStringLiteral("copy"));
    } else {
        editor()->PowGrid()->selectRow(powerRow);
        action("PowerWordsCopyMI")->trigger();
    }
    QCOMPARE(seam->clipboard, expected);
    QCOMPARE(text("StatusLabel"), status);
}

void TitleEditorTest::synonymSearch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("enterKey");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("status");
    // Each entry joins the first two cells of a row with a space and adds " green" if the row is
    // highlighted.
    const QStringList holiday{
        "noun vacation",           "noun leisure (generic term) green", "noun leisure time (generic term)",
        "noun day (generic term)", "verb spend (generic term)",         "verb pass (generic term)"};
    QTest::newRow("other case, padded, word met twice listed once")
        << QStringLiteral("  Holiday ") << false << holiday << QString();
    QTest::newRow("Enter in the search box") << QStringLiteral("holiday") << true << holiday << QString();
    // A failed search leaves one row with two empty cells, which the joining below turns into a
    // single space.
    QTest::newRow("not a headword") << QStringLiteral("holidayz") << false << QStringList{" "}
                                    << QString::fromUtf8(editormsg::NoSynonyms);
}

void TitleEditorTest::synonymSearch()
{
    QFETCH(QString, query);
    QFETCH(bool, enterKey);
    QFETCH(QStringList, rows);
    QFETCH(QString, status);
    // Stored with a capital and outer spaces to show that the match with the synonym ignores both,
    // and the annotation too. "leisure time" stays unmarked, so the whole word has to match.
    home->writePowerWords(StoredPowerWords + QStringList{QStringLiteral(" Leisure ")});
    openEditor(QStringLiteral("The big town"));
    QLineEdit *box = edit("SearchSynEdit");
    box->setText(query);
    if (enterKey)
        QTest::keyClick(box, Qt::Key_Return);
    else
        QTest::mouseClick(editor()->findChild<QPushButton *>(QStringLiteral("SearchSynBtn")), Qt::LeftButton);
    QStringList shownRows;
    const QAbstractItemModel *model = editor()->SynGrid()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QString row = model->index(r, 0).data().toString() + QLatin1Char(' ') + model->index(r, 1).data().toString();
        const QVariant background = model->index(r, 1).data(Qt::BackgroundRole);
        // Rows without a highlight return an invalid background, so its presence alone tells them
        // apart.
        if (background.isValid()) {
            QCOMPARE(background.value<QColor>(), Palette(myLightGreen));
            row += QStringLiteral(" green");
        }
        shownRows << row;
    }
    QCOMPARE(shownRows, rows);
    QCOMPARE(text("StatusLabel"), status);
    // The search has ended by the time the click returns, and its progress bar must be hidden
    // again.
    QVERIFY(!editor()->findChild<QWidget *>(QStringLiteral("ProgressBar"))->isVisible());
}

void TitleEditorTest::lookupsFillTheOtherPanel()
{
    openEditor(QStringLiteral("The big town"));
    QStringList powTexts;
    for (QAction *a : editor()->PowGridPopup()->actions())
        powTexts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(powTexts, (QStringList{"Copy", "Insert into title editor", "-", "Search synonyms thesaurus",
                                    "Search power words", "-", "Open power words database editor"}));
    QStringList synTexts;
    for (QAction *a : editor()->SynGridPopup()->actions())
        synTexts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(synTexts, (QStringList{"Copy", "Insert into title editor", "-", "Search power words",
                                    "Search synonyms thesaurus", "-", "Add to power words database", "-", "Clear"}));

    setSynonyms({QStringLiteral("metropolis"), QStringLiteral("city (generic term)")});
    // The link passes the word on without its annotation, or the power word filter would find
    // nothing.
    clickLink(editor()->SynGrid(), 1, QStringLiteral("pwrds"));
    QCOMPARE(edit("SearchPowerwordsEdit")->text(), QStringLiteral("city"));
    QCOMPARE(shownPowerWords(), QStringList{"city"});

    editor()->PowGrid()->selectRow(0);
    // Acts on the selected "city": the search box is filled and the search runs at once, replacing
    // the two rows set above.
    action("SearchSynsMI")->trigger();
    QCOMPARE(edit("SearchSynEdit")->text(), QStringLiteral("city"));
    QVERIFY(editor()->SynWords()->rows().size() > 5);
    // The filter still says "city". It must be cleared first, because an index in the stored list
    // is a grid row only while all words are shown.
    edit("SearchPowerwordsEdit")->clear();
    clickLink(editor()->PowGrid(), int(StoredPowerWords.indexOf(QStringLiteral("secret"))), QStringLiteral("syns"));
    QCOMPARE(edit("SearchSynEdit")->text(), QStringLiteral("secret"));
    QCOMPARE(editor()->SynWords()->word(0), QStringLiteral("concealed (similar term)"));

    // "Clear" resets the synonym grid to one empty row without links.
    setSynonyms({QStringLiteral("metropolis")});
    action("ClearSynGridMI")->trigger();
    // An emptied grid keeps one blank row, so code that reads row 0 still finds one.
    QCOMPARE(editor()->SynGrid()->model()->rowCount(), 1);
    QCOMPARE(editor()->SynWords()->word(0), QString());
    QCOMPARE(editor()->SynGrid()->model()->index(0, 2).data().toString(), QString());

    // A search with an empty box warns and leaves the grid.
    edit("SearchSynEdit")->setText(QStringLiteral("  "));
    QTest::mouseClick(editor()->findChild<QPushButton *>(QStringLiteral("SearchSynBtn")), Qt::LeftButton);
    // Blanks alone count as an empty box, and this is the only warning of the whole test.
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList{QString::fromUtf8(editormsg::EnterKeyword)});
}

void TitleEditorTest::addToDatabase_data()
{
    QTest::addColumn<QString>("synonym");
    QTest::addColumn<bool>("added");
    // The annotation is cut before the word is stored.
    QTest::newRow("new word appended last") << QStringLiteral("beach (generic term)") << true;
    // Here letter case is ignored, so "FREE" repeats "free". The add-words dialog differs: there
    // another letter case makes a new entry.
    QTest::newRow("stored in another case") << QStringLiteral("FREE") << false;
    // For this row the grid is left as it was when the editor opened, with no synonym set.
    QTest::newRow("empty row") << QString() << false;
}

void TitleEditorTest::addToDatabase()
{
    QFETCH(QString, synonym);
    QFETCH(bool, added);
    openEditor(QStringLiteral("A day at the beach"));
    const QString powerWordsBefore = text("BarPWordsLabel");
    if (!synonym.isEmpty())
        setSynonyms({synonym});
    // A filter is set on purpose, to show that adding a word clears it and brings back the full
    // list.
    edit("SearchPowerwordsEdit")->setText(QStringLiteral("e"));
    const QByteArray before = powerWordBytes();
    editor()->SynGrid()->selectRow(0);
    action("AddtoPowerWordsMI")->trigger();
    QVERIFY(seam->messages.isEmpty());
    // A refused word is silent: the file stays byte for byte the same and no status text appears.
    if (!added) {
        QCOMPARE(powerWordBytes(), before);
        QCOMPARE(text("StatusLabel"), QString());
        return;
    }
    // The old content is unchanged and the new word follows as its own line with a Windows line
    // end.
    QCOMPARE(powerWordBytes(), before + "beach\r\n");
    QCOMPARE(text("StatusLabel"), QString::fromUtf8(editormsg::WordAdded));
    QCOMPARE(edit("SearchPowerwordsEdit")->text(), QString());
    QCOMPARE(shownPowerWords().last(), QStringLiteral("beach"));
    // The scorer counts the new word at the next recalculation.
    QTest::keyClick(rich(), Qt::Key_Return);
    // The earlier count plus one: "beach" stands once in the title and is now a stored word.
    QCOMPARE(text("BarPWordsLabel"), QString::number(powerWordsBefore.toInt() + 1));
    QVERIFY(shown().contains(QStringLiteral("[beach]")));
}

void TitleEditorTest::controlsColumnRefusesSelection()
{
    openEditor(QStringLiteral("The big town"));
    WordGrid *grid = editor()->PowGrid();
    grid->selectRow(0);
    // Column 1 holds the links. The click goes two pixels from its right edge, beside the links,
    // so that it tests the cell and not a link.
    const QRect controls = grid->visualRect(grid->model()->index(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(controls.right() - 2, controls.center().y()));
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, 0));
    // The complete selection is compared, so a controls cell added to it would be noticed as well.
    QCOMPARE(grid->selectionModel()->selectedIndexes(), QModelIndexList{grid->model()->index(0, 0)});
    clickLink(grid, 2, QStringLiteral("copy"));
    // The link acts on its own row 2, "best", although row 0 stays selected.
    QCOMPARE(seam->clipboard, StoredPowerWords[2]);
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, 0));
    grid->setFocus();
    // The keyboard is a second way into the column and has to be refused as well.
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex().column(), 0);
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsSelectable));
}

void TitleEditorTest::missingPowerWordFileKeepsRows()
{
    openEditor(QStringLiteral("The big town"));
    home->removeFile(QStringLiteral("PowerWordsData.txt"));
    editor()->LoadPowerWordsFile();
    // With the file gone the word list is emptied, but the grid goes on showing the rows it had.
    QVERIFY(editor()->PowerWords.empty());
    QCOMPARE(shownPowerWords(), StoredPowerWords);

    // Blank lines stay in the list but not in the grid.
    home->writePowerWords({QStringLiteral("  gold  "), QString(), QStringLiteral("gold")});
    editor()->LoadPowerWordsFile();
    // The list counts the blank line, so its indices can differ from the grid's rows.
    QCOMPARE(editor()->PowerWords.size(), std::size_t(3));
    // The grid trims each word and skips blanks but keeps repeats: "  gold  " and "gold" give two
    // equal rows.
    QCOMPARE(shownPowerWords(), (QStringList{"gold", "gold"}));
}

void TitleEditorTest::largePowerWordListTimings()
{
    QStringList many;
    many.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        many << QStringLiteral("power word %1").arg(i);
    home->writePowerWords(many);
    openEditor(QStringLiteral("The big town"));
    QElapsedTimer clock;
    clock.start();
    // The editor has already loaded the list once while opening; this second load is timed alone,
    // without the title analysis.
    editor()->LoadPowerWordsFile();
    // Runs the pending events inside the timed span, so that updates left for the event loop are
    // counted too.
    QCoreApplication::processEvents();
    const qint64 fillMs = clock.elapsed();
    QCOMPARE(editor()->PowGrid()->model()->rowCount(), 100000);
    QLineEdit *box = edit("SearchPowerwordsEdit");
    qint64 worstKeyMs = 0;
    for (const char c : QByteArray("word 9999")) {
        if (c == 0)
            break;
        // Restarted for each character, because the limit applies to a single keystroke and not to
        // the whole word.
        clock.restart();
        QTest::keyClick(box, c);
        QCoreApplication::processEvents();
        worstKeyMs = std::max(worstKeyMs, clock.elapsed());
    }
    // "word 9999" matches number 9999 and the ten from 99990 to 99999, which makes 11.
    QCOMPARE(editor()->PowGrid()->model()->rowCount(), 11);
    qInfo("100,000 power words: grid filled in %lld ms, slowest filter keystroke %lld ms", fillMs, worstKeyMs);
    // Generous limits: the targets are 500 ms and 100 ms on an idle machine.
    QVERIFY(fillMs < 5000);
    QVERIFY(worstKeyMs < 1000);
}

// ---------------------------------------------------------------- suggestions

void TitleEditorTest::suggestionsScoreAsTheBarShows()
{
    // None of these words stands in the title, which leaves them free to be suggested.
    home->writePowerWords({QStringLiteral("amazing"), QStringLiteral("proven"), QStringLiteral("secret")});
    openEditor(QStringLiteral("buy a phone today"));
    QTreeWidget *list = editor()->SuggestionsList();
    // If the list is empty, the failure message quotes the note shown beside it.
    QVERIFY2(list->topLevelItemCount() > 0, qPrintable(editor()->findChild<QLabel *>("SuggestionsNote")->text()));
    QVERIFY(list->topLevelItemCount() <= 10);
    const QString before = text("BarScoreLabel");
    QTreeWidgetItem *first = list->topLevelItem(0);
    // Column 0 is the score the title would get, column 1 the gain over the present score and
    // column 2 the suggested title.
    const QString stated = first->text(0);
    const QString title = first->text(2);
    QVERIFY(stated.toDouble() > before.toDouble());
    // The difference of two doubles can carry a tiny remainder, so it is rounded to the two
    // decimals shown before the comparison.
    QCOMPARE(first->text(1).toDouble(), QString::number(stated.toDouble() - before.toDouble(), 'f', 2).toDouble());

    // Enter on a suggestion puts it into the editor and recalculates: the bar shows the stated score.
    list->setCurrentItem(first);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    // Recalculation adds the closing space, which the suggestion itself does not have.
    QCOMPARE(rich()->plainText().trimmed(), title);
    // The scores are compared as text, so the suggestion must use the same calculation and the
    // same rounding as the bar.
    QCOMPARE(text("BarScoreLabel"), stated);
}

void TitleEditorTest::suggestionsFollowTheEditedList()
{
    openEditor(QStringLiteral("buy a phone today"));
    // Reads the list anew on each call, so the same lambda serves before and after the change.
    const auto titles = [this] {
        QStringList shown;
        for (int i = 0; i < editor()->SuggestionsList()->topLevelItemCount(); ++i)
            shown << editor()->SuggestionsList()->topLevelItem(i)->text(2);
        return shown;
    };
    // "amazing" is not in the stored list yet, so a later match can only come from the file
    // written below.
    QVERIFY(!titles().contains(QStringLiteral("buy an amazing phone today")));
    home->writePowerWords({QStringLiteral("amazing")});
    // The recalculation alone must pick up the changed file; the test does not call
    // LoadPowerWordsFile().
    editor()->RichEditorEnter();
    // The article changes with the inserted word: "a phone" becomes "an amazing phone".
    QVERIFY2(titles().contains(QStringLiteral("buy an amazing phone today")), qPrintable(titles().join('|')));
}

QTEST_MAIN(TitleEditorTest)
#include "TitleEditorTest.moc"
