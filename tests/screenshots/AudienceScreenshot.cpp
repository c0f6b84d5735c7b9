// Writes a picture of the audience window fitted to the sample newsletter history to
// $QUILLORA_SCREENSHOT_DIR/audience-window.png, and of the titles table with the profile's
// "Predicted" column to predicted-column.png; under a dark palette to audience-window-dark.png and
// predicted-column-dark.png. Skipped when the variable is not set.

#include "app/ui/MainFrm.h"
#include "support/ColourSchemes.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/AudienceFrm.h"
#include "titles/ui/TitlesGrid.h"
#include "titles/ui/TitlesModel.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace quillora;

// The test table has a QPalette column, and addColumn and QFETCH work through Qt's meta-type
// system.
Q_DECLARE_METATYPE(QPalette)

class AudienceScreenshot : public QObject {
    Q_OBJECT

private slots:
    void writeScreenshot_data();
    void writeScreenshot();
};

// QTest calls this before writeScreenshot and then runs that once per row. The light row's palette
// is therefore read before a run puts its own palette in place.
void AudienceScreenshot::writeScreenshot_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tableName");
    QTest::newRow("light") << QApplication::palette() << QStringLiteral("audience-window.png")
                           << QStringLiteral("predicted-column.png");
    QTest::newRow("dark") << test::DarkPalette() << QStringLiteral("audience-window-dark.png")
                          << QStringLiteral("predicted-column-dark.png");
}

// One run makes two pictures that depend on each other: the history is fitted in the audience
// window, the fit is saved as a profile, and the titles table then predicts with it.
void AudienceScreenshot::writeScreenshot()
{
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("QUILLORA_SCREENSHOT_DIR is not set");
    QFETCH(QPalette, palette);
    QFETCH(QString, name);
    QFETCH(QString, tableName);
    // Declared before the window, so the window is built under this palette and destroyed before
    // the palette object is.
    test::ScopedPalette scheme(palette);
    test::WindowTestHome home;
    test::RecordingUserInteraction seam;
    TMainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *form = window.findChild<TAudienceForm *>(QStringLiteral("AudienceForm"));
    QVERIFY(form);
    // The signal is emitted directly in place of a user action; the wait below confirms that the
    // window came up.
    emit window.audienceRequested();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QSignalSpy fitted(form, &TAudienceForm::fitted);
    form->FitHistory(QStringLiteral(QUILLORA_SOURCE_DIR "/samples/newsletter-history.csv"));
    // QSignalSpy::wait runs the event loop and counts signals arriving from then on, so this
    // relies on the fit reporting back after FitHistory has returned. The limit is 60 seconds.
    QVERIFY(fitted.wait(60000));
    QTest::qWait(50);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name);
    QVERIFY(form->grab().save(path));
    qInfo("Wrote %s", qPrintable(path));

    // The profile saved from the fit gives the titles table its "Predicted" column.
    seam.saveAnswers << home.file(QStringLiteral("newsletter.json"));
    // The answer queued just above must be in place before this click, which asks where to save.
    form->SaveProfileClick();
    form->hide();
    window.resize(1120, 420);
    window.AnalyzeDialogTitles({
        QStringLiteral("Day city best ways week car?"),
        QStringLiteral("Money guide food car city city car people love best money"),
        QStringLiteral("Simple garden secret for a proven health day?"),
        QStringLiteral("Travel recipe week"),
        QStringLiteral("10 new phone tips people love"),
        QStringLiteral("Why your best work happens at home?"),
    });
    TitlesModel *titles = window.DataGrid()->titlesModel();
    // Predictions may arrive after the titles do, so the condition is polled with events running,
    // for up to 30 seconds; a picture taken earlier could show the column unfinished.
    QTRY_VERIFY_WITH_TIMEOUT(titles->hasProfile() && titles->predictionsComplete(), 30000);
    window.DataGrid()->setColumnWidth(TitleColumn, 330);
    window.DataGrid()->SelectRows(2, 2);
    // Gives the event loop 50 ms to carry out the pending layout and painting before the grab.
    QTest::qWait(50);
    const QString tablePath = QDir(folder).filePath(tableName);
    QVERIFY(window.grab().save(tablePath));
    qInfo("Wrote %s", qPrintable(tablePath));
}

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(AudienceScreenshot)
#include "AudienceScreenshot.moc"
