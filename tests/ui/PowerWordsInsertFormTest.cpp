// The add-words dialog: the insertion rule over the power words window's working copy, the empty
// warning, the search cleared first, the text kept until an insertion empties it.

#include "app/ui/MainFrm.h"
#include "powerwords/ui/PowerWordsFrm.h"
#include "powerwords/ui/PowerWordsGrid.h"
#include "powerwords/ui/PowerWordsInsertFrm.h"
#include "powerwords/ui/PowerWordsModel.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "ui/TextConvert.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::WindowTestHome;

// Drives the add-words dialog through the power words window that owns it and checks what reaches
// that window's list. The dialog runs its own event loop, so a test queues its typing and button
// press on a zero timer first and then presses "Insert", which returns after the dialog has
// closed. The results are read from the window's model, the dialog's text box and the recorder
// that takes the messages. init() builds a new folder, recorder and main form for a test, and
// cleanup() drops them in reverse.
class PowerWordsInsertFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void insertionRule_data();
    void insertionRule();
    void emptyBoxWarnsAndKeepsTheDialogOpen_data();
    void emptyBoxWarnsAndKeepsTheDialogOpen();
    void openedFromTheWindowClearsItsSearch();
    void closeKeepsTheText();

private:
    QStringList entries() const;
    // Opens the dialog from the power words window's "Insert" button, types text and presses
    // the button named button.
    void runDialog(const QString &text, const char *button);

    // Declared first and so destroyed last, which keeps the data folder in place while the form
    // goes.
    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> main;
};

void PowerWordsInsertFormTest::init()
{
    home = std::make_unique<WindowTestHome>();
    seam = std::make_unique<RecordingUserInteraction>();
    // The file is written before the form exists. Its order matters, because the tests compare the
    // list word by word.
    home->writePowerWords({QStringLiteral("amazing"), QStringLiteral("free"), QStringLiteral("win")});
    main = std::make_unique<TMainForm>();
    PowerWordsForm->FormShow();
    PowerWordsForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(PowerWordsForm));
}

void PowerWordsInsertFormTest::cleanup()
{
    // The form goes before the recorder and the folder, the reverse of init().
    main.reset();
    seam.reset();
    home.reset();
}

QStringList PowerWordsInsertFormTest::entries() const
{
    QStringList out;
    // Reads the model's list and not the grid's cells, so the heading row does not appear in the
    // result.
    for (const Text &e : PowerWordsForm->PowGrid()->wordsModel()->list().entries())
        out << ToQString(e);
    return out;
}

void PowerWordsInsertFormTest::runDialog(const QString &text, const char *button)
{
    bool ran = false;
    // Queued before the click below, which blocks until the dialog closes; the lambda runs inside
    // that wait. If it never ran, ran would stay false.
    QTimer::singleShot(0, this, [&] {
        ran = PowerWordsInsertForm->isVisible();
        // A null text leaves the box as it is, while an empty one would replace its content.
        // closeKeepsTheText() depends on the difference.
        if (!text.isNull())
            PowerWordsInsertForm->WordsMemo()->setPlainText(text);
        PowerWordsInsertForm->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        // A refused insertion leaves the dialog open: close it so the test goes on.
        if (PowerWordsInsertForm->isVisible())
            PowerWordsInsertForm->reject();
    });
    PowerWordsForm->findChild<QPushButton *>(QStringLiteral("InsertBtn"))->click();
    // A failure here returns from this helper only; the calling test carries on.
    QVERIFY(ran);
}

void PowerWordsInsertFormTest::insertionRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("added");
    // Three lines: the blank one is skipped and the second "gift" repeats the first, so one word
    // is added.
    QTest::newRow("blank line and a repeat") << "gift\n\ngift" << QStringList{"gift"};
    QTest::newRow("other letter case is a new entry") << "AMAZING" << QStringList{"AMAZING"};
    // The first line loses its outer blanks and keeps the three inner spaces; the second trims to
    // "free", which is already stored.
    QTest::newRow("trimmed, inner spaces kept") << "  big   gift \t\n free " << QStringList{"big   gift"};
    QTest::newRow("nothing new") << "free\nwin" << QStringList{};
    // Both "\r\n" and a lone "\r" end a word, and no "\r" stays inside one.
    QTest::newRow("Windows line breaks") << "one\r\ntwo\rthree" << QStringList{"one", "two", "three"};
}

