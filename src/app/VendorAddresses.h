#pragma once
// The vendor's web addresses, built from the host setting. There is no built-in host: without
// one every address is empty and nothing is fetched.

#include <string>

namespace quillora {

struct VendorAddresses {
    std::string WelcomeURL;
    std::string ResourcesURL;
    std::string HelpURL;
    std::string DownloadURL;
    std::string VersionURL;
};

inline constexpr const char *VendorHostKey = "VendorHost";

// "https://" + host + "/" + each page's path; all empty when host is empty or is not a plain
// host name (letters, digits, "-", "." and an optional ":port"), so a setting cannot smuggle a
// path, user name or other scheme into the addresses.
VendorAddresses MakeVendorAddresses(const std::string &host);

} // namespace quillora
