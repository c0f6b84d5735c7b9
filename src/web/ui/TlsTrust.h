#pragma once
// The certificates every web client of the program trusts: the system's, plus those of the
// "CAFile" setting. Verification is always on; nothing here can switch it off.

#include <QSslConfiguration>
#include <QString>

#include <string>

namespace quillora {

struct TlsTrust {
    // TLS 1.2 or later, the peer verified against the trusted certificates.
    QSslConfiguration ssl;
    // The same certificates as PEM for libcurl; empty when only the system's are trusted (libcurl
    // then uses the system store itself).
    std::string curlCaBundle;
};

// The trust for the clients: the system's certificates and the PEM certificates in caFile (an
// empty name, a missing file or one without certificates adds none).
TlsTrust MakeTlsTrust(const QString &caFile);

} // namespace quillora
