/*
 * Runs a Python script as a child process and talks to it over its standard input and output, one
 * line of JSON each way. The script's first line carries either the ports and the CA file or an
 * error. After that each command writes one line and waits for one line back, which keeps answers
 * in step with commands. Configuring and querying the server both go through command, so start
 * must have returned true first.
 */
#include "TestHttpsServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

namespace quillora::test {
namespace {

// Generous: key generation and Python's start-up on a loaded two-core machine.
constexpr int StartMs = 60000;
constexpr int CommandMs = 30000;
constexpr int ToolsMissingExit = 77;

// Data may arrive in pieces, and each piece starts the wait of ms afresh. An empty result means a
// time-out or an ended process, but a blank line gives the same.
QByteArray ReadLine(QProcess &process, int ms)
{
    while (!process.canReadLine())
        if (!process.waitForReadyRead(ms))
            return {};
    return process.readLine().trimmed();
}

} // namespace

TestHttpsServer::TestHttpsServer() = default;

TestHttpsServer::~TestHttpsServer()
{
    if (process_.state() != QProcess::NotRunning) {
        // Gives the child end-of-file on its input and five seconds to end before it is killed.
        // The second wait lets the kill take effect before process_, and then the folder the
        // script was given, are destroyed.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

bool TestHttpsServer::start(QString *why)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        toolsMissing_ = true;
        *why = QStringLiteral("python3 is not installed");
        return false;
    }
    // Keeps error output out of the answers, where a stray line would be parsed as JSON; it is
    // read only for the failure message below.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(python, {QStringLiteral(QUILLORA_TEST_SERVER_SCRIPT), dir_.path()});
    if (!process_.waitForStarted(StartMs)) {
        *why = QStringLiteral("the test server did not start");
        return false;
    }
    const QByteArray first = ReadLine(process_, StartMs);
    const QJsonObject info = QJsonDocument::fromJson(first).object();
    if (info.contains(QStringLiteral("error"))) {
        // The exit code is valid only once the process has ended, so the wait must come before the
        // comparison that tells missing tools from another failure.
        process_.waitForFinished(StartMs);
        toolsMissing_ = process_.exitCode() == ToolsMissingExit;
        *why = info.value(QStringLiteral("error")).toString();
        return false;
    }
    port_ = info.value(QStringLiteral("port")).toInt();
    roguePort_ = info.value(QStringLiteral("rogue_port")).toInt();
    caFile_ = info.value(QStringLiteral("ca")).toString();
    // Also catches a missing or unreadable first line: the object is then empty and the port reads
    // as 0.
    if (port_ <= 0) {
        *why = QStringLiteral("the test server failed: ") + QString::fromUtf8(first + process_.readAllStandardError());
        return false;
    }
    return true;
}

QString TestHttpsServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

QString TestHttpsServer::rogueHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(roguePort_);
}

QByteArray TestHttpsServer::command(const QJsonObject &c)
{
    // Compact JSON contains no line breaks of its own, so the added one marks the end of the
    // command.
    process_.write(QJsonDocument(c).toJson(QJsonDocument::Compact) + '\n');
    process_.waitForBytesWritten(CommandMs);
    const QByteArray answer = ReadLine(process_, CommandMs);
    if (answer.isEmpty())
        qFatal("the test server did not answer");
    return answer;
}

void TestHttpsServer::set(const QString &path, int status, const QByteArray &contentType, const QByteArray &body,
                          const QMap<QString, QString> &headers)
{
    QJsonObject extra;
    for (auto it = headers.begin(); it != headers.end(); ++it)
        extra.insert(it.key(), it.value());
    // The body travels as Base64 because a JSON string cannot carry arbitrary bytes.
    command({{QStringLiteral("cmd"), QStringLiteral("set")},
             {QStringLiteral("path"), path},
             {QStringLiteral("status"), status},
             {QStringLiteral("type"), QString::fromLatin1(contentType)},
             {QStringLiteral("body"), QString::fromLatin1(body.toBase64())},
             {QStringLiteral("headers"), extra}});
}

int TestHttpsServer::connections()
{
    return QJsonDocument::fromJson(command({{QStringLiteral("cmd"), QStringLiteral("log")}}))
        .object()
        .value(QStringLiteral("connections"))
        .toInt();
}

QList<TestHttpsServer::Request> TestHttpsServer::requests()
{
    QList<Request> out;
    const QJsonObject log = QJsonDocument::fromJson(command({{QStringLiteral("cmd"), QStringLiteral("log")}})).object();
    for (const QJsonValue &r : log.value(QStringLiteral("requests")).toArray()) {
        Request request;
        request.path = r.toObject().value(QStringLiteral("path")).toString();
        const QJsonObject headers = r.toObject().value(QStringLiteral("headers")).toObject();
        // Names are lower-cased so that a test can look a header up whatever case the client sent
        // it in.
        for (auto it = headers.begin(); it != headers.end(); ++it)
            request.headers.insert(it.key().toLower(), it.value().toString());
        out << request;
    }
    return out;
}

void TestHttpsServer::clear()
{
    command({{QStringLiteral("cmd"), QStringLiteral("clear")}});
}

} // namespace quillora::test
