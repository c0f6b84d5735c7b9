/*
 * Checks how a host setting becomes a set of web addresses and where that setting comes from.
 * MakeVendorAddresses puts an acceptable host into fixed https addresses and leaves them empty for
 * a host it refuses. ReadVendorSettings takes the host, the certificate file and the e-mail
 * address from the [WEB] section and lets variables, fetched through a lookup function, replace
 * the first two.
 */
#include "app/VendorAddresses.h"

#include "common/FileIO.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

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
    // A slash, question mark, at sign or space in the host could change which server or path the
    // finished address names. A colon must be followed by a port number, so "host:" and
    // "host:port" are refused too.
    for (const char *host : {"", "evil.com/x?", "user@host", "host:", "host:99999x", ".host", "a b", "host:port"}) {
        const auto a = quillora::MakeVendorAddresses(host);
        EXPECT_TRUE(a.WelcomeURL.empty() && a.VersionURL.empty() && a.HelpURL.empty()) << host;
    }
}

TEST(VendorAddresses, WebSettingsFromTheFileAndTheEnvironment)
{
    quillora::test::TempFolder folder;
    const auto ini = folder.path() / "quillora.ini";
    quillora::WriteFileAtomic(ini, "[SETTINGS]\r\nWorkingDir=/x/\r\n[WEB]\r\nHost = vendor.example\r\n"
                                   "CAFile=/etc/own-ca.pem\r\nEmail=me@example.com\r\n");
    struct Case {
        const char *name;
        std::map<std::string, std::string> environment;
        quillora::VendorSettings expected;
    };
    const Case cases[] = {
        {"file only", {}, {"vendor.example", "/etc/own-ca.pem", "me@example.com"}},
        {"variables override",
         {{"QUILLORA_VENDOR_HOST", "127.0.0.1:8443"}, {"QUILLORA_CA_FILE", "/tmp/ca.pem"}},
         {"127.0.0.1:8443", "/tmp/ca.pem", "me@example.com"}},
        {"an empty variable switches the host off",
         {{"QUILLORA_VENDOR_HOST", ""}},
         {"", "/etc/own-ca.pem", "me@example.com"}},
    };
    for (const Case &c : cases) {
        // The lookup tells an unset variable (nullopt, the file's value stays) from one set to
        // nothing (an empty string, which replaces the file's host). Answering from a map keeps
        // the real environment out of the test.
        const auto lookup = [&](const char *name) -> std::optional<std::string> {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        const auto s = quillora::ReadVendorSettings(ini, lookup);
        EXPECT_EQ(s.host, c.expected.host) << c.name;
        EXPECT_EQ(s.caFile, c.expected.caFile) << c.name;
        EXPECT_EQ(s.email, c.expected.email) << c.name;
    }
    const auto none =
        quillora::ReadVendorSettings(folder.path() / "missing.ini", [](const char *) { return std::nullopt; });
    EXPECT_TRUE(none.host.empty() && none.caFile.empty() && none.email.empty());
}
