// Writes a picture of the main window with a few analysed titles to
// $QUILLORA_SCREENSHOT_DIR/main-window.png, and under a dark palette to main-window-dark.png; skipped when the variable
// is not set.

#include "app/ui/MainFrm.h"
#include "support/ColourSchemes.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/TitlesGrid.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace quillora;

// Lets the palette travel through the QTest data table as a typed column.
Q_DECLARE_METATYPE(QPalette)

class MainWindowScreenshot : public QObject {
    Q_OBJECT

private slots:
    void writeScreenshot_data();
    void writeScreenshot();
};

// Each row pairs a palette with its own file name, so the dark run does not overwrite the light
// picture. The light palette is taken while the table is built, before a run switches colours.
void MainWindowScreenshot::writeScreenshot_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("name");
    QTest::newRow("light") << QApplication::palette() << QStringLiteral("main-window.png");
    QTest::newRow("dark") << test::DarkPalette() << QStringLiteral("main-window-dark.png");
}

// Runs once per data row with a fresh home and a fresh window, so nothing shown in the light
// picture carries over into the dark one.
void MainWindowScreenshot::writeScreenshot()
{
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("QUILLORA_SCREENSHOT_DIR is not set");
    QFETCH(QPalette, palette);
    QFETCH(QString, name);
    // Put in place before the window exists, so that its widgets are created under the wanted
    // colours, and kept until after the window is destroyed.
    test::ScopedPalette scheme(palette);
    test::WindowTestHome home; // the first start writes the built-in power-word list
    test::RecordingUserInteraction seam;
    TMainForm window;
    // A fixed size before showing keeps pictures from different runs comparable.
    window.resize(1040, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.AnalyzeDialogTitles({
        QStringLiteral("10 Secret Tips To Double Your Traffic Overnight"),
        QStringLiteral("How I Finally Beat Procrastination"),
        QStringLiteral("The Ultimate Guide to Free Travel Hacks"),
        QStringLiteral("Why Most Diets Fail"),
        QStringLiteral("Win a free holiday today"),
        QStringLiteral("Quarterly report"),
        QStringLiteral("Proven ways to write headlines readers love"),
    });
    // Widths, selection, edit text and status message are set after the titles are in, so they
    // apply to the filled table.
    window.DataGrid()->setColumnWidth(1, 340);
    window.DataGrid()->setColumnWidth(2, 120);
    window.DataGrid()->SelectRows(3, 3);
    window.findChild<QLineEdit *>(QStringLiteral("TitleEdit"))->setText(QStringLiteral("Win a free holiday today"));
    window.ShowStatusMessage(QStringLiteral("Selected titles copied to the clipboard"));
    // Runs the event loop briefly so that the changes above are painted before the grab.
    QTest::qWait(50);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name);
    QVERIFY(window.grab().save(path));
    qInfo("Wrote %s", qPrintable(path));
}

QTEST_MAIN(MainWindowScreenshot)
#include "MainWindowScreenshot.moc"
