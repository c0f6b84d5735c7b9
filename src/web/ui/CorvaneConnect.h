#pragma once
// The page fetch of the vendor's site: a first attempt and, when it fails, a second, each with a
// libcurl handle of its own on a worker thread. The result is the page's text or "ERROR"; it is handed
// to a callback on the caller's thread, so the window keeps running while the network works.

#include "web/FetchLimits.h"
#include "web/ui/TlsTrust.h"

#include <QString>

#include <functional>

class QObject;

namespace quillora {

struct FetchSetup {
    TlsTrust trust;
    FetchTimeouts timeouts;
    std::size_t cap = WelcomeTextCap;
};

using TextCallback = std::function<void(const QString &)>;

// Fetches curl and calls done once with the result (never directly from inside this call). An
// address containing "http://" has every "http://", in any letter case, made "https://". The
// first attempt's result stands unless it is exactly "ERROR"; then the second attempt's result
// replaces it. Nothing is called when context is deleted first; done must not delete context
// itself.
void CorvaneConnect(const QString &curl, const FetchSetup &setup, QObject *context, TextCallback done);

// The first attempt: HTTP/1.1, no compression asked for, no redirects followed, no cookies. The
// body of any HTTP status below 300 or from 400 on is the result, decoded by the answer's charset
// (UTF-8 when it names none); a redirect, a network, TLS or time-out error or a body over the cap
// gives "ERROR".
void Connect1(const QString &curl, const FetchSetup &setup, QObject *context, TextCallback done);

// The second attempt: libcurl on a worker thread with redirects (at most 20), a cookie store of
// its own, the browser-like user agent and the connect and read time-outs. An HTTP status of 400
// or more is an error too. Deleting context ends the request and waits for the worker.
void Connect2(const QString &curl, const FetchSetup &setup, QObject *context, TextCallback done);

} // namespace quillora
