// Writes a picture of the title insights window for an analysed title to
// $QUILLORA_SCREENSHOT_DIR/title-insights.png; skipped when the variable is not set.

#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/TitleInsightsFrm.h"
#include "titles/ui/TitlesGrid.h"

#include <QDir>
#include <QTest>

using namespace quillora;

class TitleInsightsScreenshot : public QObject {
    Q_OBJECT

private slots:
    void writeScreenshot();
};

void TitleInsightsScreenshot::writeScreenshot()
{
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("QUILLORA_SCREENSHOT_DIR is not set");
    test::WindowTestHome home; // the first start writes the built-in power-word list
    test::RecordingUserInteraction seam;
    TMainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.AnalyzeDialogTitles(
        {QStringLiteral("10 Secret Tips To Double Your Website Traffic Overnight With Free Tools Anyone Can Use")});
    window.DataGrid()->SelectRows(1, 1);
    window.ViewInsightsMIClick();
    QVERIFY(QTest::qWaitForWindowExposed(TitleInsightsForm));
    QTest::qWait(50);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("title-insights.png"));
    QVERIFY(TitleInsightsForm->grab().save(path));
    qInfo("Wrote %s", qPrintable(path));
}

QTEST_MAIN(TitleInsightsScreenshot)
#include "TitleInsightsScreenshot.moc"
