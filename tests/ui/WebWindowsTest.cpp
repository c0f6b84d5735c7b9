// The main window with the vendor services against a real HTTPS server: nothing sent without a
// host, the welcome answer's shapes, the version check, the version and about windows, help, and
// a window that stays responsive while the server stalls.

#include "app/Version.h"
#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "web/ui/AboutFrm.h"
#include "web/ui/HelpFrm.h"
#include "web/ui/HelpPage.h"
#include "web/ui/VendorServices.h"
#include "web/ui/VersionFrm.h"
#include "web/ui/WelcomePage.h"
#include "web/ui/WelcomeTextLabel.h"

#include "../web/TestHttpsServer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillora;
using quillora::test::RecordingUserInteraction;
using quillora::test::TestHttpsServer;
using quillora::test::WindowTestHome;

namespace {

// Generous for a loaded two-core machine.
constexpr int WaitMs = 60000;
// Recorded request paths still carry their query, so the tests match these as prefixes and then
// look at what follows.
const QString WelcomePath = QStringLiteral("/apps/quillora/welcome.php");
const QString VersionPath = QStringLiteral("/apps/quillora/version.php");

// Encodes a plain 600 by 120 picture in memory, so the server and the watched file get bytes that
// decode without test data on disk.
QByteArray PngPicture()
{
    QImage image(600, 120, QImage::Format_RGB32);
    image.fill(QColor(0x2F, 0x90, 0xB2));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// One server serves the whole run, while the home, the seam and the window are made anew for each
// test row. A test first sets the server's answers, then calls makeWindow(), because the window
// asks for its welcome text on its own once it starts. Results are read from three places: the
// widgets, the addresses recorded in the seam, and the requests recorded by the server.
class WebWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noHostSendsNothing();
    void welcomeAnswer_data();
    void welcomeAnswer();
    void welcomeTextLoadsNothingAndOpensOnlyWebLinks();
    void welcomeTextOpensNoFile_data();
    void welcomeTextOpensNoFile();
    void versionCheck_data();
    void versionCheck();
    void aboutWindow_data();
    void aboutWindow();
    void helpWithHostOpensTheVendorPage();
    void windowRunsWhileTheServerStalls();

private:
    // None leaves both environment variables unset. Trusted and UnknownCa use the same CA file and
    // differ in the host name given. FromSettingsFile leaves the environment alone and writes
    // quillora.ini instead.
    enum class Host { None, Trusted, UnknownCa, FromSettingsFile };
    void makeWindow(Host host);
    // Waits until the welcome answer has been shown or the tab hidden.
    bool waitForWelcome();
    // Looked up by object name on each call, so it needs a window from makeWindow() first.
    TWelcomePage *page() const { return window->findChild<TWelcomePage *>(QStringLiteral("WelcomeTab")); }
    // Tab 0 holds the welcome page; tab 1 is the current one when tab 0 is hidden.
    QTabWidget *tabs() const { return window->findChild<QTabWidget *>(QStringLiteral("MainTabControl")); }

    // Members are destroyed in reverse order, so the server, declared first, outlives the window
    // that may still be talking to it.
    std::unique_ptr<TestHttpsServer> server;
    std::unique_ptr<WindowTestHome> home;
    std::unique_ptr<RecordingUserInteraction> seam;
    std::unique_ptr<TMainForm> window;
};

void WebWindowsTest::initTestCase()
{
    // The expected labels, the download address and the version rows are written for 1.0.1.6. A
    // changed program version fails here first, instead of in many less obvious places.
    QCOMPARE(QString::fromLatin1(SOFTVERSION.data(), qsizetype(SOFTVERSION.size())), QStringLiteral("1.0.1.6"));
    server = std::make_unique<TestHttpsServer>();
    QString why;
    if (!server->start(&why)) {
        // Missing tools on the machine are a reason to skip; another failure to start is an error.
        // Either one in initTestCase() keeps the test functions from running without a server.
        if (server->toolsMissing())
            QSKIP(qPrintable(why));
        QFAIL(qPrintable(why));
    }
    // These two are set once for the run. The second is sent as image/png with status 200 but
    // cannot be decoded, which sets it apart from a picture that is missing.
    server->set(QStringLiteral("/welcome.png"), 200, "image/png", PngPicture());
    server->set(QStringLiteral("/broken.png"), 200, "image/png", "not a picture");
}

void WebWindowsTest::init()
{
    // Values inherited from the calling shell would otherwise give the Host::None tests a host to
    // contact.
    qunsetenv("QUILLORA_VENDOR_HOST");
    qunsetenv("QUILLORA_CA_FILE");
    home = std::make_unique<WindowTestHome>();
    seam = std::make_unique<RecordingUserInteraction>();
    // The same version as the installed one, so the version window stays closed in tests that are
    // not about it. versionCheck() replaces this answer.
    server->set(VersionPath, 200, "text/plain", "1.0.1.6");
    // welcomeAnswer() compares its whole list of welcome queries, so requests left over from an
    // earlier row would break it.
    server->clear();
}

void WebWindowsTest::cleanup()
{
    // The window goes before the seam and the home it ran with, the reverse of the order in which
    // they were made.
    window.reset();
    seam.reset();
    home.reset();
    qunsetenv("QUILLORA_VENDOR_HOST");
    qunsetenv("QUILLORA_CA_FILE");
}

// The environment or the settings file must be in place before TMainForm is constructed. The
// server's answers should be set before this call too.
void WebWindowsTest::makeWindow(Host host)
{
    if (host == Host::Trusted || host == Host::UnknownCa) {
        qputenv("QUILLORA_VENDOR_HOST", (host == Host::Trusted ? server->host() : server->rogueHost()).toLatin1());
        qputenv("QUILLORA_CA_FILE", server->caFile().toLocal8Bit());
    } else if (host == Host::FromSettingsFile) {
        QFile ini(home->file(QStringLiteral("quillora.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[WEB]\r\nHost=" + server->host().toLatin1() + "\r\nCAFile=" + server->caFile().toLocal8Bit() +
                  "\r\nEmail=reader@example.com\r\n");
    }
    window = std::make_unique<TMainForm>();
    // Set before show() and before the test starts to process events.
    window->Vendor()->SetTimeouts(FetchTimeouts{5000, 5000, 20000});
    window->show();
}

bool WebWindowsTest::waitForWelcome()
{
    // An ERROR text counts as shown, and an empty answer ends the wait by hiding the tab. If the
    // server stalls, neither happens and the result is false after WaitMs.
    return QTest::qWaitFor([&] { return !tabs()->isTabVisible(0) || !page()->WelcomeText->toPlainText().isEmpty(); },
                           WaitMs);
}

// Goes through start-up, help and link clicks in one window and counts connections at the very
// end, so the zero covers all of these steps.
void WebWindowsTest::noHostSendsNothing()
{
    makeWindow(Host::None);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(1500); // start-up and the version check have run
    QVERIFY(!tabs()->isTabVisible(0));
    QCOMPARE(tabs()->currentIndex(), 1);
    // The version form exists from start-up and is merely hidden, so a null pointer here is a
    // failure as well.
    QVERIFY(VersionForm && !VersionForm->isVisible());

    // Help shows the page carried by the program in a window of its own: no browser is asked and
    // no file is written.
    window->HelpBtnClick();
    QVERIFY(seam->opened.isEmpty());
    QVERIFY(!QFile::exists(home->file(QStringLiteral("QuilloraHelp.html"))));
    auto *help = window->findChild<THelpForm *>(QStringLiteral("HelpForm"));
    QVERIFY(help && help->isVisible());
    QVERIFY(help->HelpBrowser->isReadOnly());
    const QString text = help->HelpBrowser->toPlainText();
    for (const char *topic : {"Analyzer", "Overall score", "quillora-cli", "PowerWordsData.txt", "quillora.ini"})
        QVERIFY2(text.contains(QString::fromLatin1(topic)), topic);
    QVERIFY(!text.contains(QStringLiteral("Double-click a row for")));
    // The click on "#data" below is simulated by a signal, so this makes sure that the page really
    // has such a link.
    QVERIFY(HelpPageHtml().contains(QStringLiteral("href=\"#data\"")));
    // A section link scrolls the page; file links are not followed; web links go to the browser.
    help->resize(500, 320);
    QScrollBar *scroll = help->HelpBrowser->verticalScrollBar();
    // The scroll range appears once the page is laid out in the small window. With a maximum of 0
    // the jump below could not move the value.
    QVERIFY(QTest::qWaitFor([&] { return scroll->maximum() > 0; }, WaitMs));
    QCOMPARE(scroll->value(), 0);
    emit help->HelpBrowser->anchorClicked(QUrl(QStringLiteral("#data")));
    QVERIFY(scroll->value() > 0);
    emit help->HelpBrowser->anchorClicked(QUrl::fromLocalFile(home->file(QStringLiteral("quillora.ini"))));
    QVERIFY(seam->opened.isEmpty());
    emit help->HelpBrowser->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    // Comparing the whole list also shows that the section link and the file link before it added
    // nothing.
    QCOMPARE(seam->opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
    // The page's pictures and style sheets would come from nowhere: nothing is loaded.
    const QString lexicon = home->file(QStringLiteral("lexicon.txt"));
    // The file must exist, or the empty result on the next line would prove nothing.
    QVERIFY(QFile::exists(lexicon));
    QVERIFY(!help->HelpBrowser->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(lexicon)).isValid());
    QVERIFY(!help->HelpBrowser
                 ->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("qrc:/help/QuilloraHelp.html")))
                 .isValid());
    // Shown again, the page starts at its top.
    help->close();
    window->HelpBtnClick();
    // The jump to "#data" had left the bar above 0, so a value of 0 shows that reopening moved it
    // back.
    QCOMPARE(scroll->value(), 0);

    QCOMPARE(server->connections(), 0);
}

void WebWindowsTest::welcomeAnswer_data()
{
    // The enum travels through the table as an int and is cast back to Host in the test.
    QTest::addColumn<int>("host");
    QTest::addColumn<QString>("answer"); // "@" stands for the test server's address
    QTest::addColumn<bool>("tabShown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("picture");
    // Expected height of the picture label; 121 is what it keeps when the answer gives no usable
    // height or the picture fails to load.
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("imageLink"); // opened by a click on the picture; empty: nothing opens

    const int trusted = int(Host::Trusted);
    // The fields are picture address, click address, height and text. Here the picture is shown at
    // height 300, a click opens the offer page, and the markup leaves "Hello there" as plain text.
    QTest::newRow("four fields") << trusted
                                 << QStringLiteral(
                                        "@/welcome.png|https://vendor.example/offer|300|<p>Hello <b>there</b></p>")
                                 << true << QStringLiteral("Hello there") << true << 300
                                 << QStringLiteral("https://vendor.example/offer");
    QTest::newRow("no separator: all text, no picture")
        << trusted << QStringLiteral("Just a greeting") << true << QStringLiteral("Just a greeting") << false << 121
        << QString();
    // "tall" is not a number, so the height stays 121, yet the picture and its link are still
    // used.
    QTest::newRow("letters as height keep 121")
        << trusted << QStringLiteral("@/welcome.png|https://l.example/|tall|Hi") << true << QStringLiteral("Hi") << true
        << 121 << QStringLiteral("https://l.example/");
    // Without a picture the rest of its fields lapse too: the height stays 121 despite the 300,
    // and a click opens nothing.
    QTest::newRow("picture missing on the server") << trusted << QStringLiteral("@/none.png|https://l.example/|300|Hi")
                                                   << true << QStringLiteral("Hi") << false << 121 << QString();
    QTest::newRow("picture not decodable") << trusted << QStringLiteral("@/broken.png|https://l.example/|300|Hi")
                                           << true << QStringLiteral("Hi") << false << 121 << QString();
    // Just the link is refused. The picture still shows, and its height of 50 is taken although it
    // is below 121.
    QTest::newRow("picture link not a web address")
        << trusted << QStringLiteral("@/welcome.png|file:///etc/passwd|50|Hi") << true << QStringLiteral("Hi") << true
        << 50 << QString();
    QTest::newRow("empty answer hides the tab")
        << trusted << QString() << false << QString() << false << 121 << QString();
    // The connection is refused over the certificate, so the answer set on the server must not
    // appear in the text.
    QTest::newRow("unknown certificate: ERROR") << int(Host::UnknownCa) << QStringLiteral("never read") << true
                                                << QStringLiteral("ERROR") << false << 121 << QString();
    QTest::newRow("host from the settings file")
        << int(Host::FromSettingsFile) << QStringLiteral("From the file") << true << QStringLiteral("From the file")
        << false << 121 << QString();
}

void WebWindowsTest::welcomeAnswer()
{
    QFETCH(int, host);
    QFETCH(QString, answer);
    QFETCH(bool, tabShown);
    QFETCH(QString, text);
    QFETCH(bool, picture);
    QFETCH(int, height);
    QFETCH(QString, imageLink);
    // This replaces every "@", so an answer in the table cannot contain a literal one.
    server->set(WelcomePath, 200, "text/html; charset=utf-8",
                QString(answer).replace(QLatin1Char('@'), QStringLiteral("https://") + server->host()).toUtf8());

    makeWindow(Host(host));
    QVERIFY(waitForWelcome());
    QTest::qWait(50);
    QCOMPARE(tabs()->isTabVisible(0), tabShown);
    QCOMPARE(tabs()->currentIndex(), tabShown ? 0 : 1);
    QCOMPARE(page()->WelcomeText->toPlainText().trimmed(), text);
    // Asks whether the picture would show if the page did, so the check also holds in the row
    // where the tab is hidden.
    QCOMPARE(page()->WelcomeImage->isVisibleTo(page()), picture);
    QCOMPARE(!page()->WelcomeImage->picture().isNull(), picture);
    QCOMPARE(page()->WelcomeImage->height(), height);

    page()->WelcomeImageClick();
    QCOMPARE(seam->opened, imageLink.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(imageLink)});

    // With an unknown certificate no welcome query is expected to get through, so there is none to
    // compare.
    if (Host(host) != Host::UnknownCa) {
        const QString email = Host(host) == Host::FromSettingsFile ? QStringLiteral("reader@example.com") : QString();
        QStringList welcomeQueries;
        for (const auto &request : server->requests())
            if (request.path.startsWith(WelcomePath))
                welcomeQueries << request.path;
        // The exact list also proves that the welcome text was asked for once; version and picture
        // requests were filtered out above.
        QCOMPARE(welcomeQueries, QStringList{WelcomePath + QStringLiteral("?action=data&e=") + email});
    }
}

void WebWindowsTest::welcomeTextLoadsNothingAndOpensOnlyWebLinks()
{
    // The tracker picture really exists on the server, so a label that did load images would leave
    // a request to find.
    server->set(QStringLiteral("/tracker.png"), 200, "image/png", PngPicture());
    server->set(WelcomePath, 200, "text/html",
                "<p>News <img src=\"https://" + server->host().toLatin1() +
                    "/tracker.png\"><img src=\"file:///etc/hostname\">"
                    "<a href=\"https://vendor.example/news\">read</a></p>");
    makeWindow(Host::Trusted);
    QVERIFY(waitForWelcome());
    QTest::qWait(300);
    // The label asked for nothing: the only requests are the welcome query and the version check.
    for (const auto &request : server->requests())
        QVERIFY2(!request.path.startsWith(QStringLiteral("/tracker")), qPrintable(request.path));
    QCOMPARE(
        page()->WelcomeText->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))),
        QVariant());

    // Six links are clicked in turn by signal. The script, file, mail and relative ones must leave
    // no trace, so the list below holds the https and http addresses in click order.
    for (const char *link : {"javascript:alert(1)", "file:///etc/passwd", "mailto:a@b.example", "relative/page.html",
                             "https://vendor.example/news", "http://vendor.example/plain"})
        emit page()->WelcomeText->anchorClicked(QUrl(QString::fromLatin1(link)));
    QCOMPARE(seam->opened, (QList<QUrl>{QUrl(QStringLiteral("https://vendor.example/news")),
                                        QUrl(QStringLiteral("http://vendor.example/plain"))}));
}

