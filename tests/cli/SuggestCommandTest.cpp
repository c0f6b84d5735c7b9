// The suggest command as a user runs it: scored rewrites per title, as text or JSON lines, the
// same bytes for every worker count, each stated score the analyze command's.

#include "common/FileIO.h"
#include "support/CliRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>

namespace quillora {
namespace {

using test::CliRun;

class SuggestCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives free and phone their replacements, all of which are also in the power-word list
        // below.
        WriteFileAtomic(dir_ / "thes.txt", "UTF-8\n"
                                           "free|1\n"
                                           "(adj)|complimentary|gratis\n"
                                           "phone|1\n"
                                           "(noun)|telephone\n");
        WriteFileAtomic(dir_ / "power.txt", "complimentary\r\namazing\r\ntelephone\r\nwin\r\n");
        WriteFileAtomic(dir_ / "titles.txt", "win a free phone now\r\nbuy a phone today\r\n\r\nWin a Free Phone\r\n");
    }

    // Runs the program in the test's folder with the fixture's word lists. The first argument must
    // be the command, as the options are inserted right after it, and only suggest is given the
    // thesaurus.
    CliRun Cli(std::vector<std::string> args) const
    {
        args.insert(args.begin() + 1, {"--power-words", (dir_ / "power.txt").string()});
        if (args[0] == "suggest")
            args.insert(args.begin() + 1, {"--thesaurus", (dir_ / "thes.txt").string()});
        return test::RunCliIn(dir_.path(), args);
    }

    test::TempFolder dir_;
};

TEST_F(SuggestCommand, TextLinesRankEachTitleAndItsRewrites)
{
    const CliRun r = Cli({"suggest", "--count", "2", "buy a phone today"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Rank 0 is the title as given, with no edits. The third column is the gain over it: 62.00 -
    // 20.75 = 41.25 and 61.13 - 20.75 = 40.38. The article follows the added word, so a becomes an
    // before amazing.
    EXPECT_EQ(r.out, "0\t20.75\t0.00\tbuy a phone today\t\n"
                     "1\t62.00\t41.25\tbuy a complimentary telephone today\tphone \u2192 telephone (power word); "
                     "added 'complimentary' before 'phone'\n"
                     "2\t61.13\t40.38\tbuy an amazing telephone today\tphone \u2192 telephone (power word); "
                     "added 'amazing' before 'phone'\n");
    EXPECT_TRUE(r.err.empty());
}

TEST_F(SuggestCommand, StatedScoresAreTheAnalyzeScoresAndTypedInJson)
{
    const CliRun r = Cli({"suggest", "--format", "jsonl", "--file", (dir_ / "titles.txt").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string suggested;
    std::map<std::string, std::string> stated;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        ASSERT_TRUE(j["score"].is_number() && j["gain"].is_number() && j["rank"].is_number_unsigned());
        ASSERT_TRUE(j["edits"].is_array() && j["title"].is_string() && j["input"].is_string());
        // The number's digits are those of the score cell.
        const std::size_t at = line.find("\"score\":") + 8;
        // Cuts the digits out of the line itself, from behind the 8 characters of the key up to
        // the next comma, because a parsed number would lose its trailing zeros.
        stated[j["title"]] = line.substr(at, line.find(',', at) - at);
        suggested += j["title"].get<std::string>() + "\n";
    }
    // Without this, an empty output would pass, as there would be no scores to compare.
    ASSERT_GT(stated.size(), 3u);
    WriteFileAtomic(dir_ / "suggested.txt", suggested);
    const CliRun analyzed = Cli({"analyze", "--format", "jsonl", (dir_ / "suggested.txt").string()});
    ASSERT_EQ(analyzed.status, 0) << analyzed.err;
    std::istringstream rows(analyzed.out);
    std::size_t checked = 0;
    for (std::string line; std::getline(rows, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        // A title that was not suggested gets an empty entry from the map and so fails here.
        EXPECT_EQ(stated[j["title"]], j["cells"][8].get<std::string>()) << j["title"];
        ++checked;
    }
    // The file has a line per suggestion and the map an entry per distinct title, so this also
    // counts on no title being suggested twice.
    EXPECT_EQ(checked, stated.size());
}

TEST_F(SuggestCommand, SameBytesForEveryWorkerCount)
{
    const std::string file = (dir_ / "titles.txt").string();
    const CliRun one = Cli({"suggest", "-j", "1", "--file", file});
    // Naming the format here and not above also shows that txt is the default.
    const CliRun four = Cli({"suggest", "-j", "4", "--file", file, "--format", "txt"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, four.out);
}

// Status 2 stands for a wrong call, status 1 for a file that cannot be read. The second message
// must name the file, with nothing written to the output.
TEST_F(SuggestCommand, UsageAndFileErrors)
{
    const CliRun none = Cli({"suggest"});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "quillora-cli: suggest: give a TITLE or --file FILE\n");
    const CliRun missing = Cli({"suggest", "--file", (dir_ / "missing.txt").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("missing.txt"), std::string::npos) << missing.err;
    EXPECT_TRUE(missing.out.empty());
}

} // namespace
} // namespace quillora
