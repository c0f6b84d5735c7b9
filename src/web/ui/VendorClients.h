#pragma once
// The two clients the main window keeps for its whole run: the image client, which reads the
// welcome picture (no cookies, no compression), and the version client, which reads the available
// version (a cookie store for the run, gzip and deflate answers decoded). Both send the Accept
// header of the vendor requests and follow no redirects.

#include "web/FetchLimits.h"
#include "web/ui/TlsTrust.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

class TImageClient : public QObject {
    Q_OBJECT
public:
    TImageClient(const TlsTrust &trust, QObject *parent);
    // Reads url (https only) and calls done once, later, with the body of a 2xx answer, or with
    // nothing for anything else (an error status, a redirect, a network or TLS error, more than
    // WelcomeImageCap bytes). Nothing is called when context is deleted first.
    void Get(const QString &url, QObject *context, std::function<void(std::optional<QByteArray>)> done);
    void SetTrust(const TlsTrust &trust) { trust_ = trust; }

    FetchTimeouts timeouts;

private:
    TlsTrust trust_;
};

class TVersionClient : public QObject {
    Q_OBJECT
public:
    TVersionClient(const TlsTrust &trust, QObject *parent);
    // Reads url and calls done once, later, with the body of a 2xx answer as text (decoded by its
    // charset, UTF-8 otherwise), or with nothing as TImageClient does; the cap is VersionAnswerCap.
    void Get(const QString &url, QObject *context, std::function<void(std::optional<QString>)> done);
    void SetTrust(const TlsTrust &trust) { trust_ = trust; }

    FetchTimeouts timeouts;

private:
    TlsTrust trust_;
    // The cookie store for the client's lifetime, in libcurl's cookie-file lines.
    std::shared_ptr<std::vector<std::string>> cookies_ = std::make_shared<std::vector<std::string>>();
};

} // namespace quillora