// Each row names both files in a different kind of markup, and its visible text always comes down
// to "x y".
void WebWindowsTest::welcomeTextOpensNoFile_data()
{
    // "@F" stands for a FIFO (an open for reading would block), "@W" for a file watched for opens.
    QTest::addColumn<QString>("text");
    QTest::newRow("images by file address") << QStringLiteral("x <img src=\"file://@F\"> <img src='file://@W'> y");
    // Unquoted attributes and upper-case tags, which a search for one fixed spelling would miss.
    QTest::newRow("images by path") << QStringLiteral("x <img src=@F><IMG SRC=\"@W\"> y");
    QTest::newRow("style sheets") << QStringLiteral(
        "<link rel=stylesheet href=\"file://@F\"><link rel=\"stylesheet\" href=\"@W\">x y");
    QTest::newRow("backgrounds") << QStringLiteral(
        "<table background=\"@F\"><tr><td background=\"@W\">x y</td></tr></table>");
    QTest::newRow("style rules") << QStringLiteral(
        "<style>p { background-image: url(@F) }</style><p style=\"background-image:url(@W)\">x y</p>");
}

// Uses two detectors: the FIFO reveals a reader waiting on it, and inotify reveals an open of an
// ordinary file. The text is tried first as the server's answer and then set on the label
// directly.
void WebWindowsTest::welcomeTextOpensNoFile()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe.png")));
    const QByteArray watched = QFile::encodeName(dir.filePath(QStringLiteral("watched.png")));
    QVERIFY(mkfifo(fifo.constData(), 0600) == 0);
    {
        // Written and closed in its own scope before the watch is added, so the test's own open
        // raises no event.
        QFile file(QFile::decodeName(watched));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(PngPicture());
    }
    // IN_NONBLOCK lets the read at the end return -1 when there are no events, instead of waiting
    // for one.
    const int notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(notify >= 0);
    QVERIFY(inotify_add_watch(notify, watched.constData(), IN_OPEN | IN_ACCESS) >= 0);

    // A writer that opens without blocking only finds the FIFO when someone holds it open for
    // reading; it then closes at once, so a blocked reader gets its end of file and the test
    // ends instead of hanging.
    std::atomic<bool> stop = false;
    // The probe thread writes this counter and reads the stop flag while the test runs, hence the
    // atomics.
    std::atomic<int> fifoOpens = 0;
    std::thread probe([&] {
        while (!stop) {
            // With no reader on the FIFO this open fails at once and returns -1, so a descriptor
            // means that something had it open.
            const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ++fifoOpens;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    text.replace(QStringLiteral("@F"), QFile::decodeName(fifo))
        .replace(QStringLiteral("@W"), QFile::decodeName(watched));
    server->set(WelcomePath, 200, "text/html", text.toUtf8());
    makeWindow(Host::Trusted);
    // Kept in a variable and checked after the join: a failing QVERIFY returns at once, and
    // destroying a thread that is still joinable would end the whole program.
    const bool shown = waitForWelcome();
    // Laying out and painting the text is where a document reads what it names.
    page()->WelcomeText->grab();
    // Asking for the size makes the document finish its layout, even for parts that were not
    // painted.
    page()->WelcomeText->document()->size();
    // Shows that the window's thread still handled events after the text arrived and was not stuck
    // opening a file.
    bool eventsRan = false;
    QTimer::singleShot(0, [&] { eventsRan = true; });
    QTest::qWait(200);
    page()->WelcomeText->grab();
    // Taken before the raw markup is set below, so it holds the text that came by way of the
    // server.
    const QString shownText = page()->WelcomeText->toPlainText().simplified();
    // The label's document reads nothing either, even from markup that was not reduced.
    page()->WelcomeText->setHtml(text);
    page()->WelcomeText->grab();
    page()->WelcomeText->document()->size();
    stop = true;
    probe.join();

    char events[4096];
    // -1 means that the queue was empty. Had the file been opened, this would be the number of
    // bytes of events read.
    const ssize_t watchedEvents = ::read(notify, events, sizeof events);
    ::close(notify);
    QCOMPARE(fifoOpens.load(), 0);
    QCOMPARE(watchedEvents, ssize_t(-1));
    QVERIFY(shown);
    QVERIFY(eventsRan);
    QCOMPARE(shownText, QStringLiteral("x y"));
}

void WebWindowsTest::versionCheck_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("available"); // shown in the window; empty: no window
    // 1017 is above 1016, so the window opens; the line end must not show up in its label.
    QTest::newRow("1.0.1.7 is newer") << 200 << QByteArray("1.0.1.7\r\n") << QStringLiteral("1.0.1.7");
    // 102 is below 1016, so this is not taken as newer.
    QTest::newRow("1.0.2 reads 102") << 200 << QByteArray("1.0.2") << QString();
    QTest::newRow("1.0.10.1 cut to 1.0.10.") << 200 << QByteArray("1.0.10.1") << QString();
    QTest::newRow("letters") << 200 << QByteArray("1.0.x.7") << QString();
    QTest::newRow("empty") << 200 << QByteArray() << QString();
    // The body would count as newer, so it is the status alone that must keep the window closed.
    QTest::newRow("error status") << 404 << QByteArray("9.9.9.9") << QString();
}

void WebWindowsTest::versionCheck()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, available);
    server->set(WelcomePath, 200, "text/html", "Welcome");
    server->set(VersionPath, status, "text/plain", answer);
    makeWindow(Host::Trusted);
    // This sees the request arrive, not the answer being handled. The pause after it gives the
    // window time to appear, as its absence cannot be waited for.
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const auto &r : server->requests())
                if (r.path.startsWith(VersionPath))
                    return true;
            return false;
        },
        WaitMs));
    QTest::qWait(500);
    const auto requests = server->requests();
    // What follows the path must be "?v=" and then just digits, "E" and minus signs, with no
    // further parameters.
    for (const auto &r : requests)
        if (r.path.startsWith(VersionPath))
            QVERIFY2(
                QRegularExpression(QStringLiteral("^\\?v=[0-9E-]+$")).match(r.path.mid(VersionPath.size())).hasMatch(),
                qPrintable(r.path));
    if (available.isEmpty()) {
        QVERIFY(!VersionForm->isVisible());
        return;
    }
    QVERIFY(QTest::qWaitFor([] { return VersionForm->isVisible(); }, WaitMs));
    QVERIFY(VersionForm->isModal());
    QCOMPARE(VersionForm->InstalledLabel->text(), QStringLiteral("Installed Version: 1.0.1.6"));
    QCOMPARE(VersionForm->AvailableLabel->text(), QStringLiteral("Available Version: ") + available);
    QCOMPARE(VersionForm->size(), QSize(505, 281));

    // With no browser to start the link says so and the program goes on; once one starts, the
    // link opens the download page and closes the program.
    const QUrl download(QStringLiteral("https://") + server->host() +
                        QStringLiteral("/apps/quillora/download.php?ver=1.0.1.6"));
    // The seam records an address even when the browser does not start. The list therefore holds
    // one entry after the first click and two after the second.
    seam->browserStarts = false;
    QTest::mouseClick(VersionForm->DownloadLinkLabel, Qt::LeftButton);
    QCOMPARE(seam->opened, QList<QUrl>{download});
    QCOMPARE(
        seam->texts(MessageKind::Warning),
        QStringList{QStringLiteral("No web browser could be started. The download page is ") + download.toString()});
    // Gives a wrongly triggered close time to take effect before both windows are checked.
    QTest::qWait(100);
    QVERIFY(window->isVisible());
    QVERIFY(VersionForm->isVisible());
    seam->browserStarts = true;
    QTest::mouseClick(VersionForm->DownloadLinkLabel, Qt::LeftButton);
    QCOMPARE(seam->opened, (QList<QUrl>{download, download}));
    QVERIFY(QTest::qWaitFor([&] { return !window->isVisible(); }, WaitMs));
}

