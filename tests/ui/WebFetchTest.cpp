// The page fetch and the two main-window clients against real HTTPS servers on the loopback
// address: charsets, error statuses, redirects, cookies, certificates, stalls, compression and
// body caps.

#include "web/FetchLimits.h"
#include "web/ui/CorvaneConnect.h"
#include "web/ui/VendorClients.h"

#include "../web/TestHttpsServer.h"

#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace quillora;
using quillora::test::TestHttpsServer;

namespace {

// Long enough for a loaded two-core machine; the requests themselves end much sooner.
constexpr int WaitMs = 90000;

// Runs one asynchronous request and waits for its single answer.
template <typename T, typename Start> std::optional<T> Await(Start start)
{
    // Stays empty until the callback fires, so an empty return means no answer came. For the two
    // clients T is itself an optional: outer empty is a timeout, inner empty is a refusal.
    std::optional<T> result;
    int calls = 0;
    // Declared after result and calls, so it is destroyed first. The callback writes to those two
    // by reference, and its request is tied to this object's lifetime.
    QObject context;
    start(&context, [&](const T &value) {
        result = value;
        ++calls;
    });
    // Spins the event loop, which the asynchronous answer needs, and returns as soon as one
    // arrives. A timeout merely warns here; the caller sees the empty optional and decides.
    if (!QTest::qWaitFor([&] { return calls > 0; }, WaitMs))
        qWarning("no answer in time");
    // Keeps events running a little longer so that a duplicate answer has a chance to show up
    // before the count is checked.
    QTest::qWait(20);
    if (calls > 1)
        qFatal("the answer was handed over more than once");
    return result;
}

} // namespace

// The slots share one server, started by initTestCase, which Qt Test runs before the others. Pages
// registered with set() stay for later slots, while clear() drops the recorded requests, so a test
// that looks at requests by index calls it first.
class WebFetchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pageFetch_data();
    void pageFetch();
    void bodyCap();
    void unknownCertificateRefusedByEveryClient();
    void stalledServerGivesErrorWhileEventsRun();
    void deletingTheContextAbandonsTheRequest();
    void secondAttemptHeaders();
    void versionClientDecodesGzipAndKeepsCookies();
    void imageClientAsksNoCompressionAndKeepsNoCookies();
    void clientsCapTheirBodies();
    void everyClientCapsTheHeaders();

private:
    QString fetch(const QString &url, const FetchSetup &setup);
    FetchSetup setup() const;

    std::unique_ptr<TestHttpsServer> server;
};

void WebFetchTest::initTestCase()
{
    server = std::make_unique<TestHttpsServer>();
    QString why;
    // Missing tools skip the whole run, and any other start failure fails it. Either way Qt Test
    // does not go on to the test slots, so they can use the server without checking it.
    if (!server->start(&why)) {
        if (server->toolsMissing())
            QSKIP(qPrintable(why));
        QFAIL(qPrintable(why));
    }
    server->set(QStringLiteral("/utf8"), 200, "text/html; charset=utf-8", QStringLiteral("Grüße").toUtf8());
    // The content type names no charset although the body holds multi-byte characters, so the text
    // comes back intact just when UTF-8 is the fallback.
    server->set(QStringLiteral("/plain"), 200, "text/html", QStringLiteral("naïve “quotes”").toUtf8());
    // The bytes E9 and E8 are not valid UTF-8 in this text, so the page reads correctly only if
    // the declared charset is honoured. Each hex escape ends at the space or the m, as neither is
    // a hex digit.
    server->set(QStringLiteral("/latin1"), 200, "text/html; charset=ISO-8859-1", "caf\xe9 cr\xe8me");
    server->set(QStringLiteral("/missing"), 404, "text/html", "<p>Page not found</p>");
    server->set(QStringLiteral("/empty"), 200, "text/html", "");
    // A body identical to the text the page fetch hands over on failure.
    server->set(QStringLiteral("/error-word"), 200, "text/plain", "ERROR");
}

FetchSetup WebFetchTest::setup() const
{
    FetchSetup s;
    // Trusts the test server's own authority. Cap and timeouts keep their defaults unless a test
    // overrides them on the returned copy.
    s.trust = MakeTlsTrust(server->caFile());
    return s;
}

QString WebFetchTest::fetch(const QString &url, const FetchSetup &s)
{
    // The fallback text differs from ERROR, so a fetch that never answers cannot pass for one that
    // reported a failure.
    return Await<QString>([&](QObject *context, auto done) { CorvaneConnect(url, s, context, done); })
        .value_or(QStringLiteral("(no answer)"));
}

