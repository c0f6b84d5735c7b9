/*
 * Builds the vendor requests and reduces their answers to a value or nothing. Both clients start
 * from the same base request and add their own encoding and cookie rules, then pass it to HttpGet.
 * Trust and time-outs are read when Get is called, so later changes affect only later requests.
 */
#include "web/ui/VendorClients.h"

#include "web/ui/HttpGet.h"

namespace quillora {
namespace {

// The user agent Qt Network's clients send, kept for the vendor's site.
constexpr const char *ClientUserAgent = "Mozilla/5.0";

CurlRequest VendorRequest(const QString &url, const TlsTrust &trust, const FetchTimeouts &timeouts, std::size_t cap)
{
    CurlRequest request;
    request.url = url.toStdString();
    request.caBundlePem = trust.curlCaBundle;
    request.maxBytes = cap;
    request.timeouts = timeouts;
    request.followRedirects = false;
    request.userAgent = ClientUserAgent;
    request.headers.push_back(std::string("Accept: ") + VendorAcceptHeader);
    return request;
}

// Stricter than received alone: as redirects aren't followed, a 301 arrives as a whole answer and
// still counts as failure.
bool IsSuccess(const HttpAnswer &answer)
{
    return answer.received && answer.status >= 200 && answer.status < 300;
}

} // namespace

TImageClient::TImageClient(const TlsTrust &trust, QObject *parent) : QObject(parent), trust_(trust) {}

void TImageClient::Get(const QString &url, QObject *context, std::function<void(std::optional<QByteArray>)> done)
{
    CurlRequest request = VendorRequest(url, trust_, timeouts, WelcomeImageCap);
    request.headers.push_back("Accept-Encoding: identity");
    request.cookies = false;
    HttpGet(std::move(request), context, [done = std::move(done)](const HttpAnswer &answer) {
        done(IsSuccess(answer) ? std::optional<QByteArray>(answer.body) : std::nullopt);
    });
}

TVersionClient::TVersionClient(const TlsTrust &trust, QObject *parent) : QObject(parent), trust_(trust) {}

void TVersionClient::Get(const QString &url, QObject *context, std::function<void(std::optional<QString>)> done)
{
    // gzip and deflate answers are offered and decoded; the cookies last as long as the client.
    CurlRequest request = VendorRequest(url, trust_, timeouts, VersionAnswerCap);
    request.acceptEncoding = "gzip, deflate";
    // The request gets a copy of the store, so the worker thread never touches the shared one.
    request.cookieLines = *cookies_;
    // Holding the shared pointer keeps the store alive if the client is deleted before context.
    HttpGet(std::move(request), context, [cookies = cookies_, done = std::move(done)](const HttpAnswer &answer) {
        // Done before the status is looked at, so cookies from an error answer are kept too; a
        // failed transfer leaves the store as it was.
        if (answer.received)
            *cookies = answer.cookieLines;
        done(IsSuccess(answer) ? std::optional<QString>(DecodeBodyText(answer.body, answer.contentType))
                               : std::nullopt);
    });
}

} // namespace quillora
