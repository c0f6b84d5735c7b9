#pragma once
// The fixed settings of the program's web requests: the failure text, the headers sent, the body
// and header caps and the time-outs of every client.

#include <cstddef>

namespace quillora {

// The result of a page fetch that did not succeed.
inline constexpr const char *FetchFailedText = "ERROR";

// The user-agent header of the second attempt of a page fetch.
inline constexpr const char *BrowserUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/74.0.3729.131 Safari/537.36";
// The Accept header of the welcome image and version requests.
inline constexpr const char *VendorAcceptHeader = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

inline constexpr long MaxRedirects = 20;
inline constexpr long MaxAuthRetries = 3;

// Largest bodies read; a longer answer is a failed request, so no server can exhaust memory.
inline constexpr std::size_t WelcomeTextCap = std::size_t(1) << 20;
inline constexpr std::size_t WelcomeImageCap = std::size_t(16) << 20;
inline constexpr std::size_t VersionAnswerCap = std::size_t(4) << 10;

// Largest header block of one answer (status line and every header line), for every client; a
// longer one is a failed request, so no server can exhaust memory with headers either.
inline constexpr std::size_t HeaderBytesCap = std::size_t(64) << 10;

// Time limits of one request, in milliseconds. connectMs: to set up the connection (the Qt
// clients count it as time without traffic); readMs: the longest pause without traffic; totalMs:
// the whole request, so a server that trickles bytes cannot hold a request for ever.
struct FetchTimeouts {
    long connectMs = 10000;
    long readMs = 8000;
    long totalMs = 60000;
};

} // namespace quillora
