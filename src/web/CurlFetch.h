#pragma once
// One HTTPS GET with libcurl, for every request of the windows: redirects or none, cookies or
// none, the user agent and headers asked for, HTTP/1.1, certificate checks, time-outs, a header
// cap and a body cap. Runs on the calling thread (the windows call it from a worker thread).

#include "web/FetchLimits.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace quillora {

struct CurlRequest {
    std::string url;
    // PEM certificates trusted for this request; empty: the system's trusted certificates.
    std::string caBundlePem;
    std::size_t maxBytes = WelcomeTextCap;
    FetchTimeouts timeouts;
    // Set from another thread to end the request early (it then fails).
    const std::atomic<bool> *cancel = nullptr;
    // When off, a redirect is the answer itself.
    bool followRedirects = true;
    std::string userAgent = BrowserUserAgent;
    // Further request header lines, "Name: value".
    std::vector<std::string> headers;
    // The encodings offered and decoded ("gzip, deflate"); empty: no Accept-Encoding header.
    std::string acceptEncoding;
    // With cookies on, cookies received are sent back within this call, and those of cookieLines
    // (in libcurl's cookie-file format) from the start.
    bool cookies = true;
    std::vector<std::string> cookieLines;
};

struct CurlAnswer {
    // True when a whole answer arrived (after redirects), whatever its status.
    bool received = false;
    // True when it was received with a status below 400.
    bool ok = false;
    long status = 0;
    std::string contentType;
    // The body of a received answer.
    std::string body;
    // libcurl's reason when not ok.
    std::string error;
    // With cookies on: the cookies held at the end, for the cookieLines of a later request.
    std::vector<std::string> cookieLines;
};

// Fetches request.url (https only, for the address and every redirect): at most MaxRedirects
// redirects when they are followed, the request's cookies, user agent and headers, connect and
// read time-outs from request.timeouts, at most HeaderBytesCap bytes of headers per answer. Never
// throws.
CurlAnswer CurlGet(const CurlRequest &request);

} // namespace quillora
