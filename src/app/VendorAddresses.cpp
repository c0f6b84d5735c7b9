/*
 * Turns the web settings into page addresses. ReadVendorSettings collects the raw values from the
 * environment and the settings file without checking them; the host is checked only in
 * MakeVendorAddresses, which leaves every address empty if IsPlainHost refuses it.
 */
#include "app/VendorAddresses.h"

#include "app/SettingsFile.h"

#include <cctype>
#include <cstdlib>

namespace quillora {
namespace {

bool IsPlainHost(const std::string &host)
{
    if (host.empty() || host.front() == '.' || host.front() == '-')
        return false;
    const auto colon = host.find(':');
    // Without a colon, find gives npos and substr takes the whole text as the name.
    const std::string name = host.substr(0, colon);
    if (name.empty())
        return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '.')
            return false;
    if (colon != std::string::npos) {
        // Everything after the first colon must be one to five digits: "host:8443" passes, while
        // "host:" and "host:80:90" do not.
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

std::optional<std::string> ProcessEnvironment(const char *name)
{
    // Copied into a string because a later change to the environment may invalidate the pointer
    // from getenv.
    if (const char *value = std::getenv(name))
        return std::string(value);
    return std::nullopt;
}

VendorSettings ReadVendorSettings(const std::filesystem::path &iniFile, const EnvironmentLookup &environment)
{
    VendorSettings s;
    // value_or evaluates its argument first, so the file is read even when the variable is set. A
    // variable set to empty still wins, which turns the host off.
    s.host = environment(VendorHostVariable).value_or(ReadSetting(iniFile, WebSection, WebHostKey, ""));
    s.caFile = environment(CAFileVariable).value_or(ReadSetting(iniFile, WebSection, WebCAFileKey, ""));
    s.email = ReadSetting(iniFile, WebSection, WebEmailKey, "");
    return s;
}

} // namespace quillora
