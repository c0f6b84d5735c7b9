// Writes a picture of the audience window fitted to the sample newsletter history to
// $QUILLORA_SCREENSHOT_DIR/audience-window.png, and under a dark palette to audience-window-dark.png;
// skipped when the variable is not set.

#include "app/ui/MainFrm.h"
#include "support/ColourSchemes.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/AudienceFrm.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace quillora;

Q_DECLARE_METATYPE(QPalette)

class AudienceScreenshot : public QObject {
    Q_OBJECT

private slots:
    void writeScreenshot_data();
    void writeScreenshot();
};

void AudienceScreenshot::writeScreenshot_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("name");
    QTest::newRow("light") << QApplication::palette() << QStringLiteral("audience-window.png");
    QTest::newRow("dark") << test::DarkPalette() << QStringLiteral("audience-window-dark.png");
}

void AudienceScreenshot::writeScreenshot()
{
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("QUILLORA_SCREENSHOT_DIR is not set");
    QFETCH(QPalette, palette);
    QFETCH(QString, name);
    test::ScopedPalette scheme(palette);
    test::WindowTestHome home;
    test::RecordingUserInteraction seam;
    TMainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *form = window.findChild<TAudienceForm *>(QStringLiteral("AudienceForm"));
    QVERIFY(form);
    emit window.audienceRequested();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QSignalSpy fitted(form, &TAudienceForm::fitted);
    form->FitHistory(QStringLiteral(QUILLORA_SOURCE_DIR "/samples/newsletter-history.csv"));
    QVERIFY(fitted.wait(60000));
    QTest::qWait(50);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name);
    QVERIFY(form->grab().save(path));
    qInfo("Wrote %s", qPrintable(path));
}

QTEST_MAIN(AudienceScreenshot)
#include "AudienceScreenshot.moc"
