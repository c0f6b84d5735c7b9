// Writes a picture of the multiple-input dialog holding a few titles to
// $QUILLORA_SCREENSHOT_DIR/insert-titles.png; skipped when the variable is not set.

#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/InsertTitlesFrm.h"

#include <QDir>
#include <QTest>

using namespace quillora;

class InsertTitlesScreenshot : public QObject {
    Q_OBJECT

private slots:
    void writeScreenshot();
};

// Fills the dialog through its paste entry point and saves what it then shows. Without the folder
// variable the test is skipped before a window is made.
void InsertTitlesScreenshot::writeScreenshot()
{
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("QUILLORA_SCREENSHOT_DIR is not set");
    // The home comes before the main window and so outlives it, as locals are destroyed in reverse
    // order.
    test::WindowTestHome home;
    test::RecordingUserInteraction seam;
    TMainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Six titles with one blank line after the third, and no line break at the end. The dialog is
    // reached through a global pointer, used after the main window has been built.
    InsertTitlesForm->PasteText(QStringLiteral("10 Secret Tips To Double Your Traffic Overnight\n"
                                               "How I Finally Beat Procrastination\n"
                                               "The Ultimate Guide to Free Travel Hacks\n\n"
                                               "Why Most Diets Fail\n"
                                               "Win a free holiday today\n"
                                               "Proven ways to write headlines readers love"));
    InsertTitlesForm->show(); // shown without its modal loop, so the picture can be taken
    QVERIFY(QTest::qWaitForWindowExposed(InsertTitlesForm));
    QTest::qWait(50);
    // mkpath also succeeds when the folder already exists, so repeated runs simply write the
    // picture again.
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("insert-titles.png"));
    // grab() renders the widget itself, so windows lying over it do not show in the picture.
    QVERIFY(InsertTitlesForm->grab().save(path));
    qInfo("Wrote %s", qPrintable(path));
}

QTEST_MAIN(InsertTitlesScreenshot)
#include "InsertTitlesScreenshot.moc"