void WebFetchTest::pageFetch_data()
{
    // Column names and types must match the QFETCH lines in pageFetch, which runs once for each
    // row below.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    const auto at = [this](const char *path) { return server->url(QString::fromLatin1(path)); };
    QTest::newRow("200 with charset") << at("/utf8") << QStringLiteral("Grüße");
    QTest::newRow("200 without charset is UTF-8") << at("/plain") << QStringLiteral("naïve “quotes”");
    QTest::newRow("ISO-8859-1") << at("/latin1") << QStringLiteral("café crème");
    // An error status is not a failure for the page fetch: its body is returned as the page text.
    // The version client treats the same page as no answer.
    QTest::newRow("404 body from the first attempt") << at("/missing") << QStringLiteral("<p>Page not found</p>");
    // An empty page counts as success and gives an empty string, not ERROR. QString compares null
    // and empty as equal.
    QTest::newRow("empty body") << at("/empty") << QString();
    QTest::newRow("cookie set on a redirect: only the second client")
        << at("/cookie/start") << QStringLiteral("cookie page");
    // This row and the next pin the redirect limit from both sides: 20 hops arrive, 21 give ERROR.
    QTest::newRow("20 redirects followed") << at("/redirect/20") << QStringLiteral("arrived");
    QTest::newRow("21 redirects") << at("/redirect/21") << QStringLiteral("ERROR");
    QTest::newRow("http:// rewritten to https://")
        << QStringLiteral("http://") + server->host() + QStringLiteral("/utf8") << QStringLiteral("Grüße");
    // The rewrite matches the lower-case prefix exactly, so this address keeps its scheme and ends
    // in ERROR.
    QTest::newRow("HTTP:// alone is not rewritten")
        << QStringLiteral("HTTP://") + server->host() + QStringLiteral("/utf8") << QStringLiteral("ERROR");
    QTest::newRow("body reading ERROR tries again") << at("/error-word") << QStringLiteral("ERROR");
    QTest::newRow("nothing listening") << QStringLiteral("https://127.0.0.1:1/") << QStringLiteral("ERROR");
    QTest::newRow("malformed address") << QStringLiteral("https://") << QStringLiteral("ERROR");
}

void WebFetchTest::pageFetch()
{
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(fetch(address, setup()), expected);
}

void WebFetchTest::bodyCap()
{
    FetchSetup s = setup();
    // The cap is inclusive: 1000 bytes come back whole, while 1001 turn the entire answer into
    // ERROR instead of a shortened text.
    s.cap = 1000;
    QCOMPARE(fetch(server->url(QStringLiteral("/big/1000")), s), QString(1000, QLatin1Char('a')));
    QCOMPARE(fetch(server->url(QStringLiteral("/big/1001")), s), QStringLiteral("ERROR"));
    // The shipped cap of the welcome text.
    QCOMPARE(fetch(server->url(QStringLiteral("/big/%1").arg(WelcomeTextCap + 1)), setup()), QStringLiteral("ERROR"));
}

void WebFetchTest::unknownCertificateRefusedByEveryClient()
{
    // Same path as a page the trusted server offers, but on the host whose certificate the
    // configured authority does not vouch for.
    const QString url = QStringLiteral("https://") + server->rogueHost() + QStringLiteral("/utf8");
    const FetchSetup s = setup();
    using Start = std::function<void(QObject *, TextCallback)>;
    // The common function type lets the two attempts be checked separately as well as through the
    // page fetch that combines them. The lambdas hold url and s by reference, which is fine
    // because Await blocks until each is done.
    const QList<std::pair<const char *, Start>> attempts = {
        {"first attempt", [&](QObject *c, TextCallback d) { Connect1(url, s, c, d); }},
        {"second attempt", [&](QObject *c, TextCallback d) { Connect2(url, s, c, d); }},
        {"page fetch", [&](QObject *c, TextCallback d) { CorvaneConnect(url, s, c, d); }},
    };
    for (const auto &[name, start] : attempts)
        QVERIFY2(Await<QString>(start) == QStringLiteral("ERROR"), name);
    // The same pages through the trusted server are read, so the refusal is the certificate's.
    QCOMPARE(
        Await<QString>([&](QObject *c, TextCallback d) { Connect2(server->url(QStringLiteral("/utf8")), s, c, d); }),
        QStringLiteral("Grüße"));

    TImageClient image(s.trust, nullptr);
    TVersionClient version(s.trust, nullptr);
    const auto picture = Await<std::optional<QByteArray>>([&](QObject *c, auto d) { image.Get(url, c, d); });
    // The outer optional must be filled and the inner one empty: the client answered, and its
    // answer was a refusal. A timeout would fail the first half.
    QVERIFY(picture.has_value() && !picture->has_value());
    const auto text = Await<std::optional<QString>>([&](QObject *c, auto d) { version.Get(url, c, d); });
    QVERIFY(text.has_value() && !text->has_value());
}

