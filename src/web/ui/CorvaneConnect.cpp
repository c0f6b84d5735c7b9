/*
 * Fetches a page in up to two attempts over the same https address. The first refuses redirects
 * and cookies; only when it yields the failure text does the second run, which follows redirects.
 * Both report through HttpGet, so failure travels as ordinary text and not as a separate flag.
 */
#include "web/ui/CorvaneConnect.h"

#include "ui/TextConvert.h"
#include "web/CurlFetch.h"
#include "web/WebAddress.h"
#include "web/ui/HttpGet.h"

namespace quillora {
namespace {

QString FailedText()
{
    return QString::fromLatin1(FetchFailedText);
}

} // namespace

void Connect1(const QString &curl, const FetchSetup &setup, QObject *context, TextCallback done)
{
    // A client of its own for each call: no cookies or connections carry over.
    CurlRequest request;
    request.url = curl.toStdString();
    request.caBundlePem = setup.trust.curlCaBundle;
    request.maxBytes = setup.cap;
    request.timeouts = setup.timeouts;
    request.followRedirects = false;
    request.userAgent = "Mozilla/5.0";
    request.headers.push_back("Accept-Encoding: identity");
    request.cookies = false;
    HttpGet(std::move(request), context, [done = std::move(done)](const HttpAnswer &answer) {
        // A 404 page counts as a result here and ends the fetch, while a 302 becomes the failure
        // text and so leads to the second attempt.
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
    HttpGet(std::move(request), context, [done = std::move(done)](const HttpAnswer &answer) {
        const bool ok = answer.received && answer.status < 400;
        done(ok ? DecodeBodyText(answer.body, answer.contentType) : FailedText());
    });
}

void CorvaneConnect(const QString &curl, const FetchSetup &setup, QObject *context, TextCallback done)
{
    const QString address = ToQString(RewriteToHttps(ToText(curl)));
    // The bare context pointer is usable inside the callback because HttpGet drops the callback
    // once context is deleted.
    Connect1(address, setup, context, [address, setup, context, done = std::move(done)](const QString &first) {
        if (first != FailedText()) {
            done(first);
            return;
        }
        Connect2(address, setup, context, done);
    });
}

} // namespace quillora
