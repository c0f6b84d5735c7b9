// Writes a picture of the title statistics window for an analysed title to
// $QUILLORA_SCREENSHOT_DIR/title-statistics.png, and under a dark palette to title-statistics-dark.png; skipped when
// the variable is not set.

#include "app/ui/MainFrm.h"
#include "support/ColourSchemes.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/TitleStatsFrm.h"
#include "titles/ui/TitlesGrid.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace quillora;

Q_DECLARE_METATYPE(QPalette)

class TitleStatsScreenshot : public QObject {
    Q_OBJECT

private slots:
    void writeScreenshot_data();
    void writeScreenshot();
};

void TitleStatsScreenshot::writeScreenshot_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("name");
    QTest::newRow("light") << QApplication::palette() << QStringLiteral("title-statistics.png");
    QTest::newRow("dark") << test::DarkPalette() << QStringLiteral("title-statistics-dark.png");
}

void TitleStatsScreenshot::writeScreenshot()
{
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("QUILLORA_SCREENSHOT_DIR is not set");
    QFETCH(QPalette, palette);
    QFETCH(QString, name);
    test::ScopedPalette scheme(palette);
    test::WindowTestHome home; // the first start writes the built-in power-word list
    test::RecordingUserInteraction seam;
    TMainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.AnalyzeDialogTitles({QStringLiteral("Proven ways to write headlines readers love")});
    window.DataGrid()->SelectRows(1, 1);
    window.ViewStatsMIClick();
    QVERIFY(QTest::qWaitForWindowExposed(TitleStatsForm));
    QTest::qWait(50);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name);
    QVERIFY(TitleStatsForm->grab().save(path));
    qInfo("Wrote %s", qPrintable(path));
}

QTEST_MAIN(TitleStatsScreenshot)
#include "TitleStatsScreenshot.moc"
