#include "app/VendorAddresses.h"

#include <cctype>

namespace quillora {
namespace {

bool IsPlainHost(const std::string &host)
{
    if (host.empty() || host.front() == '.' || host.front() == '-')
        return false;
    const auto colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty())
        return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '.')
            return false;
    if (colon != std::string::npos) {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5)
            return false;
        for (unsigned char c : port)
            if (!std::isdigit(c))
                return false;
    }
    return true;
}

} // namespace

VendorAddresses MakeVendorAddresses(const std::string &host)
{
    VendorAddresses a;
    if (!IsPlainHost(host))
        return a;
    const std::string base = "https://" + host + "/";
    a.WelcomeURL = base + "apps/quillora/welcome.php";
    a.ResourcesURL = base + "resources.php";
    a.HelpURL = base + "apps/quillora/help.php";
    a.DownloadURL = base + "apps/quillora/download.php";
    a.VersionURL = base + "apps/quillora/version.php";
    return a;
}

} // namespace quillora
