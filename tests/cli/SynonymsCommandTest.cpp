// The synonyms command as a user runs it: the editor's rows per word, as text or JSON lines.

#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "editor/Thesaurus.h"
#include "support/CliRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillora {
namespace {

using test::CliRun;

// Each test gets its own folder holding a small thesaurus and a power-word file, and runs the
// program there through Cli. A test that passes neither path makes the program fall back on its
// own data.
class SynonymsCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first line names the encoding. After it, each entry is a line "word|count" followed
        // by that many lines of meanings, so "home run|2" needs exactly two lines below it. The
        // byte \xe9 is the é of ISO 8859-1, while the tests type it as UTF-8, so a match proves
        // that both sides are decoded.
        WriteFileAtomic(thesaurus(), "ISO8859-1\r\n"
                                     "home run|2\r\n"
                                     "(noun)|homer|base hit (generic term)|city\r\n"
                                     "(verb)|homer|City (generic term)\r\n"
                                     "caf\xe9|1\r\n"
                                     "(noun)|coffee shop\r\n");
        // The capitals and outer spaces are deliberate: " CITY " still has to mark "city" as a
        // power word.
        WriteFileAtomic(powerWords(), " CITY \r\nhomer\r\n");
    }

    std::filesystem::path thesaurus() const { return dir_ / "thes.fdat"; }
    std::filesystem::path powerWords() const { return dir_ / "power.txt"; }

    CliRun Cli(const std::vector<std::string> &args) const { return test::RunCliIn(dir_.path(), args); }

    test::TempFolder dir_;
};

TEST_F(SynonymsCommand, TextRowsPerWord)
{
    // The text format is the default, and has both names.
    for (const std::vector<std::string> &format :
         {std::vector<std::string>{}, {"--format", "text"}, {"--format", "txt"}}) {
        // " Home Run" differs from the entry in case and by a leading space. It must be found all
        // the same and printed back as typed.
        std::vector<std::string> args{"synonyms",      "--thesaurus",         thesaurus().string(),
                                      "--power-words", powerWords().string(), " Home Run",
                                      "nothing",       "CAF\xc3\xa9"};
        // The format goes in right after the command name, because from the first word on every
        // argument counts as a word.
        args.insert(args.begin() + 1, format.begin(), format.end());
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        // The verb's "homer" gives no row since the noun has already listed it, yet "City (generic
        // term)" stays beside "city". Its "yes" shows that the bracketed note is ignored when
        // power words are looked up. "nothing" has no entry and leaves no trace in the text
        // format.
        EXPECT_EQ(r.out, " Home Run\tnoun\thomer\tyes\n"
                         " Home Run\tnoun\tbase hit (generic term)\tno\n"
                         " Home Run\tnoun\tcity\tyes\n"
                         " Home Run\tverb\tCity (generic term)\tyes\n"
                         "CAF\xc3\xa9\tnoun\tcoffee shop\tno\n");
    }
}

TEST_F(SynonymsCommand, JsonLinesWithAnEmptyListForAWordWithoutEntry)
{
    const CliRun r = Cli({"synonyms", "--format", "jsonl", "--thesaurus", thesaurus().string(), "--power-words",
                          powerWords().string(), "nothing", "home run"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The lines follow the order of the arguments, and a word without an entry still gets its
    // line, so a reader can pair lines with words by position.
    EXPECT_EQ(r.out, "{\"word\":\"nothing\",\"synonyms\":[]}\n"
                     "{\"word\":\"home run\",\"synonyms\":["
                     "{\"type\":\"noun\",\"alternate\":\"homer\",\"power_word\":true},"
                     "{\"type\":\"noun\",\"alternate\":\"base hit (generic term)\",\"power_word\":false},"
                     "{\"type\":\"noun\",\"alternate\":\"city\",\"power_word\":true},"
                     "{\"type\":\"verb\",\"alternate\":\"City (generic term)\",\"power_word\":true}]}\n");
}

TEST_F(SynonymsCommand, EveryArgumentAfterTheFirstWordIsAWord)
{
    struct Case {
        const char *name;
        std::vector<std::string> args; // after the options that name the files and the format
        std::vector<std::string> words;
    };
    // Only the first "--" is dropped, wherever it stands: "city -- -x --" gives the words "city",
    // "-x" and "--".
    const Case cases[] = {
        {"a word like a short option", {"city", "-hold"}, {"city", "-hold"}},
        {"a word like the help", {"city", "--help", "-h"}, {"city", "--help", "-h"}},
        {"a word like an option with a value", {"city", "--format", "text"}, {"city", "--format", "text"}},
        {"a leading word after --", {"--", "-hold", "city"}, {"-hold", "city"}},
        {"-- among the words, once", {"city", "--", "-x", "--"}, {"city", "-x", "--"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The real options come before the words of the case. In the third case a later "--format
        // text" must not switch the output, or the JSON parsing below would throw.
        std::vector<std::string> args = {"synonyms",           "--format=jsonl", "--thesaurus",
                                         thesaurus().string(), "--power-words",  powerWords().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> words;
        for (std::string_view line : SplitByteLineViews(r.out))
            words.push_back(nlohmann::json::parse(line)["word"]);
        EXPECT_EQ(words, c.words);
    }
}

// Without options the first-start thesaurus and power-word file of the data folder are used.
TEST_F(SynonymsCommand, ProgramsOwnThesaurus)
{
    const CliRun r = Cli({"synonyms", "--format", "jsonl", "Happy", ".22"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The expected rows come from the same carried thesaurus, searched directly, so the test holds
    // no copy of its contents.
    const auto index = ThesaurusIndex::FromBytes(CarriedDataFileBytes(CarriedThesaurus()));
    // Read after the run, since the fixture does not write this file itself.
    const PowerWordKeys keys(SplitLines(DecodeWindows1252(ReadFileBytes(dir_ / "home" / "PowerWordsData.txt"))));
    std::size_t line = 0;
    for (std::string_view word : {"Happy", ".22"}) {
        const auto got = nlohmann::json::parse(SplitByteLineViews(r.out).at(line++));
        const SynonymList expected = index->Search(DecodeUtf8(word), keys);
        // This has to be an ASSERT: the loop below uses one index for both lists.
        ASSERT_EQ(got["synonyms"].size(), expected.rows.size()) << word;
        // Without this, two empty lists would agree and the test would prove nothing.
        ASSERT_FALSE(expected.rows.empty());
        for (std::size_t i = 0; i < expected.rows.size(); ++i) {
            EXPECT_EQ(got["synonyms"][i]["alternate"], expected.rows[i].word);
            EXPECT_EQ(got["synonyms"][i]["power_word"], expected.rows[i].powerWord);
        }
    }
}

TEST_F(SynonymsCommand, UnreadableFilesAreErrors)
{
    struct Case {
        const char *name;
        std::vector<std::string> args;
        const char *message;
    };
    const std::string missing = (dir_ / "missing.txt").string();
    const Case cases[] = {
        {"thesaurus missing", {"--thesaurus", missing}, "No such file or directory"},
        {"thesaurus is a folder", {"--thesaurus", dir_.path().string()}, "Is a directory"},
        {"power words missing",
         {"--thesaurus", thesaurus().string(), "--power-words", missing},
         "No such file or directory"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"synonyms"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("home run");
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, 1) << c.name;
        // A failing run must print no rows at all, so a script can't take part of a result for the
        // whole.
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
}

} // namespace
} // namespace quillora
