#include "web/ui/HttpGet.h"

#include "common/Codecs.h"
#include "ui/TextConvert.h"
#include "web/ContentType.h"
#include "web/ui/TlsTrust.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

namespace quillora {
namespace {

// "HTTP/1.1 200 OK" and CR LF, as the header count of the other client includes it.
constexpr int StatusLineBytes = 17;

bool IsHttpsUrl(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// One request in flight; a child of the caller's context, so deleting the context abandons it.
class HttpGetJob final : public QObject {
public:
    HttpGetJob(QNetworkReply *reply, QNetworkAccessManager *ownedManager, std::size_t cap, long totalMs,
               QObject *context, HttpCallback done)
        : QObject(context), reply_(reply), manager_(ownedManager), cap_(cap), done_(std::move(done))
    {
        if (manager_)
            manager_->setParent(this);
        connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpGetJob::checkLength);
        connect(reply_, &QNetworkReply::readyRead, this, &HttpGetJob::readBody);
        connect(reply_, &QNetworkReply::finished, this, &HttpGetJob::finish);
        auto *limit = new QTimer(this);
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, this, &HttpGetJob::giveUp);
        limit->start(int(totalMs));
    }

    ~HttpGetJob() override
    {
        if (reply_) {
            reply_->disconnect(this);
            reply_->abort();
            reply_->deleteLater();
        }
    }

private:
    // Once the headers are in: a header block past HeaderBytesCap (Qt holds a few times that at
    // most before it gives up itself) or a announced body past the cap ends the request.
    void checkLength()
    {
        std::size_t headerBytes = std::size_t(StatusLineBytes);
        for (const auto &[name, value] : reply_->rawHeaderPairs())
            headerBytes += std::size_t(name.size()) + std::size_t(value.size()) + 4; // ": " and CR LF
        if (headerBytes > HeaderBytesCap) {
            giveUp();
            return;
        }
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toULongLong() > cap_)
            giveUp();
    }

    void readBody()
    {
        if (failed_)
            return;
        body_ += reply_->readAll();
        if (std::size_t(body_.size()) > cap_)
            giveUp();
    }

    void giveUp()
    {
        if (!reply_)
            return;
        failed_ = true;
        reply_->abort(); // finishes the reply at once
    }

    void finish()
    {
        HttpAnswer answer;
        if (!failed_) {
            if (reply_->isOpen())
                body_ += reply_->readAll();
            const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // Error codes below 200 are the network's (connection, TLS, time-out, proxy); the ones
            // above come with an HTTP status whose body is the answer.
            const int error = reply_->error();
            if (status > 0 && (error == QNetworkReply::NoError || error >= 200) && std::size_t(body_.size()) <= cap_) {
                answer.received = true;
                answer.status = status;
                answer.contentType = reply_->rawHeader("Content-Type");
                answer.body = std::move(body_);
            }
        }
        reply_->disconnect(this);
        reply_->deleteLater();
        reply_ = nullptr;
        HttpCallback done = std::move(done_);
        deleteLater();
        done(answer);
    }

    // Guarded: a manager that goes first deletes its replies.
    QPointer<QNetworkReply> reply_;
    QNetworkAccessManager *manager_;
    std::size_t cap_;
    HttpCallback done_;
    QByteArray body_;
    bool failed_ = false;
};

} // namespace

QNetworkRequest MakeHttpRequest(const QUrl &url, const TlsTrust &trust, const FetchTimeouts &timeouts)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(trust.ssl);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(int(timeouts.connectMs));
    return request;
}

void HttpGet(QNetworkAccessManager *manager, bool ownManager, const QNetworkRequest &request, std::size_t cap,
             const FetchTimeouts &timeouts, QObject *context, HttpCallback done)
{
    if (!IsHttpsUrl(request.url())) {
        if (ownManager)
            delete manager;
        QTimer::singleShot(0, context, [done = std::move(done)] { done(HttpAnswer{}); });
        return;
    }
    QNetworkReply *reply = manager->get(request);
    new HttpGetJob(reply, ownManager ? manager : nullptr, cap, timeouts.totalMs, context, std::move(done));
}

QString DecodeBodyText(const QByteArray &body, const QByteArray &contentType)
{
    const std::string charset = CharsetOf(std::string_view(contentType.constData(), std::size_t(contentType.size())));
    const std::string_view bytes(body.constData(), std::size_t(body.size()));
    if (charset == "windows-1252" || charset == "cp1252")
        return ToQString(DecodeWindows1252(bytes));
    if (charset == "us-ascii" || charset == "ascii")
        return QString::fromLatin1(body);
    if (!charset.empty() && charset != "utf-8" && charset != "utf8") {
        if (const auto encoding = QStringConverter::encodingForName(charset.c_str())) {
            QStringDecoder decoder(*encoding);
            return decoder.decode(body);
        }
    }
    return QString::fromUtf8(body);
}

} // namespace quillora
