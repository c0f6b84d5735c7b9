#pragma once
// One GET request with Qt Network, as the program's Qt clients send it: HTTP/1.1, the program's
// TLS trust, no redirects followed, a time-out without traffic, a time limit for the whole
// request, a header cap and a body cap. The answer is handed to a callback on the caller's thread.

#include "web/FetchLimits.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QObject;
class QUrl;

namespace quillora {

struct TlsTrust;

struct HttpAnswer {
    // True when a whole answer arrived, whatever its status.
    bool received = false;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

using HttpCallback = std::function<void(const HttpAnswer &)>;

// A request for url with the program's transport settings.
QNetworkRequest MakeHttpRequest(const QUrl &url, const TlsTrust &trust, const FetchTimeouts &timeouts);

// Sends request with manager and calls done once, later, from the event loop: with received
// false for an address that is not https, a network or TLS error, a time-out, a body longer
// than cap or headers longer than HeaderBytesCap. Nothing is called when context is deleted first (the request is then
// abandoned). When ownManager is set the manager is deleted with the request. done must not delete context itself
// (deleteLater is fine).
void HttpGet(QNetworkAccessManager *manager, bool ownManager, const QNetworkRequest &request, std::size_t cap,
             const FetchTimeouts &timeouts, QObject *context, HttpCallback done);

// body as text: by the charset that contentType names (UTF-8, UTF-16, UTF-32, ISO-8859-1,
// US-ASCII, Windows-1252), else as UTF-8.
QString DecodeBodyText(const QByteArray &body, const QByteArray &contentType);

} // namespace quillora
