#pragma once
// The vendor's web addresses, built from the host setting, and the web settings themselves. There
// is no built-in host: without one every address is empty and nothing is fetched.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quillora {

struct VendorAddresses {
    std::string WelcomeURL;
    std::string ResourcesURL;
    std::string HelpURL;
    std::string DownloadURL;
    std::string VersionURL;
};

// "https://" + host + "/" + each page's path; all empty when host is empty or is not a plain
// host name (letters, digits, "-", "." and an optional ":port"), so a setting cannot smuggle a
// path, user name or other scheme into the addresses.
VendorAddresses MakeVendorAddresses(const std::string &host);

// The environment variables that override the settings file's "WEB" keys "Host" and "CAFile".
inline constexpr const char *VendorHostVariable = "QUILLORA_VENDOR_HOST";
inline constexpr const char *CAFileVariable = "QUILLORA_CA_FILE";

struct VendorSettings {
    std::string host;
    std::string caFile;
    std::string email;
};

// A lookup of an environment variable: nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char *name)>;
// The process's environment.
std::optional<std::string> ProcessEnvironment(const char *name);

// The "WEB" settings of iniFile; a set variable (even an empty one) replaces "Host" or "CAFile".
// Missing file or keys give empty values.
VendorSettings ReadVendorSettings(const std::filesystem::path &iniFile,
                                  const EnvironmentLookup &environment = ProcessEnvironment);

} // namespace quillora
