#pragma once
// One HTTPS GET with libcurl, for the second attempt of a page fetch: redirects, a cookie store
// of its own, the browser-like user agent, HTTP/1.1, certificate checks, time-outs and a body cap.
// Runs on the calling thread (the windows call it from a worker thread).

#include "web/FetchLimits.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace quillora {

struct CurlRequest {
    std::string url;
    // PEM certificates trusted for this request; empty: the system's trusted certificates.
    std::string caBundlePem;
    std::size_t maxBytes = WelcomeTextCap;
    FetchTimeouts timeouts;
    // Set from another thread to end the request early (it then fails).
    const std::atomic<bool> *cancel = nullptr;
};

struct CurlAnswer {
    // True when a whole answer with a status below 400 (after redirects) arrived.
    bool ok = false;
    long status = 0;
    std::string contentType;
    std::string body;
    // libcurl's reason when not ok.
    std::string error;
};

// Fetches request.url (https only, for the address and every redirect): at most MaxRedirects
// redirects, cookies received sent back within this call only, BrowserUserAgent, connect and
// read time-outs from request.timeouts, at most HeaderBytesCap bytes of headers per answer. Never
// throws.
CurlAnswer CurlGet(const CurlRequest &request);

} // namespace quillora
