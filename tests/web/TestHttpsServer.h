#pragma once
// The HTTPS test server (https_test_server.py) run by a test: a test CA made at start, a server
// whose certificate it signed and a second one signed by a CA nobody trusts, both on 127.0.0.1.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace quillora::test {

class TestHttpsServer {
public:
    struct Request {
        QString path; // with its query
        QMap<QString, QString> headers;
    };

    TestHttpsServer();
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer &) = delete;
    TestHttpsServer &operator=(const TestHttpsServer &) = delete;

    // Starts the server; false with the reason when python3 or openssl is missing (the test then
    // skips) or the server did not come up.
    bool start(QString *why);
    // True when start failed only for want of python3 or openssl.
    bool toolsMissing() const { return toolsMissing_; }

    // "127.0.0.1:port" of the trusted server and of the one with the unknown CA.
    QString host() const;
    QString rogueHost() const;
    QString url(const QString &path) const { return QStringLiteral("https://") + host() + path; }
    QString caFile() const { return caFile_; }

    // The answer for path (its query ignored) from now on; status 0: the server never answers.
    void set(const QString &path, int status, const QByteArray &contentType, const QByteArray &body,
             const QMap<QString, QString> &headers = {});
    // Connections accepted and requests seen by both servers since start or clear().
    int connections();
    QList<Request> requests();
    void clear();

private:
    QByteArray command(const QJsonObject &c);

    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    int roguePort_ = 0;
    QString caFile_;
    bool toolsMissing_ = false;
};

} // namespace quillora::test