void WebFetchTest::stalledServerGivesErrorWhileEventsRun()
{
    FetchSetup s = setup();
    s.timeouts = FetchTimeouts{1000, 1000, 10000};
    int ticks = 0;
    QTimer timer;
    // Counts how often the event loop gets to run while the fetch is pending.
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    QCOMPARE(fetch(server->url(QStringLiteral("/stall")), s), QStringLiteral("ERROR"));
    // Both attempts waited at least their second each, and the event loop ran all along.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
}

void WebFetchTest::deletingTheContextAbandonsTheRequest()
{
    // Both attempts, each stalled: the worker thread of the second ends when its context goes.
    for (const auto start : {&Connect1, &Connect2}) {
        int calls = 0;
        // On the heap so that it can be destroyed in the middle of a request. Await is not used
        // here because it would wait for an answer that must not come.
        auto context = std::make_unique<QObject>();
        start(server->url(QStringLiteral("/stall")), setup(), context.get(), [&](const QString &) { ++calls; });
        // Gives the request time to get under way before its context goes; the wait after the
        // reset gives a stray answer time to be counted.
        QTest::qWait(300);
        context.reset();
        QTest::qWait(100);
        QCOMPARE(calls, 0);
    }
}

void WebFetchTest::secondAttemptHeaders()
{
    // Empties the request log so that index 0 is the first request of this fetch.
    server->clear();
    QCOMPARE(fetch(server->url(QStringLiteral("/cookie/start")), setup()), QStringLiteral("cookie page"));
    const auto requests = server->requests();
    QCOMPARE(requests.size(), 3); // the first attempt, then the second with its redirect
    QCOMPARE(requests[0].headers.value(QStringLiteral("accept-encoding")), QStringLiteral("identity"));
    QCOMPARE(requests[1].headers.value(QStringLiteral("user-agent")), QString::fromLatin1(BrowserUserAgent));
    // The first request of the second attempt carries no cookie; the server sets it in the
    // redirect, and the follow-up request returns it.
    QVERIFY(!requests[1].headers.contains(QStringLiteral("cookie")));
    QCOMPARE(requests[2].headers.value(QStringLiteral("cookie")), QStringLiteral("pass=granted"));

    // A second call starts with a fresh cookie store.
    server->clear();
    fetch(server->url(QStringLiteral("/cookie/start")), setup());
    // Index 1 is again the opening request of the second attempt. A store kept from the previous
    // call would send pass=granted here.
    QVERIFY(!server->requests()[1].headers.contains(QStringLiteral("cookie")));
}

void WebFetchTest::versionClientDecodesGzipAndKeepsCookies()
{
    // Path=/ makes the cookie apply to the other pages too, so a later request for /gzip can show
    // whether it was kept.
    server->set(QStringLiteral("/session"), 200, "text/plain", "1.0.2",
                {{QStringLiteral("Set-Cookie"), QStringLiteral("visit=7; Path=/")}});
    // One client serves the whole test, since the cookies are expected to last between its
    // requests.
    TVersionClient version(setup().trust, nullptr);
    const auto get = [&](const char *path) {
        // Flattens the nested optional, so a refusal and a missing answer both come out empty.
        return Await<std::optional<QString>>(
                   [&](QObject *c, auto d) { version.Get(server->url(QString::fromLatin1(path)), c, d); })
            .value_or(std::nullopt);
    };
    server->clear();
    QCOMPARE(get("/gzip"), std::optional<QString>(QStringLiteral("1.0.1.7")));
    // value(0) yields a default record if nothing was logged, so the checks below fail instead of
    // reading past the end.
    const auto first = server->requests().value(0);
    QVERIFY(first.headers.value(QStringLiteral("accept-encoding")).contains(QStringLiteral("gzip")));
    QVERIFY(first.headers.value(QStringLiteral("accept-encoding")).contains(QStringLiteral("deflate")));
    QCOMPARE(first.headers.value(QStringLiteral("accept")), QString::fromLatin1(VendorAcceptHeader));

    QCOMPARE(get("/session"), std::optional<QString>(QStringLiteral("1.0.2")));
    // The cookie is planted by /session above; clearing now leaves the next /gzip request as entry
    // 0.
    server->clear();
    get("/gzip");
    QCOMPARE(server->requests().value(0).headers.value(QStringLiteral("cookie")), QStringLiteral("visit=7"));

    // No redirects and no error statuses.
    QCOMPARE(get("/redirect/1"), std::optional<QString>());
    QCOMPARE(get("/missing"), std::optional<QString>());
}

