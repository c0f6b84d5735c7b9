#include "web/ui/TlsTrust.h"

#include <QSslCertificate>
#include <QSslSocket>

namespace quillora {

TlsTrust MakeTlsTrust(const QString &caFile)
{
    TlsTrust trust;
    trust.ssl = QSslConfiguration::defaultConfiguration();
    trust.ssl.setProtocol(QSsl::TlsV1_2OrLater);
    trust.ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (caFile.isEmpty())
        return trust;
    const QList<QSslCertificate> extra =
        QSslCertificate::fromPath(caFile, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (extra.isEmpty())
        return trust;
    // Setting the list replaces the certificates loaded on demand, so the system's go in too.
    QList<QSslCertificate> all = QSslConfiguration::systemCaCertificates();
    all += extra;
    trust.ssl.setCaCertificates(all);
    for (const QSslCertificate &certificate : all)
        trust.curlCaBundle += certificate.toPem().toStdString();
    return trust;
}

} // namespace quillora
