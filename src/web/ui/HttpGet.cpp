/*
 * Runs a blocking CurlGet on a thread of its own and brings the answer back to the caller's
 * thread. HttpGet creates a job owned by context; the job starts the worker, and the worker's
 * finished signal leads to the callback and the job's removal. Job and worker share one state
 * block, which the job reads only after the worker has ended. DecodeBodyText is a separate step
 * for callers that want text.
 */
#include "web/ui/HttpGet.h"

#include "common/Codecs.h"
#include "ui/TextConvert.h"
#include "web/ContentType.h"

#include <QObject>
#include <QStringDecoder>
#include <QThread>

#include <atomic>
#include <memory>

namespace quillora {
namespace {

// One request on its worker thread; a child of the caller's context. Deleting it before the
// answer arrived ends the transfer and waits for the thread.
class HttpGetJob final : public QObject {
public:
    HttpGetJob(CurlRequest request, QObject *context, HttpCallback done)
        : QObject(context), state_(std::make_shared<State>()), done_(std::move(done))
    {
        state_->request = std::move(request);
        // Set after the move, which would otherwise overwrite it. The flag lives in the shared
        // state, so the pointer stays valid for the whole transfer.
        state_->request.cancel = &state_->cancel;
        thread_ = QThread::create([state = state_] { state->answer = CurlGet(state->request); });
        connect(thread_, &QThread::finished, this, &HttpGetJob::finish);
        thread_->start();
    }

    ~HttpGetJob() override
    {
        // Null means finish() has already run and the worker is gone.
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
        // The finished signal is sent from the worker just before it ends, and deleting a QThread
        // that still runs is fatal.
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
        CurlAnswer &a = state_->answer;
        HttpAnswer answer;
        answer.received = a.received;
        answer.status = int(a.status);
        answer.contentType = QByteArray::fromStdString(a.contentType);
        answer.body = QByteArray::fromStdString(a.body);
        answer.cookieLines = std::move(a.cookieLines);
        // The callback is moved to a local and the job's deletion queued first, so nothing of the
        // job is touched after done runs.
        HttpCallback done = std::move(done_);
        deleteLater();
        done(answer);
    }

    std::shared_ptr<State> state_;
    HttpCallback done_;
    QThread *thread_ = nullptr;
};

} // namespace

void HttpGet(CurlRequest request, QObject *context, HttpCallback done)
{
    // Not a leak: context owns the job as its parent, and the job otherwise deletes itself after
    // answering.
    new HttpGetJob(std::move(request), context, std::move(done));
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
        // A charset name Qt doesn't know falls through to UTF-8 below.
        if (const auto encoding = QStringConverter::encodingForName(charset.c_str())) {
            QStringDecoder decoder(*encoding);
            return decoder.decode(body);
        }
    }
    return QString::fromUtf8(body);
}

} // namespace quillora
