#pragma once
// The main window's link to the vendor's web site: the web settings and addresses, the trust of
// the clients, the image and version clients, the version check and the help command. Without a
// host nothing here sends a request.

#include "app/VendorAddresses.h"
#include "web/ui/CorvaneConnect.h"

#include <QList>
#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>

class QThread;

namespace quillora {

class TImageClient;
class TVersionClient;

class TVendorServices : public QObject {
    Q_OBJECT
public:
    // settings as read at start-up.
    TVendorServices(const VendorSettings &settings, QObject *parent);
    // Waits for the certificate loader when it still runs.
    ~TVendorServices() override;

    // True when a vendor host is configured (a valid one: the addresses are built from it).
    bool HasHost() const { return !WelcomeURL.isEmpty(); }

    QString WelcomeURL;
    QString ResourcesURL;
    QString HelpURL;
    QString DownloadURL;
    QString VersionURL;
    // The home page of the vendor's host ("https://host/"); empty without a host.
    QString HomeURL;
    // The user's e-mail address for the welcome query; may be empty.
    QString Email;
    // The available version as last read, at most seven characters.
    QString SOFTCHECKEDVERSION;
    // The link of the welcome image; empty until an image has been shown.
    QString WelcomeImageURL;

    // The welcome query: WelcomeURL + "?action=data&e=" + Email, the value as it is.
    QString WelcomeQuery() const;
    const FetchSetup &PageFetch() const { return pageFetch_; }
    TImageClient &ImageClient() { return *imageClient_; }
    TVersionClient &VersionClient() { return *versionClient_; }
    // Runs request at once when the clients' certificates are loaded, otherwise as soon as they
    // are (an extra CA file means reading every system certificate too, which takes a moment and
    // is done on a worker thread).
    void WhenReady(std::function<void()> request);
    // Shorter time limits for every client (tests only).
    void SetTimeouts(const FetchTimeouts &timeouts);

    // Asks the version endpoint for the available version (nothing without a host); when it is
    // newer than the installed one, newVersionFound follows. Failures end the check silently.
    void CheckVersion();
    // With a host opens HelpURL in the browser and returns true; without one returns false (the
    // help window then shows the page carried by the program).
    bool ShowHelp();

signals:
    void newVersionFound();

private:
    void useTrust(const TlsTrust &trust);

    bool ready_ = false;
    QList<std::function<void()>> waiting_;
    QThread *trustLoader_ = nullptr;
    FetchSetup pageFetch_;
    TImageClient *imageClient_;
    TVersionClient *versionClient_;
};

} // namespace quillora
