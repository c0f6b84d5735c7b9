#include "web/ui/VendorClients.h"

#include "web/ui/HttpGet.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QUrl>

namespace quillora {
namespace {

// A cookie store that keeps nothing.
class NoCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
};

QNetworkRequest VendorRequest(const QString &url, const TlsTrust &trust, const FetchTimeouts &timeouts)
{
    QNetworkRequest request = MakeHttpRequest(QUrl(url), trust, timeouts);
    request.setRawHeader("Accept", VendorAcceptHeader);
    return request;
}

bool IsSuccess(const HttpAnswer &answer)
{
    return answer.received && answer.status >= 200 && answer.status < 300;
}

} // namespace

TImageClient::TImageClient(const TlsTrust &trust, QObject *parent)
    : QObject(parent), trust_(trust), manager_(new QNetworkAccessManager(this))
{
    manager_->setCookieJar(new NoCookieJar(manager_));
}

void TImageClient::Get(const QString &url, QObject *context, std::function<void(std::optional<QByteArray>)> done)
{
    QNetworkRequest request = VendorRequest(url, trust_, timeouts);
    // Naming the encoding turns off Qt's own "gzip, deflate" offer.
    request.setRawHeader("Accept-Encoding", "identity");
    HttpGet(manager_, false, request, WelcomeImageCap, timeouts, context,
            [done = std::move(done)](const HttpAnswer &answer) {
                done(IsSuccess(answer) ? std::optional<QByteArray>(answer.body) : std::nullopt);
            });
}

TVersionClient::TVersionClient(const TlsTrust &trust, QObject *parent)
    : QObject(parent), trust_(trust), manager_(new QNetworkAccessManager(this))
{
}

void TVersionClient::Get(const QString &url, QObject *context, std::function<void(std::optional<QString>)> done)
{
    // Qt Network offers "gzip, deflate" and decodes such answers when the request names no
    // encoding itself; its default cookie store keeps cookies for the manager's lifetime.
    HttpGet(manager_, false, VendorRequest(url, trust_, timeouts), VersionAnswerCap, timeouts, context,
            [done = std::move(done)](const HttpAnswer &answer) {
                done(IsSuccess(answer) ? std::optional<QString>(DecodeBodyText(answer.body, answer.contentType))
                                       : std::nullopt);
            });
}

} // namespace quillora
