#include "web/CurlFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace quillora {
namespace {

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    const CurlRequest *request = nullptr;
    std::string body;
    bool overCap = false;
    std::size_t headerBytes = 0; // of the answer being read
    bool headersOverCap = false;
};

size_t WriteBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->request->maxBytes) {
        t->overCap = true;
        return 0; // libcurl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// Called by libcurl for each header line, the status line included, of every answer of a
// redirect chain.
size_t ReadHeader(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0)
        t->headerBytes = 0; // a new answer begins
    t->headerBytes += n;
    if (t->headerBytes > HeaderBytesCap) {
        t->headersOverCap = true;
        return 0; // libcurl ends the transfer with a write error
    }
    return n;
}

// Called by libcurl often while bytes flow and about once a second while none do.
int Progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *t = static_cast<Transfer *>(user);
    return (t->request->cancel && t->request->cancel->load()) ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL *h) const { curl_easy_cleanup(h); }
};

struct SlistDeleter {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

} // namespace

CurlAnswer CurlGet(const CurlRequest &request)
{
    CurlAnswer answer;
    InitCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) {
        answer.error = "libcurl could not start";
        return answer;
    }
    CURL *h = handle.get();
    Transfer transfer;
    transfer.request = &request;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, MaxRedirects);
    if (request.cookies) {
        // An empty cookie file name switches on a cookie store that lives only as long as this
        // handle; the request's own cookies go in first.
        curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
        for (const std::string &line : request.cookieLines)
            curl_easy_setopt(h, CURLOPT_COOKIELIST, line.c_str());
    }
    // No credentials are ever configured, so a 401 ends the request as an error status.
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_USERAGENT, request.userAgent.c_str());
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    for (const std::string &line : request.headers) {
        curl_slist *more = curl_slist_append(headers.get(), line.c_str());
        if (!more) {
            answer.error = "out of memory";
            return answer;
        }
        headers.release();
        headers.reset(more);
    }
    if (headers)
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (!request.acceptEncoding.empty())
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, request.acceptEncoding.c_str());
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caBundlePem.empty()) {
        curl_blob blob{};
        blob.data = const_cast<char *>(request.caBundlePem.data());
        blob.len = request.caBundlePem.size();
        blob.flags = CURL_BLOB_COPY;
        curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, request.timeouts.connectMs);
    // The read time-out: fewer than one byte a second for that long ends the transfer (libcurl
    // counts it in whole seconds, from the moment the connection stands).
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, (request.timeouts.readMs + 999) / 1000));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, request.timeouts.totalMs);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    if (const char *type = nullptr; curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        answer.contentType = type;
    if (request.cookies) {
        curl_slist *cookies = nullptr;
        if (curl_easy_getinfo(h, CURLINFO_COOKIELIST, &cookies) == CURLE_OK) {
            for (const curl_slist *c = cookies; c; c = c->next)
                answer.cookieLines.emplace_back(c->data);
            curl_slist_free_all(cookies);
        }
    }
    if (code != CURLE_OK) {
        answer.error = transfer.headersOverCap ? "answer headers too large"
                       : transfer.overCap      ? "answer too large"
                       : errorText[0]          ? errorText
                                               : curl_easy_strerror(code);
        return answer;
    }
    answer.received = true;
    answer.body = std::move(transfer.body);
    if (answer.status >= 400) {
        answer.error = "HTTP status " + std::to_string(answer.status);
        return answer;
    }
    answer.ok = true;
    return answer;
}

} // namespace quillora