void WebFetchTest::imageClientAsksNoCompressionAndKeepsNoCookies()
{
    server->set(QStringLiteral("/picture"), 200, "image/png", "PNGDATA",
                {{QStringLiteral("Set-Cookie"), QStringLiteral("seen=1; Path=/")}});
    TImageClient image(setup().trust, nullptr);
    const auto get = [&](const QString &url) {
        return Await<std::optional<QByteArray>>([&](QObject *c, auto d) { image.Get(url, c, d); })
            .value_or(std::nullopt);
    };
    server->clear();
    QCOMPARE(get(server->url(QStringLiteral("/picture"))), std::optional<QByteArray>("PNGDATA"));
    // The first request plants the cookie and the second would return it if it were stored, so the
    // checks below look at index 1.
    QCOMPARE(get(server->url(QStringLiteral("/picture"))), std::optional<QByteArray>("PNGDATA"));
    const auto requests = server->requests();
    // Exactly two requests also shows that the repeated address went to the server again and was
    // not answered from a cache.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[1].headers.value(QStringLiteral("accept-encoding")), QStringLiteral("identity"));
    QCOMPARE(requests[1].headers.value(QStringLiteral("accept")), QString::fromLatin1(VendorAcceptHeader));
    QVERIFY(!requests[1].headers.contains(QStringLiteral("cookie")));
    // Only https addresses are read: no plain requests, no local files.
    QCOMPARE(get(QStringLiteral("http://") + server->host() + QStringLiteral("/picture")), std::optional<QByteArray>());
    QCOMPARE(get(QStringLiteral("file:///etc/hostname")), std::optional<QByteArray>());
}

void WebFetchTest::clientsCapTheirBodies()
{
    const TlsTrust trust = setup().trust;
    TImageClient image(trust, nullptr);
    TVersionClient version(trust, nullptr);
    const auto picture = [&](std::size_t n) {
        return Await<std::optional<QByteArray>>(
                   [&](QObject *c, auto d) { image.Get(server->url(QStringLiteral("/big/%1").arg(n)), c, d); })
            .value_or(std::nullopt);
    };
    const auto text = [&](std::size_t n) {
        return Await<std::optional<QString>>(
                   [&](QObject *c, auto d) { version.Get(server->url(QStringLiteral("/big/%1").arg(n)), c, d); })
            .value_or(std::nullopt);
    };
    // The body is plain ASCII, one character per byte, so the text length can be compared with the
    // byte cap. A refusal becomes an empty string of size 0 and fails the comparison.
    QCOMPARE(text(VersionAnswerCap).value_or(QString()).size(), qsizetype(VersionAnswerCap));
    QCOMPARE(text(VersionAnswerCap + 1), std::optional<QString>());
    QCOMPARE(picture(WelcomeImageCap).value_or(QByteArray()).size(), qsizetype(WelcomeImageCap));
    QCOMPARE(picture(WelcomeImageCap + 1), std::optional<QByteArray>());
}

void WebFetchTest::everyClientCapsTheHeaders()
{
    // The server sends about this many bytes of header lines, in lines of 1000 bytes.
    const QString within = server->url(QStringLiteral("/headers/%1").arg(HeaderBytesCap - 4000));
    // The server's size is approximate, so the addresses keep clear of the exact limit: 4000 bytes
    // below it for the accepted case and 2000 above it here.
    const QString beyond = server->url(QStringLiteral("/headers/%1").arg(HeaderBytesCap + 2000));
    const QString far = server->url(QStringLiteral("/headers/%1").arg(HeaderBytesCap * 3));
    const TlsTrust trust = setup().trust;
    TImageClient image(trust, nullptr);
    TVersionClient version(trust, nullptr);
    const auto picture = [&](const QString &url) {
        return Await<std::optional<QByteArray>>([&](QObject *c, auto d) { image.Get(url, c, d); })
            .value_or(std::nullopt);
    };
    const auto text = [&](const QString &url) {
        return Await<std::optional<QString>>([&](QObject *c, auto d) { version.Get(url, c, d); })
            .value_or(std::nullopt);
    };
    // Proves that large headers below the cap still deliver the body, so the failures in the loop
    // come from the size and not from the page.
    QCOMPARE(fetch(within, setup()), QStringLiteral("headers"));
    QCOMPARE(picture(within), std::optional<QByteArray>("headers"));
    QCOMPARE(text(within), std::optional<QString>(QStringLiteral("headers")));
    for (const QString &url : {beyond, far}) {
        // Both attempts of the page fetch fail, the second one (libcurl) on its own cap.
        QCOMPARE(fetch(url, setup()), QStringLiteral("ERROR"));
        QCOMPARE(picture(url), std::optional<QByteArray>());
        QCOMPARE(text(url), std::optional<QString>());
    }
}

// Supplies main() and runs the slots. The moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(WebFetchTest)
#include "WebFetchTest.moc"
