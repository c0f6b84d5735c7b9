// Writes pictures of the Welcome tab (its answer served by the HTTPS test server), the version
// window and the about window to $QUILLORA_SCREENSHOT_DIR; skipped when the variable is not set
// or the test server's tools are missing.

#include "app/ui/MainFrm.h"
#include "support/RecordingUserInteraction.h"
#include "support/WindowTestHome.h"
#include "web/ui/AboutFrm.h"
#include "web/ui/VendorServices.h"
#include "web/ui/VersionFrm.h"
#include "web/ui/WelcomePage.h"
#include "web/ui/WelcomeTextLabel.h"

#include "../web/TestHttpsServer.h"

#include <QBuffer>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

using namespace quillora;

namespace {

// The vendor's banner for the picture: drawn here, like every picture of the program.
QByteArray Banner()
{
    // Format_RGB32 memory starts out undefined; the gradient fill below covers the full rectangle,
    // so no undefined pixel is left.
    QImage image(760, 150, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient line is horizontal, so the colour changes from left to right across the 760
    // pixels and is constant down each column.
    QLinearGradient fill(0, 0, 760, 0);
    fill.setColorAt(0, QColor(0x2F, 0x90, 0xB2));
    fill.setColorAt(1, QColor(0x78, 0xD9, 0x75));
    p.fillRect(image.rect(), fill);
    QFont big(QStringLiteral("DejaVu Sans"));
    // Sizes in pixels, not points, keep the text in proportion to the fixed image whatever the
    // screen's resolution.
    big.setPixelSize(38);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 20, 760, 70), Qt::AlignCenter, QStringLiteral("Spring Writing Week"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(20);
    p.setFont(small);
    p.drawText(QRect(0, 86, 760, 40), Qt::AlignCenter, QStringLiteral("Free headline workshops every day"));
    // Painting has to be finished before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, which therefore holds the complete PNG when save()
    // returns.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class WebWindowsScreenshot : public QObject {
    Q_OBJECT

private slots:
    void writeScreenshots();
};

// Serves prepared answers from a local server, starts the program against it and saves three
// windows in turn.
void WebWindowsScreenshot::writeScreenshots()
{
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("QUILLORA_SCREENSHOT_DIR is not set");
    // Declared first and so destroyed last: the server outlives the window that sends it requests.
    test::TestHttpsServer server;
    QString why;
    // A server that cannot start skips the test with its own reason instead of failing it.
    if (!server.start(&why))
        QSKIP(qPrintable(why));
    server.set(QStringLiteral("/banner.png"), 200, "image/png", Banner());
    // Four parts separated by a bar: the banner's address on the test server, a link, the number
    // 150, which equals the banner's height, and the HTML text. The host is known only at run
    // time, so the answer is put together here.
    const QByteArray answer = "https://" + server.host().toLatin1() +
                              "/banner.png|https://vendor.example/spring|150|"
                              "<h2>Welcome to Quillora</h2>"
                              "<p>Headlines that get read start here. Type a title on the <b>Analyzer</b> tab and see "
                              "its power, length and sentiment scores at once.</p>"
                              "<p>New this month: <a href=\"https://vendor.example/guide\">the headline guide</a>.</p>";
    server.set(QStringLiteral("/apps/quillora/welcome.php"), 200, "text/html; charset=utf-8", answer);
    server.set(QStringLiteral("/apps/quillora/version.php"), 200, "text/plain", "1.0.1.6");

    test::WindowTestHome home;
    test::RecordingUserInteraction seam;
    // Both variables are set before the main window is built, so that start-up code reading them
    // finds the test server and its certificate file.
    qputenv("QUILLORA_VENDOR_HOST", server.host().toLatin1());
    qputenv("QUILLORA_CA_FILE", server.caFile().toLocal8Bit());
    TMainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *page = window.findChild<TWelcomePage *>(QStringLiteral("WelcomeTab"));
    // The answer arrives over the network, so the text is polled with events running for up to 60
    // seconds; text in the label shows that it has come.
    QVERIFY(QTest::qWaitFor([&] { return !page->WelcomeText->toPlainText().isEmpty(); }, 60000));
    QTest::qWait(100);
    QVERIFY(QDir().mkpath(folder));
    // QVERIFY returns from the function it stands in, here the lambda. A picture that cannot be
    // saved is recorded as a failure, but the test goes on to the next window.
    const auto save = [&](QWidget *w, const char *name) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        QVERIFY(w->grab().save(path));
        qInfo("Wrote %s", qPrintable(path));
    };
    save(&window, "welcome-tab.png");

    window.Vendor()->SOFTCHECKEDVERSION = QStringLiteral("1.0.1.7");
    VersionForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(VersionForm));
    save(VersionForm, "version-window.png");
    VersionForm->hide();

    AboutForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(AboutForm));
    save(AboutForm, "about-window.png");
    AboutForm->hide();
    // The environment belongs to the whole process, so the test's settings are removed again at
    // the end.
    qunsetenv("QUILLORA_VENDOR_HOST");
    qunsetenv("QUILLORA_CA_FILE");
}

QTEST_MAIN(WebWindowsScreenshot)
#include "WebWindowsScreenshot.moc"
