// Writes pictures of the power words window (searching "win", a copy notice shown) and of its
// add-words dialog to $QUILLORA_SCREENSHOT_DIR; skipped when the variable is not set.

#include "app/ui/MainFrm.h"
#include "powerwords/ui/PowerWordsFrm.h"
#include "powerwords/ui/PowerWordsGrid.h"
#include "powerwords/ui/PowerWordsInsertFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace quillora;

// Declared with Q_OBJECT because QTest finds test functions through the private slots of the
// meta-object.
class PowerWordsScreenshot : public QObject {
    Q_OBJECT

private slots:
    void writeScreenshots();
};

// Takes two pictures in one test: first the word list window, then the dialog for adding words. A
// failed check in the first part ends the test before the second.
void PowerWordsScreenshot::writeScreenshots()
{
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("QUILLORA_SCREENSHOT_DIR is not set");
    test::WindowTestHome home; // the first start writes the built-in power-word list
    test::RecordingUserInteraction seam;
    // Not shown itself, but built first because the two windows below are reached through global
    // pointers.
    TMainForm window;
    TPowerWordsForm &form = *PowerWordsForm;
    // Called by hand ahead of show(), so the form's own preparation has run before it appears.
    form.FormShow();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The search comes first, so the selection and the copy click on row 3 apply to the grid as
    // searched.
    form.SearchPowerwordsEdit()->setText(QStringLiteral("win"));
    form.PowGrid()->SelectRows(3, 3);
    form.PowGridCellAnchorClick(3, QStringLiteral("copy"));
    QTest::qWait(50);
    // Creating the folder once serves both pictures.
    QVERIFY(QDir().mkpath(folder));
    const QString windowPath = QDir(folder).filePath(QStringLiteral("power-words.png"));
    QVERIFY(form.grab().save(windowPath));
    qInfo("Wrote %s", qPrintable(windowPath));

    TPowerWordsInsertForm &dialog = *PowerWordsInsertForm;
    dialog.WordsMemo()->setPlainText(QStringLiteral("limited offer\nact now\nsecret formula\n"));
    // show() returns at once, where a modal exec() would block the test before the grab.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(50);
    const QString dialogPath = QDir(folder).filePath(QStringLiteral("insert-power-words.png"));
    QVERIFY(dialog.grab().save(dialogPath));
    qInfo("Wrote %s", qPrintable(dialogPath));
}

QTEST_MAIN(PowerWordsScreenshot)
#include "PowerWordsScreenshot.moc"
