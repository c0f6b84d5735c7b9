/*
 * Holds the vendor addresses and gates requests until the TLS trust is known. The constructor
 * builds the addresses and clients, then loads the trust directly or on a worker thread; useTrust
 * hands it to every client and releases what WhenReady has queued. CheckVersion goes through that
 * gate, while ShowHelp needs only the address.
 */
#include "web/ui/VendorServices.h"

#include "app/Version.h"
#include "ui/TextConvert.h"
#include "web/VersionCheck.h"
#include "web/ui/ShowWebpage.h"
#include "web/ui/VendorClients.h"

#include <QThread>

#include <memory>
#include <utility>

namespace quillora {
namespace {

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

TVendorServices::TVendorServices(const VendorSettings &settings, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("VendorServices"));
    const VendorAddresses a = MakeVendorAddresses(settings.host);
    WelcomeURL = Q(a.WelcomeURL);
    ResourcesURL = Q(a.ResourcesURL);
    HelpURL = Q(a.HelpURL);
    DownloadURL = Q(a.DownloadURL);
    VersionURL = Q(a.VersionURL);
    // Tests the built address, as HasHost does, so HomeURL is empty exactly when HasHost is false.
    if (!a.WelcomeURL.empty())
        HomeURL = QStringLiteral("https://") + Q(settings.host) + QLatin1Char('/');
    Email = Q(settings.email);
    // The trust is still the default here; useTrust replaces it before a queued request runs.
    imageClient_ = new TImageClient(pageFetch_.trust, this);
    versionClient_ = new TVersionClient(pageFetch_.trust, this);
    // The certificates are loaded only when a request can be made.
    if (!HasHost()) {
        ready_ = true; // nothing will ever be sent
        return;
    }
    const QString caFile = Q(settings.caFile);
    if (caFile.isEmpty()) {
        useTrust(MakeTlsTrust(QString()));
        return;
    }
    // The worker fills this shared block and the finished handler reads it only afterwards, so no
    // lock is needed.
    auto loaded = std::make_shared<TlsTrust>();
    trustLoader_ = QThread::create([loaded, caFile] { *loaded = MakeTlsTrust(caFile); });
    connect(trustLoader_, &QThread::finished, this, [this, loaded] {
        trustLoader_->wait();
        delete trustLoader_;
        trustLoader_ = nullptr;
        useTrust(*loaded);
    });
    trustLoader_->start();
}

TVendorServices::~TVendorServices()
{
    // Non-null only while the loader's result hasn't been taken over. Disconnecting first keeps
    // the handler from running on a half-destroyed object.
    if (trustLoader_) {
        trustLoader_->disconnect(this);
        trustLoader_->wait();
        delete trustLoader_;
    }
}

void TVendorServices::useTrust(const TlsTrust &trust)
{
    pageFetch_.trust = trust;
    imageClient_->SetTrust(trust);
    versionClient_->SetTrust(trust);
    ready_ = true;
    // The queue is emptied and ready_ set before the requests run, so one that calls WhenReady
    // again runs at once and doesn't alter the list being walked.
    const QList<std::function<void()>> waiting = std::exchange(waiting_, {});
    for (const auto &request : waiting)
        request();
}

void TVendorServices::WhenReady(std::function<void()> request)
{
    if (ready_)
        request();
    else
        waiting_ << std::move(request);
}

QString TVendorServices::WelcomeQuery() const
{
    return WelcomeURL + QStringLiteral("?action=data&e=") + Email;
}

void TVendorServices::SetTimeouts(const FetchTimeouts &timeouts)
{
    pageFetch_.timeouts = timeouts;
    imageClient_->timeouts = timeouts;
    versionClient_->timeouts = timeouts;
}

void TVendorServices::CheckVersion()
{
    if (!HasHost())
        return;
    WhenReady([this] {
        // Built inside the request, so the time stamp is that of sending and not of queueing.
        const QString address =
            VersionURL + QStringLiteral("?v=") + QString::fromStdString(VersionTimeStamp(CurrentDayFraction()));
        versionClient_->Get(address, this, [this](const std::optional<QString> &answer) {
            if (!answer)
                return;
            // Stored even when it isn't newer; only the signal depends on the comparison.
            SOFTCHECKEDVERSION = ToQString(CheckedVersionText(ToText(*answer)));
            const Text installed(SOFTVERSION.begin(), SOFTVERSION.end());
            if (IsNewerVersion(installed, ToText(SOFTCHECKEDVERSION)))
                emit newVersionFound();
        });
    });
}

bool TVendorServices::ShowHelp()
{
    if (!HasHost())
        return false;
    // The browser's result is not passed on: true means that a host is configured, not that a page
    // opened.
    ShowWebpage(HelpURL);
    return true;
}

} // namespace quillora