void WebWindowsTest::aboutWindow_data()
{
    QTest::addColumn<bool>("withHost");
    QTest::newRow("vendor host") << true;
    QTest::newRow("no host: vendor links hidden") << false;
}

void WebWindowsTest::aboutWindow()
{
    QFETCH(bool, withHost);
    server->set(WelcomePath, 200, "text/html", "Welcome");
    makeWindow(withHost ? Host::Trusted : Host::None);
    // Must be armed before AboutBtnClick(), which blocks. The lambda then runs inside the modal
    // loop, and its click on CloseBtn comes last because that ends the loop.
    QTimer::singleShot(200, [&] {
        QVERIFY(AboutForm->isVisible());
        QCOMPARE(AboutForm->size(), QSize(340, 483));
        QCOMPARE(AboutForm->VersionLabel->text(), QStringLiteral("Version: 1.0.1.6"));
        QVERIFY(AboutForm->findChild<QLabel *>(QStringLiteral("TitleLabel"))->text() ==
                QStringLiteral("Software Title: Quillora"));
        QCOMPARE(AboutForm->ResourcesBtn->isVisible(), withHost);
        for (QLabel *link : AboutForm->LinkLabels)
            QCOMPARE(link->isVisible(), withHost);
        if (withHost) {
            AboutForm->ResourcesBtn->click();
            emit AboutForm->LinkLabels[1]->linkActivated(QStringLiteral("https://") + server->host() +
                                                         QStringLiteral("/"));
        }
        AboutForm->CloseBtn->click();
    });
    window->AboutBtnClick(); // modal: returns when the window is closed
    QVERIFY(!AboutForm->isVisible());
    const QString base = QStringLiteral("https://") + server->host();
    // The order matters: the resources button was clicked first, the link label second.
    QCOMPARE(seam->opened,
             withHost ? (QList<QUrl>{QUrl(base + QStringLiteral("/resources.php")), QUrl(base + QStringLiteral("/"))})
                      : QList<QUrl>());
}

