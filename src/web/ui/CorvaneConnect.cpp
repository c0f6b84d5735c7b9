#include "web/ui/CorvaneConnect.h"

#include "ui/TextConvert.h"
#include "web/CurlFetch.h"
#include "web/WebAddress.h"
#include "web/ui/HttpGet.h"

#include <QNetworkAccessManager>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <memory>

namespace quillora {
namespace {

QString FailedText()
{
    return QString::fromLatin1(FetchFailedText);
}

// The worker thread of one second attempt; a child of the caller's context. Deleting it before
// the answer arrived cancels the transfer and waits for the thread (libcurl looks at the cancel
// flag at least about once a second).
class CurlJob final : public QObject {
public:
    CurlJob(CurlRequest request, QObject *context, TextCallback done)
        : QObject(context), state_(std::make_shared<State>()), done_(std::move(done))
    {
        state_->request = std::move(request);
        state_->request.cancel = &state_->cancel;
        thread_ = QThread::create([state = state_] { state->answer = CurlGet(state->request); });
        connect(thread_, &QThread::finished, this, &CurlJob::finish);
        thread_->start();
    }

    ~CurlJob() override
    {
        if (!thread_)
            return;
        thread_->disconnect(this);
        state_->cancel = true;
        thread_->wait();
        delete thread_;
    }

private:
    struct State {
        CurlRequest request;
        CurlAnswer answer;
        std::atomic<bool> cancel{false};
    };

    void finish()
    {
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
        const CurlAnswer &a = state_->answer;
        const QString text =
            a.ok ? DecodeBodyText(QByteArray::fromStdString(a.body), QByteArray::fromStdString(a.contentType))
                 : FailedText();
        TextCallback done = std::move(done_);
        deleteLater();
        done(text);
    }

    std::shared_ptr<State> state_;
    TextCallback done_;
    QThread *thread_ = nullptr;
};

} // namespace

void Connect1(const QString &curl, const FetchSetup &setup, QObject *context, TextCallback done)
{
    QNetworkRequest request = MakeHttpRequest(QUrl(curl), setup.trust, setup.timeouts);
    request.setRawHeader("Accept-Encoding", "identity");
    // A client of its own for each call: no cookies or connections carry over.
    HttpGet(new QNetworkAccessManager, true, request, setup.cap, setup.timeouts, context,
            [done = std::move(done)](const HttpAnswer &answer) {
                const bool redirect = answer.status >= 300 && answer.status < 400;
                done(answer.received && !redirect ? DecodeBodyText(answer.body, answer.contentType) : FailedText());
            });
}

void Connect2(const QString &curl, const FetchSetup &setup, QObject *context, TextCallback done)
{
    CurlRequest request;
    request.url = curl.toStdString();
    request.caBundlePem = setup.trust.curlCaBundle;
    request.maxBytes = setup.cap;
    request.timeouts = setup.timeouts;
    new CurlJob(std::move(request), context, std::move(done));
}

void CorvaneConnect(const QString &curl, const FetchSetup &setup, QObject *context, TextCallback done)
{
    const QString address = ToQString(RewriteToHttps(ToText(curl)));
    Connect1(address, setup, context, [address, setup, context, done = std::move(done)](const QString &first) {
        if (first != FailedText()) {
            done(first);
            return;
        }
        Connect2(address, setup, context, done);
    });
}

} // namespace quillora