void PowerWordsInsertFormTest::insertionRule()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, added);
    runDialog(typed, "DoneBtn");
    // New words follow the stored ones in the order typed.
    QCOMPARE(entries(), QStringList({"amazing", "free", "win"}) + added);
    QVERIFY(!PowerWordsInsertForm->isVisible());
    QCOMPARE(PowerWordsInsertForm->WordsMemo()->toPlainText(), QString());
    // The notice comes whether or not a word was added.
    QCOMPARE(PowerWordsForm->StatusLabel()->text(), QStringLiteral("Words successfully added"));
    QVERIFY(PowerWordsForm->HintTimer()->isActive());
    QVERIFY(seam->messages.isEmpty());
}

void PowerWordsInsertFormTest::emptyBoxWarnsAndKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces and line breaks") << "  \n\t\n ";
}

void PowerWordsInsertFormTest::emptyBoxWarnsAndKeepsTheDialogOpen()
{
    QFETCH(QString, typed);
    bool stillOpen = false;
    // The handlers must run inside the dialog's loop, and the cancel at the end is what lets
    // InsertBtnClick() return.
    QTimer::singleShot(0, this, [&] {
        PowerWordsInsertForm->WordsMemo()->setPlainText(typed);
        PowerWordsInsertForm->DoneBtnClick();
        // Sampled between the refusal and the cancel, since the dialog is hidden afterwards in
        // either case.
        stillOpen = PowerWordsInsertForm->isVisible();
        PowerWordsInsertForm->CancelBtnClick();
    });
    PowerWordsForm->InsertBtnClick();
    QVERIFY(stillOpen);
    QCOMPARE(seam->texts(MessageKind::Warning), QStringList{"Enter one power word per line"});
    // The text outlives both the refused insertion and the cancel.
    QCOMPARE(PowerWordsInsertForm->WordsMemo()->toPlainText(), typed);
    QCOMPARE(entries(), (QStringList{"amazing", "free", "win"}));
    QCOMPARE(PowerWordsForm->StatusLabel()->text(), QString());
}

void PowerWordsInsertFormTest::openedFromTheWindowClearsItsSearch()
{
    PowerWordsForm->SearchPowerwordsEdit()->setText(QStringLiteral("win"));
    // The heading row plus "win".
    QCOMPARE(PowerWordsForm->PowGrid()->RowCount(), 2);
    runDialog(QStringLiteral("zest\nwinner"), "DoneBtn");
    QCOMPARE(PowerWordsForm->SearchPowerwordsEdit()->text(), QString());
    // Heading, three stored words and two new ones. With "win" still in the search box, "zest"
    // would be filtered out.
    QCOMPARE(PowerWordsForm->PowGrid()->RowCount(), 6);
    // Column first, then row; row 0 is the heading, so row 5 is the fifth word.
    QCOMPARE(PowerWordsForm->PowGrid()->Cells(0, 5), QStringLiteral("winner"));
    QCOMPARE(PowerWordsForm->TotalLabel()->text(), QStringLiteral("Total: 5"));
    QCOMPARE(PowerWordsInsertForm->windowTitle(), QStringLiteral("Insert Power Words"));
    QCOMPARE(PowerWordsInsertForm->minimumSize(), QSize(350, 500));
    QCOMPARE(PowerWordsInsertForm->findChild<QLabel *>(QStringLiteral("EnterLabel"))->text(),
             QStringLiteral("Enter one power word per line:"));
    // Centred over the power words window.
    const QRect owner = PowerWordsForm->geometry();
    // Half sizes are integer divisions taken one by one, so the sum must keep this form to match
    // for odd sizes.
    QCOMPARE(PowerWordsInsertForm->pos(),
             QPoint(owner.left() + owner.width() / 2 - PowerWordsInsertForm->width() / 2,
                    owner.top() + owner.height() / 2 - PowerWordsInsertForm->height() / 2));
}

void PowerWordsInsertFormTest::closeKeepsTheText()
{
    runDialog(QStringLiteral("gift\nbonus"), "CancelBtn");
    QCOMPARE(entries(), (QStringList{"amazing", "free", "win"}));
    // Shown again, the box still holds the text; "Insert" then adds it.
    runDialog(QString(), "DoneBtn");
    QCOMPARE(entries(), (QStringList{"amazing", "free", "win", "gift", "bonus"}));
}

QTEST_MAIN(PowerWordsInsertFormTest)
#include "PowerWordsInsertFormTest.moc"
