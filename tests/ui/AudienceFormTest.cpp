// The audience window as a user drives it: a history opened through the file dialog is fitted
// while the window stays usable, the report and charts show, the profile saves; a bad history
// is named and changes nothing.

#include "analysis/AudienceProfile.h"
#include "app/ui/MainFrm.h"
#include "common/FileIO.h"
#include "support/OpensHistory.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "titles/ui/AudienceCharts.h"
#include "titles/ui/AudienceFrm.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quillora;

using quillora::test::OpensHistory;

// Runs each test against a fresh main window, whose audience form is found by object name and
// driven through the menu action, its buttons and its public calls. Answers to file dialogs are
// queued on the seam before the click that asks for them, and the messages shown are read back
// from it afterwards. A fit ends later than the call that starts it, so the tests wait on the
// fitted signal or on isFitting before they look at results.
class AudienceFormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        home = std::make_unique<test::WindowTestHome>();
        seam = std::make_unique<test::RecordingUserInteraction>();
        // The home and the recorder come first, so the window is already built with both in place.
        window = std::make_unique<TMainForm>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        form = window->findChild<TAudienceForm *>(QStringLiteral("AudienceForm"));
        QVERIFY(form);
    }
    void cleanup()
    {
        // Undoes init in reverse, so the window goes while the home and recorder still exist; form
        // then points at a destroyed child until the next init finds a new one.
        window.reset();
        seam.reset();
        home.reset();
    }

    void fitShowsTheReportAndSavesTheProfile()
    {
        // The file menu opens the window.
        window->findChild<QAction *>(QStringLiteral("AudienceFitMI"))->trigger();
        QVERIFY(form->isVisible());
        const QString history = dir.filePath(QStringLiteral("history.csv"));
        WriteFileAtomic(history.toStdString(), OpensHistory(120));
        seam->openAnswers << history;
        // Attached before the click, so that no signal sent from the click onwards goes uncounted.
        QSignalSpy fitted(form, &TAudienceForm::fitted);
        form->findChild<QPushButton *>(QStringLiteral("OpenHistoryBtn"))->click();
        QVERIFY(form->isFitting() || fitted.count() == 1);
        QVERIFY(fitted.wait(30000));
        QVERIFY2(form->reportText().startsWith(QStringLiteral("Rows used: 120 (skipped: none)")),
                 qPrintable(form->reportText()));
        QVERIFY(!form->effectsChart()->effects().empty());
        // With no row skipped, each of the 120 history rows must give one point.
        QCOMPARE(form->rateScatter()->pointCount(), std::size_t(120));

        const QString profile = dir.filePath(QStringLiteral("profile.json"));
        seam->saveAnswers << profile;
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("SaveProfileBtn"))->isEnabled());
        form->findChild<QPushButton *>(QStringLiteral("SaveProfileBtn"))->click();
        // Reading the file back through the loader checks the saved content, not just that a file
        // appeared.
        const AudienceModel m = LoadAudienceProfile(profile.toStdString());
        QVERIFY(m.sd[0] > 0);
        QVERIFY(seam->messages.isEmpty());
    }

    // Calls FitHistory directly, with no dialog answer queued. No fit comes before it in this
    // window, so "changes nothing" means here that the report stays empty and saving stays
    // disabled.
    void badHistoryIsNamedAndKeepsTheLastFit()
    {
        const QString short_ = dir.filePath(QStringLiteral("short.csv"));
        WriteFileAtomic(short_.toStdString(), OpensHistory(10));
        QSignalSpy fitted(form, &TAudienceForm::fitted);
        form->FitHistory(short_);
        // A failed fit sends no fitted signal, so the end is seen by polling isFitting.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isFitting(), 30000);
        QCOMPARE(fitted.count(), 0);
        QCOMPARE(seam->messages.size(), 1);
        QVERIFY2(seam->messages[0].text.startsWith(QStringLiteral("Only 10 usable rows in")),
                 qPrintable(seam->messages[0].text));
        QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("SaveProfileBtn"))->isEnabled());
        QVERIFY(form->reportText().isEmpty());
    }

private:
    // One directory serves the whole test object, not each test, so the tests use different file
    // names.
    QTemporaryDir dir;
    std::unique_ptr<test::WindowTestHome> home;
    std::unique_ptr<test::RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
    TAudienceForm *form = nullptr;
};

QTEST_MAIN(AudienceFormTest)
#include "AudienceFormTest.moc"