void WebWindowsTest::helpWithHostOpensTheVendorPage()
{
    server->set(WelcomePath, 200, "text/html", "Welcome");
    makeWindow(Host::Trusted);
    // Pressed without waiting for the welcome answer, so the choice of help page must not depend
    // on it.
    window->HelpBtnClick();
    QCOMPARE(seam->opened, (QList<QUrl>{QUrl(QStringLiteral("https://") + server->host() +
                                             QStringLiteral("/apps/quillora/help.php"))}));
    QVERIFY(!QFile::exists(home->file(QStringLiteral("QuilloraHelp.html"))));
    // The help form exists even when the vendor page is used, so it is found here and just has to
    // be hidden.
    QVERIFY(!window->findChild<THelpForm *>(QStringLiteral("HelpForm"))->isVisible());
}

void WebWindowsTest::windowRunsWhileTheServerStalls()
{
    // Status 0 stands for the stalled answer: the request arrives, but the welcome text never
    // comes.
    server->set(WelcomePath, 0, "text/html", "");
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    makeWindow(Host::Trusted);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(QTest::qWaitFor([&] { return server->requests().size() >= 1; }, WaitMs));
    // Counting starts once a request has reached the server, so ticks from start-up do not help
    // the result.
    const int before = ticks;
    QTest::qWait(1000);
    // The welcome request is still waiting, the tab still shown and empty, and events ran all along.
    QVERIFY(tabs()->isTabVisible(0));
    QVERIFY(page()->WelcomeText->toPlainText().isEmpty());
    // A 20 ms timer could fire about 50 times in the second waited; asking for 10 leaves room for
    // a loaded machine.
    QVERIFY2(ticks - before >= 10, qPrintable(QString::number(ticks - before)));
    // Closing the window abandons the request.
    window.reset();
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included at the
// end.
QTEST_MAIN(WebWindowsTest)
#include "WebWindowsTest.moc"
