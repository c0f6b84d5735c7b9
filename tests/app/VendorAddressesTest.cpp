#include "app/VendorAddresses.h"

#include <gtest/gtest.h>

TEST(VendorAddresses, BuiltFromTheHostSetting)
{
    const auto a = quillora::MakeVendorAddresses("www.example.com");
    EXPECT_EQ(a.WelcomeURL, "https://www.example.com/apps/quillora/welcome.php");
    EXPECT_EQ(a.ResourcesURL, "https://www.example.com/resources.php");
    EXPECT_EQ(a.HelpURL, "https://www.example.com/apps/quillora/help.php");
    EXPECT_EQ(a.DownloadURL, "https://www.example.com/apps/quillora/download.php");
    EXPECT_EQ(a.VersionURL, "https://www.example.com/apps/quillora/version.php");
    EXPECT_EQ(quillora::MakeVendorAddresses("localhost:8443").HelpURL, "https://localhost:8443/apps/quillora/help.php");
}

TEST(VendorAddresses, NoOrForgedHostGivesNoAddresses)
{
    for (const char *host : {"", "evil.com/x?", "user@host", "host:", "host:99999x", ".host", "a b", "host:port"}) {
        const auto a = quillora::MakeVendorAddresses(host);
        EXPECT_TRUE(a.WelcomeURL.empty() && a.VersionURL.empty() && a.HelpURL.empty()) << host;
    }
}
