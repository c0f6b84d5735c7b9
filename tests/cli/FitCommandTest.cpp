// The fit command and analyze --profile as a user runs them: a report and a profile from a
// history file, a predicted rate after the standard columns, and bad histories refused.

#include "common/FileIO.h"
#include "support/CliRunner.h"
#include "support/OpensHistory.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quillora {
namespace {

using test::CliRun;

using test::OpensHistory;

// GoogleTest builds a new fixture for each test, so each test works with its own dir_ object;
// file() gives the full path that is both written directly and passed to the command.
class FitCommand : public ::testing::Test {
protected:
    CliRun Cli(const std::vector<std::string> &args) const { return test::RunCliIn(dir_.path(), args); }
    std::string file(const char *name) const { return (dir_ / name).string(); }
    test::TempFolder dir_;
};

TEST_F(FitCommand, ReportAndProfileThenAPredictedRateAfterTheStandardColumns)
{
    WriteFileAtomic(file("history.csv"), OpensHistory(120));
    const CliRun fit = Cli({"fit", file("history.csv"), "-o", file("profile.json")});
    ASSERT_EQ(fit.status, 0) << fit.err;
    // rfind with position 0 can match only at the very start, so this is a prefix check and not a
    // search of the whole report.
    EXPECT_EQ(fit.out.rfind("Rows used: 120 (skipped: none)\n", 0), 0u) << fit.out;
    EXPECT_NE(fit.out.find("ends_with_question"), std::string::npos);
    EXPECT_NE(ReadFileBytes(file("profile.json")).find("\"format\":\"quillora-audience-profile\""), std::string::npos);

    WriteFileAtomic(file("titles.txt"), "win free money today\nhow to win?\n");
    // The run without a profile is the baseline that the predicted output is compared with, line
    // by line.
    const CliRun plain = Cli({"analyze", file("titles.txt")});
    const CliRun predicted = Cli({"analyze", "--profile", file("profile.json"), file("titles.txt")});
    ASSERT_EQ(predicted.status, 0) << predicted.err;
    std::istringstream a(plain.out), b(predicted.out);
    std::size_t lines = 0;
    // getline drops the LF but keeps the CR, so the last character of x is its CR, at index
    // x.size() - 1. For a plain line of 20 characters, the first 19 must agree and the new field's
    // comma and quote must stand at 19 and 20.
    for (std::string x, y; std::getline(a, x) && std::getline(b, y); ++lines) {
        // Each line is the plain line with one more quoted field before its CR.
        ASSERT_GT(y.size(), x.size());
        EXPECT_EQ(y.substr(0, x.size() - 1), x.substr(0, x.size() - 1));
        EXPECT_EQ(y.substr(x.size() - 1, 2), ",\"");
        if (lines == 0) {
            EXPECT_EQ(y.substr(x.size() - 1), ",\"Predicted Rate\"\r");
        }
    }
    // One header and two titles; the count also keeps the loop from passing on empty output.
    EXPECT_EQ(lines, 3u);

    const CliRun json = Cli({"analyze", "--format", "jsonl", "--profile", file("profile.json"), file("titles.txt")});
    EXPECT_NE(json.out.find(",\"predicted_rate\":0."), std::string::npos) << json.out;
}

TEST_F(FitCommand, BadHistoriesAndProfilesAreRefused)
{
    WriteFileAtomic(file("short.csv"), OpensHistory(49));
    WriteFileAtomic(file("bad.csv"), "Title,Clicks,Impressions\r\nx,1,10\r\ny,11,10\r\n");
    WriteFileAtomic(file("untitled.csv"), "Date,Clicks\r\n1,2\r\n");
    WriteFileAtomic(file("fake.json"), "{\"format\":\"quillora-audience-profile\",\"version\":7}");
    WriteFileAtomic(file("titles.txt"), "win\n");
    struct Case {
        const char *name;
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {"too few rows", {"fit", file("short.csv")}, 1, "Only 49 usable rows in \"" + file("short.csv") + "\""},
        {"count above exposure",
         {"fit", file("bad.csv")},
         1,
         "quillora-cli: Line 3: 11 Clicks are more than 10 Impressions.\n"},
        {"no title column", {"fit", file("untitled.csv")}, 1, "No title column in"},
        {"profile of another version",
         {"analyze", "--profile", file("fake.json"), file("titles.txt")},
         1,
         "in a format this version cannot read"},
        {"profile overwritten by its own output",
         {"fit", file("short.csv"), "-o", file("short.csv")},
         2,
         "is also an input"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // The clash of input and output must leave the history byte for byte as it was. Its 49 rows
    // would be refused with status 1, so the expected status 2 shows that the clash is reported
    // first.
    EXPECT_EQ(ReadFileBytes(file("short.csv")), OpensHistory(49));
}

} // namespace
} // namespace quillora
