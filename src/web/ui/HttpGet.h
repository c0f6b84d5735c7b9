#pragma once
// One GET request of the windows, made with libcurl on a worker thread (CurlGet: HTTP/1.1, the
// program's TLS trust, time-outs, a header cap and a body cap); the answer is handed to a
// callback on the caller's thread, so the window keeps running while the network works.

#include "web/CurlFetch.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QObject;

namespace quillora {

struct HttpAnswer {
    // True when a whole answer arrived, whatever its status.
    bool received = false;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    // The cookies held at the end, when the request kept cookies.
    std::vector<std::string> cookieLines;
};

using HttpCallback = std::function<void(const HttpAnswer &)>;

// Sends request on a worker thread and calls done once, later, from the event loop: with
// received false for an address that is not https, a network or TLS error, a time-out, headers
// longer than HeaderBytesCap or a body longer than request.maxBytes. Nothing is called when
// context is deleted first: the request is then ended and its worker waited for (libcurl looks
// at the end flag about once a second). done must not delete context itself (deleteLater is fine).
void HttpGet(CurlRequest request, QObject *context, HttpCallback done);

// body as text: by the charset that contentType names (UTF-8, UTF-16, UTF-32, ISO-8859-1,
// US-ASCII, Windows-1252), else as UTF-8.
QString DecodeBodyText(const QByteArray &body, const QByteArray &contentType);

} // namespace quillora
