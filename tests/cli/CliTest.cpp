/*
 * Runs the built command-line tool as a child process and compares its exit status, output bytes
 * and files with what the analysis and format code gives when called directly. The suite shares
 * one temporary folder with a home, a power-word list and the files that stand for the standard
 * streams. Runs go through Run, or through Start and RunOnTerminal where a test needs a signal or
 * a terminal. Each Run overwrites the stream files, so results are compared through the CliResult
 * it returns. Expected tables come from AnalysedTable, which scores with the same data files as
 * the tool.
 */
#include "analysis/TitleAnalysis.h"
#include "app/Version.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "titles/CsvFormat.h"
#include "titles/DataFileFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quillora {
namespace {

namespace fs = std::filesystem;

// A status of -1 stands for a run that did not end in a normal exit, which no expected status
// equals.
struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Single quotes keep the shell from reading anything inside them, save the quote itself. That one
// closes the string, adds an escaped quote and opens the string again: it's becomes 'it'\''s'. An
// empty string becomes '', which still reaches the tool as an argument, as the case with an empty
// output name needs.
std::string ShellQuoted(const std::string &s)
{
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q.push_back(c);
    }
    return q + "'";
}

// The folder and its data files are made once and shared by the whole suite. A test that needs a
// damaged, empty or read-only home therefore makes a folder of its own and passes it to Run,
// leaving home() as it is for the tests after it.
class CliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Ids are used again in time, so a folder left by an earlier process is removed first.
        dir_ = fs::temp_directory_path() / ("quillora-cli-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(home());
        // The list has to stand before the run below, which names it. That run's results are
        // ignored: it is there for the lexicons it leaves in the home, which Files() later points
        // to.
        WriteFileAtomic(powerWords(), "win\r\nfree\r\nsecret\r\nfree gift\r\n");
        Run({"analyze", "--power-words", powerWords().string()}); // writes the data files into the home
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static fs::path home() { return dir_ / "home"; }
    static fs::path powerWords() { return dir_ / "power.txt"; }
    static fs::path file(const std::string &name) { return dir_ / name; }

    // Runs the tool with args, stdinBytes on its standard input and QUILLORA_HOME set to homeDir.
    static CliResult Run(const std::vector<std::string> &args, const std::string &stdinBytes = {},
                         const fs::path &homeDir = home())
    {
        // Standard input is a real file in the suite's folder, not a pipe. The test that names
        // this same file as the output depends on that.
        WriteFileAtomic(file("stdin"), stdinBytes);
        // An assignment in front of a command holds for that command alone, so the test program's
        // own environment stays unchanged and each run can have another home.
        std::string cmd = "QUILLORA_HOME=";
        cmd += ShellQuoted(homeDir.string());
        cmd += ' ';
        cmd += ShellQuoted(QUILLORA_CLI_PATH);
        for (const std::string &a : args) {
            cmd += ' ';
            cmd += ShellQuoted(a);
        }
        // The shell opens and empties the output files before it starts the tool. A run that
        // prints nothing therefore reads back as empty, not as the text of the run before it.
        for (const auto &[redirect, name] : {std::pair{" <", "stdin"}, {" >", "stdout"}, {" 2>", "stderr"}}) {
            cmd += redirect;
            cmd += ShellQuoted(file(name).string());
        }
        const int raw = std::system(cmd.c_str());
        CliResult r;
        // The value of std::system is a wait status, not an exit code. If the call itself fails it
        // gives -1, which does not count as a normal exit either, so r.status becomes -1 in that
        // case too.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = ReadFileBytes(file("stdout"));
        r.err = ReadFileBytes(file("stderr"));
        return r;
    }

    // Starts the tool with args, standard input from stdinFile, standard output discarded and the
    // signals a shell would leave at their defaults; returns its process id.
    static pid_t Start(const std::vector<std::string> &args, const fs::path &stdinFile)
    {
        // The parent returns at once with the child's id, or with -1 if the fork failed; the rest
        // of the function runs in the child. The caller has to wait for the child itself.
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        // A signal the parent ignores stays ignored across exec. Without this reset, a test
        // program started with SIGINT or SIGHUP ignored would pass that on, and the signals sent
        // by the tests might not end the tool.
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
            ::signal(sig, SIG_DFL);
        // The signal mask also survives exec. A blocked signal would only stay pending, so the
        // child starts with nothing blocked.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::setenv("QUILLORA_HOME", home().c_str(), 1);
        ::dup2(::open(stdinFile.c_str(), O_RDONLY), 0);
        ::dup2(::open("/dev/null", O_WRONLY), 1);
        ::dup2(::open("/dev/null", O_WRONLY), 2);
        // The pointers refer to the strings in args, which live until exec replaces the process.
        // The casts are there for execv's parameter type; it does not change the strings.
        std::vector<char *> argv{const_cast<char *>(QUILLORA_CLI_PATH)};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        // execv finds the end of the list by this null pointer. It returns only on failure, and
        // _exit then ends the child without running the test program's exit handlers or writing
        // out its copied stream buffers; 127 is the status a shell uses for a command it cannot
        // find.
        argv.push_back(nullptr);
        ::execv(QUILLORA_CLI_PATH, argv.data());
        ::_exit(127);
    }

    // True once a temporary file of the writer stands in folder (waits up to a few seconds).
    static bool TemporaryAppears(const fs::path &folder)
    {
        // Looks up to 5000 times with a millisecond between looks, so a file that never appears
        // costs at least five seconds. The temporary file goes away when the run ends, so callers
        // need an input large enough for it to be seen.
        for (int i = 0; i < 5000; ++i) {
            for (const auto &e : fs::directory_iterator(folder))
                if (e.path().filename().string().starts_with(".quillora-"))
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Runs the tool with args, standard error on a terminal of its own and standard output on
    // that same terminal or into outFile; returns what the terminal received.
    static std::string RunOnTerminal(const std::vector<std::string> &args, const std::optional<fs::path> &outFile)
    {
        // O_NOCTTY keeps this terminal from becoming the test program's own. Access has to be
        // granted and the terminal unlocked before the child can open its other side by name.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return "no terminal";
        // ptsname returns a buffer that a later call may overwrite, so the name is copied before
        // the fork.
        const std::string terminal = ::ptsname(master);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setsid();
            // setsid has taken the child out of the parent's session, so the tool does not share
            // the parent's controlling terminal. Standard error always goes to the new terminal;
            // standard output goes there only when no outFile is given, which is the case where a
            // progress bar and results would mix.
            const int slave = ::open(terminal.c_str(), O_RDWR);
            ::setenv("QUILLORA_HOME", home().c_str(), 1);
            ::dup2(::open("/dev/null", O_RDONLY), 0);
            ::dup2(outFile ? ::open(outFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600) : slave, 1);
            ::dup2(slave, 2);
            std::vector<char *> argv{const_cast<char *>(QUILLORA_CLI_PATH)};
            for (const std::string &a : args)
                argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(QUILLORA_CLI_PATH, argv.data());
            ::_exit(127);
        }
        // Read as it comes, so that the tool never waits on a full terminal; the read fails once
        // the tool has gone.
        std::string shown;
        char buffer[65536];
        // Only the child opened the other side of the terminal, so its exit closes the last
        // descriptor and ends this loop. A descriptor kept open in the parent would leave read
        // waiting without end.
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, std::size_t(n));
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(master);
        return shown;
    }

    // A file of count titles that take a while to score.
    static fs::path ManyTitles(int count)
    {
        // The count is part of the name, so lists of different sizes do not overwrite each other
        // within the shared folder.
        const fs::path in = file("many-" + std::to_string(count) + ".txt");
        std::string input;
        for (int i = 0; i < count; ++i)
            input += "the secret of a free gift that will win the day number " + std::to_string(i) + "\n";
        WriteFileAtomic(in, input);
        return in;
    }

    // Names the same power-word list and the same two lexicon files that the tool reads from
    // home(). Expected and actual scores thus rest on the same bytes, and a comparison shows a
    // difference in the program, not in the data.
    static ScorerFiles Files()
    {
        ScorerFiles f;
        f.powerWordsFile = powerWords();
        f.sentiment.wordNetFile = home() / "SentiWordNetCompressed.txt";
        f.sentiment.lexiconFile = home() / "lexicon.txt";
        return f;
    }

    // The table the desktop program holds after analysing titles one by one.
    static TitleTable AnalysedTable(const std::vector<Text> &titles)
    {
        // Titles are scored one after another in input order, without the tool's workers, which
        // makes the table a reference for any number of jobs.
        TitleTable t;
        for (const Text &title : titles)
            t.rows.push_back(AnalyzeTitle(title, Files()).cells);
        return t;
    }

    static fs::path dir_;
};

fs::path CliTest::dir_;

// Six lines that give four titles: the empty line and the line with just a tab drop out, and the
// spaces around the second title are cut. The sample also mixes CR LF with LF, repeats a title,
// holds quotes and a two-byte UTF-8 letter, and ends without a break.
const std::string SampleInput = "win a free holiday today\r\n\r\n   The Secret Of Free Gift Ideas  \n"
                                "win a free holiday today\n\t\nsay \"hi\" to caf\xC3\xA9 owners";
// The repeated title is listed twice, because duplicates are kept, and capitals stand as they were
// typed.
const std::vector<Text> SampleTitles{u"win a free holiday today", u"The Secret Of Free Gift Ideas",
                                     u"win a free holiday today", u"say \"hi\" to caf\u00e9 owners"};

TEST_F(CliTest, CsvAndTxtMatchTheDesktopSave)
{
    const CliResult csv = Run({"analyze", "--power-words", powerWords().string()}, SampleInput);
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    EXPECT_EQ(csv.out, CsvFileBytes(AnalysedTable(SampleTitles)));
    // A dash as the input name means standard input, just as naming no input does, so both runs
    // read the same bytes.
    const CliResult txt = Run({"analyze", "--format", "txt", "--power-words", powerWords().string(), "-"}, SampleInput);
    EXPECT_EQ(txt.out, csv.out);
}

TEST_F(CliTest, QrlxIsADataFileTheDesktopLoads)
{
    const fs::path out = file("out.qrlx");
    const CliResult r =
        Run({"analyze", "--format", "qrlx", "--power-words", powerWords().string(), "-o", out.string()}, SampleInput);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const TitleTable expected = AnalysedTable(SampleTitles);
    // The bytes must equal what the desktop's writer makes of the same table. Reading them back as
    // well shows that the rows survive the way out and in again, which equal bytes alone would not
    // show.
    EXPECT_EQ(ReadFileBytes(out), DataFileBytes(expected));
    EXPECT_EQ(ReadDataFile(out).rows, expected.rows);
}

TEST_F(CliTest, JsonlHoldsCellsScoresAndRecordValues)
{
    const CliResult r = Run({"analyze", "--format", "jsonl", "--power-words", powerWords().string()}, SampleInput);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Text> lines = SplitLines(DecodeUtf8(r.out));
    // One object per title: the blank lines of the input leave no object behind, so a line's index
    // here is the index in SampleTitles.
    ASSERT_EQ(lines.size(), SampleTitles.size());
    const nlohmann::json first = nlohmann::json::parse(EncodeUtf8(lines[0]));
    EXPECT_EQ(first["title"], "win a free holiday today");
    ASSERT_EQ(first["cells"].size(), 9u);
    EXPECT_EQ(first["cells"][1], "<b>win</b> a <b>free</b> holiday today");
    EXPECT_EQ(first["cells"][8], "61.08");
    // Scores as their cells show them, counts and values as numbers, texts as they stand.
    EXPECT_NE(r.out.find("\"power_score\":40,\"length_score\":75,\"sentiment_score\":85,\"overall_score\":61.08,"),
              std::string::npos)
        << r.out;
    // The raw text is searched because parsing hides how a number was written. The value needs its
    // ".0" to be read back as a floating-point number, which the type check further down relies
    // on.
    EXPECT_NE(r.out.find("\"senti_value\":-2.0}"), std::string::npos) << r.out;
    EXPECT_EQ(first["powerwords_found"], "win,free");
    // "win" and "free" are two of the title's five words, 40 in a hundred, which goes with the
    // power_score of 40 above.
    EXPECT_EQ(first["powerwords_count"], 2);
    EXPECT_EQ(first["word_count"], 5);
    EXPECT_EQ(first["word_score"], 80);
    // Spaces count as characters: the five words have 3, 1, 4, 7 and 5 letters, 20 in all, and
    // four spaces make it 24.
    EXPECT_EQ(first["char_count"], 24);
    EXPECT_EQ(first["char_score"], 69);
    EXPECT_TRUE(first["word_count"].is_number_integer());
    EXPECT_TRUE(first["senti_value"].is_number_float());
    EXPECT_TRUE(first["overall_score"].is_number_float());
    EXPECT_EQ(first["senti_polarity"], "NEG");
    EXPECT_EQ(first["senti_polarity_more"], "Weak negative");
    // The title, the cells and the four scores are the six; the thirteen others are the record's
    // values. A field added to the output has to be counted here.
    EXPECT_EQ(first.size(), 6u + 13u);
    const nlohmann::json last = nlohmann::json::parse(EncodeUtf8(lines[3]));
    EXPECT_EQ(last["title"], "say \"hi\" to caf\xC3\xA9 owners");
    // A filter on a count compares numbers: only the titles of more than five words pass.
    int longer = 0;
    // The titles have 5, 6, 5 and 5 words, so just the second passes. Counts held as text would
    // all pass, since the library orders values of different types by type and puts strings after
    // numbers.
    for (const Text &line : lines)
        longer += nlohmann::json::parse(EncodeUtf8(line))["word_count"] > 5 ? 1 : 0;
    EXPECT_EQ(longer, 1);
}

TEST_F(CliTest, FormatNamesAndStandardOutputAsADash)
{
    const std::vector<std::string> list{"--power-words", powerWords().string()};
    // Puts the suite's power-word list behind the given options. Without it the tool would score
    // with the list in the home, and the result could not match AnalysedTable.
    auto args = [&](std::vector<std::string> a) {
        a.insert(a.end(), list.begin(), list.end());
        return a;
    };
    const std::string expected = CsvFileBytes(AnalysedTable(SampleTitles));
    for (const auto &a : {args({"analyze", "--format", "text"}), args({"analyze", "--format", "txt", "-o", "-"}),
                          args({"analyze", "--output", "-", "-"})}) {
        const CliResult r = Run(a, SampleInput);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected);
    }
    // A dash must never be taken as a file name, whether it is looked up in the working folder or
    // in the suite's folder.
    EXPECT_FALSE(fs::exists("-"));
    EXPECT_FALSE(fs::exists(dir_ / "-"));
}

TEST_F(CliTest, InputColumnAndSpreadsheetSafeFields)
{
    const std::string input = "Win a FREE holiday\n=HYPERLINK(\"http://x\",\"free\")\n";
    const std::vector<std::string> list{"--power-words", powerWords().string()};
    auto args = [&](std::vector<std::string> a) {
        a.insert(a.end(), list.begin(), list.end());
        return a;
    };
    const CliResult plain = Run(args({"analyze"}), input);
    const CliResult withInput = Run(args({"analyze", "--input-column"}), input);
    ASSERT_EQ(withInput.status, 0) << withInput.err;
    const auto plainLines = SplitByteLineViews(plain.out);
    const auto lines = SplitByteLineViews(withInput.out);
    ASSERT_EQ(lines.size(), 3u);
    // The extra column stands in front and the rest of each line is the same as without the
    // option, in the header as in the rows.
    EXPECT_EQ(lines[0], "\"Input\"," + std::string(plainLines[0]));
    EXPECT_EQ(lines[1], "\"Win a FREE holiday\"," + std::string(plainLines[1]));
    // The input column keeps the title as typed, while the title column after it is in small
    // letters. Each quoted field takes 20 characters and its comma one, which gives the 42
    // compared here.
    EXPECT_EQ(lines[1].substr(0, 42), "\"Win a FREE holiday\",\"win a free holiday\",");
    EXPECT_EQ(lines[2], "\"=HYPERLINK(\"\"http://x\"\",\"\"free\"\")\"," + std::string(plainLines[2]));

    // The guarded output differs only in the quote marks before formula starts.
    const CliResult safe = Run(args({"analyze", "--format", "txt", "--input-column", "--spreadsheet-safe"}), input);
    ASSERT_EQ(safe.status, 0) << safe.err;
    std::string expected = withInput.out;
    // A field that begins with a minus sign, such as a negative value, counts as a formula start
    // too. The mark goes between the opening quote and the sign, two places after the comma, and
    // the search goes on behind it.
    for (std::size_t at = expected.find(",\"-"); at != std::string::npos; at = expected.find(",\"-", at + 3))
        expected.insert(at + 2, 1, '\'');
    for (std::size_t at = expected.find("\"=HYPERLINK"); at != std::string::npos;
         at = expected.find("\"=HYPERLINK", at + 3))
        expected.insert(at + 1, 1, '\'');
    // The title column holds the same formula in small letters, so it needs its own pass; the
    // search is sensitive to case.
    for (std::size_t at = expected.find("\"=hyperlink"); at != std::string::npos;
         at = expected.find("\"=hyperlink", at + 3))
        expected.insert(at + 1, 1, '\'');
    EXPECT_EQ(safe.out, expected);
    EXPECT_NE(safe.out.find("\n\"'=HYPERLINK(\"\"http://x\"\",\"\"free\"\")\",\"'=hyperlink("), std::string::npos)
        << safe.out;
}

TEST_F(CliTest, ParallelOutputEqualsSerialOutput)
{
    std::string input;
    const char *words[] = {"free", "secret", "win", "the", "best", "ways", "to", "cook", "gift", "today", "holiday"};
    for (int i = 0; i < 3000; ++i) {
        // Titles get 2 to 10 words and a number, so work is uneven and workers finish out of turn.
        // The words follow from the indexes, with no random choice: title 0 takes words 0 and 3
        // and reads "free the 0".
        for (int w = 0; w < 2 + i % 9; ++w)
            input += std::string(words[(i * 7 + w * 3) % 11]) + " ";
        input += std::to_string(i) + "\n";
    }
    fs::path in = file("many.txt");
    WriteFileAtomic(in, input);
    for (const char *format : {"csv", "qrlx"}) {
        SCOPED_TRACE(format);
        const CliResult one =
            Run({"analyze", "-j", "1", "--format", format, "--power-words", powerWords().string(), in.string()});
        const CliResult four =
            Run({"analyze", "-j", "4", "--format", format, "--power-words", powerWords().string(), in.string()});
        ASSERT_EQ(one.status, 0) << one.err;
        ASSERT_EQ(four.status, 0) << four.err;
        EXPECT_EQ(one.out, four.out);
        // Two empty or cut outputs would be equal as well, so the size must also reach an average
        // of over 100 bytes a title.
        EXPECT_GT(one.out.size(), 3000u * 100u);
    }
}

TEST_F(CliTest, FilesAreReadInOrderWithByteOrderMarks)
{
    const fs::path utf16 = file("utf16.txt");
    // The first two bytes mark UTF-16 with the low byte first. Neither this mark nor the UTF-8 one
    // may end up in a title, or the first title of its file would not match below.
    WriteFileAtomic(utf16, std::string("\xFF\xFE") + EncodeUtf16LE(u"caf\u00e9 secret\r\nfree gift\r\n"));
    const fs::path utf8 = file("utf8.txt");
    WriteFileAtomic(utf8, "\xEF\xBB\xBFwin now\n");
    // Standard input is named between the two files, and its titles must come out at that place,
    // not before or after all files.
    const CliResult r = Run(
        {"analyze", "--format", "jsonl", "--power-words", powerWords().string(), utf8.string(), "-", utf16.string()},
        "from stdin\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> titles;
    for (const Text &line : SplitLines(DecodeUtf8(r.out)))
        titles.push_back(nlohmann::json::parse(EncodeUtf8(line))["title"]);
    EXPECT_EQ(titles, (std::vector<std::string>{"win now", "from stdin", "caf\xC3\xA9 secret", "free gift"}));
}

TEST_F(CliTest, FilesAreReadByTheDesktopsTextFileRule)
{
    const fs::path latin = file("latin.txt");
    // The byte E9 before a space is not valid UTF-8, so the file is read in the Windows Western
    // code page. There 93 and 94 are the curly quotes; in Latin-1 they would be control
    // characters.
    WriteFileAtomic(latin, "caf\xE9 secret\r\n\x93quoted\x94\r\n");
    const fs::path binary = file("binary.txt");
    // The length is given because a string made from the pointer alone would stop at the zero
    // byte, the very byte that makes this no text file.
    WriteFileAtomic(binary, std::string("a free\0gift\n", 13));
    const CliResult r =
        Run({"analyze", "--format", "jsonl", "--power-words", powerWords().string(), latin.string(), "-"},
            "caf\xC3\xA9 from stdin\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> titles;
    for (const Text &line : SplitLines(DecodeUtf8(r.out)))
        titles.push_back(nlohmann::json::parse(EncodeUtf8(line))["title"]);
    EXPECT_EQ(titles, (std::vector<std::string>{"caf\xC3\xA9 secret", "\xE2\x80\x9Cquoted\xE2\x80\x9D",
                                                "caf\xC3\xA9 from stdin"}));
    // The same bytes are refused from a file and from standard input. Only the message differs,
    // since standard input has no name to show.
    for (const bool fromStdin : {false, true}) {
        const CliResult nul =
            Run({"analyze", "--power-words", powerWords().string(), fromStdin ? "-" : binary.string()},
                fromStdin ? ReadFileBytes(binary) : std::string());
        EXPECT_EQ(nul.status, 1);
        EXPECT_EQ(nul.out, "");
        EXPECT_EQ(nul.err, fromStdin ? std::string("quillora-cli: Cannot read standard input. Not a text file\n")
                                     : "quillora-cli: Cannot open file \"" + binary.string() + "\". Not a text file\n");
    }
}

TEST_F(CliTest, ErrorsAndUsage)
{
    const std::string missing = file("no-such-file.txt").string();
    const fs::path longTitle = file("long-title.txt");
    WriteFileAtomic(longTitle, " \r\n  " + std::string((1 << 20) + 1, 'x') + "  \nnever read\n");
    // Status 1 goes with a file or title that the run could not handle, status 2 with a command
    // line that is refused.
    struct Case {
        const char *name;
        std::vector<std::string> args;
        int status;
        std::string err; // exact standard error; empty: any single line
    };
    // The job count of 309 nines is larger than the largest double, so it must be refused by its
    // range message and not by an overflow. A missing second input is an error even though the
    // first one is good.
    const Case cases[] = {
        {"missing input",
         {"analyze", "--power-words", powerWords().string(), missing},
         1,
         "quillora-cli: Cannot open file \"" + missing + "\". No such file or directory\n"},
        {"missing input after a good one",
         {"analyze", "--power-words", powerWords().string(), "-", missing},
         1,
         "quillora-cli: Cannot open file \"" + missing + "\". No such file or directory\n"},
        {"input is a folder",
         {"analyze", "--power-words", powerWords().string(), dir_.string()},
         1,
         "quillora-cli: Cannot open file \"" + dir_.string() + "\". Is a directory\n"},
        {"missing power words",
         {"analyze", "--power-words", missing},
         1,
         "quillora-cli: Cannot open file \"" + missing + "\". No such file or directory\n"},
        {"title too long",
         {"analyze", "--power-words", powerWords().string(), longTitle.string()},
         1,
         "quillora-cli: Line 2 of \"" + longTitle.string() + "\" holds a title longer than 1048576 characters.\n"},
        {"output folder missing",
         {"analyze", "--power-words", powerWords().string(), "-o", missing + "/out.csv"},
         1,
         ""},
        {"unknown format", {"analyze", "--format", "xml"}, 2, ""},
        {"zero jobs",
         {"analyze", "-j", "0"},
         2,
         "quillora-cli: --jobs: must be a whole number from 1 to 1024\nRun with --help for more information.\n"},
        {"huge job count",
         {"analyze", "-j", std::string(309, '9')},
         2,
         "quillora-cli: --jobs: must be a whole number from 1 to 1024\nRun with --help for more information.\n"},
        {"input column in JSON lines", {"analyze", "--format", "jsonl", "--input-column"}, 2, ""},
        {"input column in a data file", {"analyze", "--format", "qrlx", "--input-column"}, 2, ""},
        {"spreadsheet guard in JSON lines", {"analyze", "--format", "jsonl", "--spreadsheet-safe"}, 2, ""},
        {"progress both shown and hidden", {"analyze", "--progress", "--no-progress"}, 2, ""},
        {"empty output name", {"analyze", "-o", ""}, 2, ""},
        {"unknown option", {"analyze", "--frobnicate"}, 2, ""},
        {"unknown command",
         {"analize", "titles.txt"},
         2,
         "quillora-cli: unknown command \"analize\" (commands: analyze, compress-sentiwordnet, synonyms, suggest, "
         "fit)\n"},
        {"no subcommand", {}, 2, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = Run(c.args, "a title\n");
        EXPECT_EQ(r.status, c.status);
        // No failing case may print even the header line, so a reader of the output never sees the
        // start of a table that then breaks off.
        EXPECT_EQ(r.out.find("\"Title\""), std::string::npos);
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        } else if (c.status == 1) {
            // One failure gives one line, even with several workers. Cases of status 2 are left
            // out here, because a refused option may add a second line that points to --help.
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        // Every message, the option parser's included, names the program first.
        EXPECT_EQ(r.err.rfind("quillora-cli: ", 0), 0u) << r.err;
    }
    EXPECT_FALSE(fs::exists(missing));

    // The title too long is named alike whichever worker meets it, and whatever follows it.
    const fs::path secondLong = file("lp.txt");
    WriteFileAtomic(secondLong, "first\n" + std::string((1 << 20) + 5, 'y') + "\n");
    // The first title is fine and the second too long, so with several jobs the two may meet
    // different workers; the message has to be the same, to the byte, as with one.
    for (const char *jobs : {"1", "2", "4", "15"}) {
        SCOPED_TRACE(jobs);
        const CliResult r = Run({"analyze", "-j", jobs, "--power-words", powerWords().string(), secondLong.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "quillora-cli: Line 2 of \"" + secondLong.string() +
                             "\" holds a title longer than 1048576 characters.\n");
    }
}

TEST_F(CliTest, WithoutAWritableDataFolderTheCarriedDataIsReadAndNothingWritten)
{
    const std::string titles = "win a free holiday today\nthe secret of gift ideas\n";
    const CliResult usual = Run({"analyze", "--insights"}, titles);
    ASSERT_EQ(usual.status, 0) << usual.err;
    const fs::path readOnly = file("read-only-home");
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char *name;
        fs::path home;
        std::string folderNamed; // in the note of --verbose; empty: a file of the folder is named
    };
    // The first path lies below a regular file, so the folder cannot be made even by root. The
    // second folder exists but refuses new files, and root would ignore that, hence the skip in
    // the loop.
    const Case cases[] = {
        {"a folder that cannot be made", powerWords() / "home", (powerWords() / "home").string()},
        {"a folder that cannot be written", readOnly, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folderNamed.empty() && ::geteuid() == 0)
            continue; // root writes any folder
        // Falling back to the carried data is no error: without --verbose nothing is said, and the
        // output equals that of a run with a full home.
        const CliResult quiet = Run({"analyze", "--insights"}, titles, c.home);
        EXPECT_EQ(quiet.status, 0) << quiet.err;
        EXPECT_EQ(quiet.err, "");
        EXPECT_EQ(quiet.out, usual.out);
        const CliResult told = Run({"analyze", "--verbose"}, titles, c.home);
        EXPECT_EQ(told.status, 0) << told.err;
        const std::string start = c.folderNamed.empty()
                                      ? "quillora-cli: Cannot create file \"" + readOnly.string()
                                      : "quillora-cli: Cannot create folder \"" + c.folderNamed + "\". ";
        // rfind with position 0 can match at the start only, so this asks whether the text begins
        // with the expected words. Only the beginning is compared where the file named in the
        // folder is not fixed.
        EXPECT_EQ(told.err.rfind(start, 0), 0u) << told.err;
        EXPECT_NE(told.err.find("The data the program carries is used, read-only.\n"), std::string::npos) << told.err;
        EXPECT_EQ(std::count(told.err.begin(), told.err.end(), '\n'), 1) << told.err;
        // The synonyms command needs the thesaurus, which analyze does not, so it shows that this
        // set too is read without a file.
        const CliResult words = Run({"synonyms", "Happy"}, "", c.home);
        EXPECT_EQ(words.status, 0) << words.err;
        EXPECT_NE(words.out.find("Happy\t"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_empty(readOnly));
    EXPECT_TRUE(fs::is_regular_file(powerWords()));
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST_F(CliTest, HelpAndVersion)
{
    const CliResult help = Run({"analyze", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *shown : {"--format FORMAT", "-o,--output FILE", "-j,--jobs N", "--power-words FILE",
                              "txt or text (the same content as csv)", "--input-column", "--spreadsheet-safe",
                              "--progress", "--no-progress", "-q,--quiet"})
        EXPECT_NE(help.out.find(shown), std::string::npos) << shown << "\n" << help.out;
    // Placeholders read as words, not as the parser's types, in every command.
    for (const char *command : {"analyze", "synonyms", "suggest", "compress-sentiwordnet"}) {
        const CliResult h = Run({command, "--help"});
        EXPECT_EQ(h.status, 0) << command;
        for (const char *hidden : {"TEXT", "UINT", ":FILE", ":N", "{", "INT in"})
            EXPECT_EQ(h.out.find(hidden), std::string::npos) << hidden << "\n" << h.out;
    }
    const CliResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "quillora-cli " + std::string(SOFTVERSION) + "\n");
}

TEST_F(CliTest, FirstStartWritesTheDataFolder)
{
    const fs::path fresh = file("fresh-home");
    const CliResult r = Run({"analyze"}, "win a free holiday today\n", fresh);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char *name : {"PowerWordsData.txt", "SentiWordNetCompressed.txt", "lexicon.txt"})
        EXPECT_TRUE(fs::is_regular_file(fresh / name)) << name;
    EXPECT_FALSE(fs::exists(fresh / "thes_us_v2.fdat")) << "scoring never uses the thesaurus";
    EXPECT_NE(r.out.find("\"win a free holiday today\""), std::string::npos);
    // An existing list is used as it stands.
    WriteFileAtomic(fresh / "PowerWordsData.txt", "holiday\r\n");
    // The user's list holds one word, and one of five words gives a score of 20. Had the carried
    // list been written over it, "win" or "free" could have been found as well.
    const CliResult again = Run({"analyze"}, "win a free holiday today\n", fresh);
    EXPECT_NE(again.out.find("\"win a free holiday today\",\"holiday\",\"1\",\"20\""), std::string::npos) << again.out;
}

TEST_F(CliTest, OutputFileReplacesAnOldOneWhole)
{
    const fs::path out = file("out.csv");
    // The old content is longer than the new one, so writing over it without cutting the file
    // would leave a tail of x.
    WriteFileAtomic(out, std::string(100000, 'x'));
    const CliResult r = Run({"analyze", "--power-words", powerWords().string(), "-o", out.string()}, "free gift\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFileBytes(out), CsvFileBytes(AnalysedTable({u"free gift"})));
    // Input without titles is no failure: the tool prints the same bytes that an empty table is
    // saved as.
    const CliResult empty = Run({"analyze", "--power-words", powerWords().string()}, "\n \n");
    EXPECT_EQ(empty.out, CsvFileBytes(TitleTable{}));
}

TEST_F(CliTest, AnOutputThatIsAlsoAnInputIsRefusedAndKept)
{
    const fs::path folder = file("same");
    fs::create_directories(folder);
    const fs::path titles = folder / "t.txt";
    const fs::path words = folder / "pw.txt";
    const fs::path swn = folder / "swn.txt";
    const std::string titleBytes = "a free gift\nthe secret\n";
    const std::string wordBytes = "free\r\nsecret\r\n";
    const std::string swnBytes = "a\t00001740\t0.125\t0\table#1\tgloss\n";
    WriteFileAtomic(titles, titleBytes);
    WriteFileAtomic(words, wordBytes);
    WriteFileAtomic(swn, swnBytes);
    // A relative target is resolved from the folder of the link, so it needs no path.
    fs::create_symlink("t.txt", folder / "link.txt");
    // A hard link has a name of its own and no target to follow. Only the identity of the file
    // shows that it is the input, so comparing names or resolved paths is not enough.
    fs::create_hard_link(titles, folder / "hard.txt");
    fs::create_symlink("swn.txt", folder / "swn-link.txt");
    struct Case {
        const char *name;
        std::vector<std::string> args;
        fs::path output; // as named on the command line
        bool fromStdin = false;
    };
    const std::string pw = words.string();
    const Case cases[] = {
        {"the same name", {"analyze", "--power-words", pw, titles.string()}, titles},
        {"a symbolic link to an input", {"analyze", "--power-words", pw, titles.string()}, folder / "link.txt"},
        {"a hard link to an input", {"analyze", "--power-words", pw, titles.string()}, folder / "hard.txt"},
        {"an input among others", {"analyze", "--power-words", pw, "-", titles.string()}, folder / "link.txt"},
        {"the power-word list", {"analyze", "--power-words", pw, titles.string()}, words},
        {"standard input", {"analyze", "--power-words", pw}, file("stdin"), true},
        {"the lexicon compressor", {"compress-sentiwordnet", swn.string()}, swn},
        {"the compressor through a link", {"compress-sentiwordnet", swn.string()}, folder / "swn-link.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        // analyze takes its output through -o, while the compressor takes it as the second plain
        // argument.
        if (args[0] == "analyze")
            args.insert(args.end(), {"-o", c.output.string()});
        else
            args.push_back(c.output.string());
        const CliResult r = Run(args, c.fromStdin ? titleBytes : std::string());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quillora-cli: Output file \"" + c.output.string() + "\" is also an input.\n");
        EXPECT_EQ(ReadFileBytes(titles), titleBytes);
        EXPECT_EQ(ReadFileBytes(words), wordBytes);
        EXPECT_EQ(ReadFileBytes(swn), swnBytes);
        if (c.fromStdin) {
            EXPECT_EQ(ReadFileBytes(file("stdin")), titleBytes);
        }
        // Three files, two symbolic links and one hard link make six entries; a seventh would be a
        // temporary file left by the refused run.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 6);
    }
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    // Replacing either name by a new file would have split the pair and brought this count down to
    // 1.
    EXPECT_EQ(fs::hard_link_count(titles), 2u);
}

TEST_F(CliTest, FailedRunLeavesTheOldOutputFileAndNoTemporaryFile)
{
    // A part-of-speech lexicon over the size limit makes the scoring fail after the output began.
    const fs::path badHome = file("bad-home");
    fs::create_directories(badHome);
    // The two other files are good copies, so the run gets as far as loading the part-of-speech
    // lexicon, and the failure has that one cause.
    for (const char *name : {"PowerWordsData.txt", "SentiWordNetCompressed.txt"})
        fs::copy_file(home() / name, badHome / name, fs::copy_options::overwrite_existing);
    constexpr std::uintmax_t OverLimitBytes = 65ULL * 1024 * 1024;
    WriteFileAtomic(badHome / "lexicon.txt", "");
    // Growing the empty file spares the test from building 65 MiB in memory; the added bytes read
    // as zeros.
    fs::resize_file(badHome / "lexicon.txt", OverLimitBytes);
    const fs::path outDir = file("failed-out");
    fs::create_directories(outDir);
    WriteFileAtomic(outDir / "out.csv", "old");
    std::string input;
    for (int i = 0; i < 2000; ++i)
        input += "win a free holiday today\n";
    const CliResult r = Run({"analyze", "-j", "4", "-o", (outDir / "out.csv").string()}, input, badHome);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFileBytes(outDir / "out.csv"), "old");
    // The old file is the folder's only entry, so the failed run took its temporary file away.
    EXPECT_EQ(std::distance(fs::directory_iterator(outDir), fs::directory_iterator()), 1);
}

TEST_F(CliTest, DataFileBeyondWhatTheDesktopReadsIsRefused)
{
    std::string many;
    // The loop includes the limit itself and so gives one title more than is allowed, the 1000001
    // of the message.
    for (std::size_t i = 0; i <= MaxDataFileRows; ++i)
        many += "t\n";
    const fs::path out = file("many.qrlx");
    const CliResult r =
        Run({"analyze", "--format", "qrlx", "--power-words", powerWords().string(), "-o", out.string()}, many);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("A data file holds at most 1,000,000 titles; this one would hold 1000001."), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(CliTest, ALexiconThatCannotScoreIsNamedOnStandardError)
{
    // An empty sentiment lexicon only weakens the result, so the run succeeds with a warning. The
    // exact comparison of standard error also shows that three workers give the warning once, not
    // once each.
    const fs::path emptyHome = file("empty-lexicon-home");
    fs::create_directories(emptyHome);
    for (const char *name : {"PowerWordsData.txt", "lexicon.txt"})
        fs::copy_file(home() / name, emptyHome / name, fs::copy_options::overwrite_existing);
    WriteFileAtomic(emptyHome / "SentiWordNetCompressed.txt", "");
    const CliResult r = Run({"analyze", "-j", "3"}, "win a free holiday today\nthe secret\n", emptyHome);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "quillora-cli: warning: The sentiment lexicon \"" +
                         (emptyHome / "SentiWordNetCompressed.txt").string() +
                         "\" holds no valid lines (0 of 0); titles score as if it were empty.\n");
    // The header and two titles make three lines.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);
}

TEST_F(CliTest, OutputIntoAPipeALinkOrADevice)
{
    const fs::path fifo = file("out.fifo");
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string fromFifo;
    // Opening a named pipe waits until both ends are there, so the reader has to be running before
    // the tool starts. It reads until the tool closes its end, and only after join may fromFifo be
    // used.
    std::thread reader([&] { fromFifo = ReadFileBytes(fifo); });
    const CliResult r = Run({"analyze", "--power-words", powerWords().string(), "-o", fifo.string()}, "free gift\n");
    reader.join();
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string expected = CsvFileBytes(AnalysedTable({u"free gift"}));
    EXPECT_EQ(fromFifo, expected);
    // The pipe must still be a pipe: the usual temporary file and rename would have put a regular
    // file in its place, and the reader would have had nothing.
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);

    const fs::path linkDir = file("links");
    fs::create_directories(linkDir);
    WriteFileAtomic(file("linked.csv"), "old");
    fs::remove(linkDir / "out.csv");
    // Seen from the link's folder, the target is the file in the suite's folder. The new content
    // must land there while the link stays a link; a rename onto the link's own name would have
    // replaced it.
    fs::create_symlink("../linked.csv", linkDir / "out.csv");
    const CliResult l =
        Run({"analyze", "--power-words", powerWords().string(), "-o", (linkDir / "out.csv").string()}, "free gift\n");
    ASSERT_EQ(l.status, 0) << l.err;
    EXPECT_TRUE(fs::is_symlink(linkDir / "out.csv"));
    EXPECT_EQ(ReadFileBytes(file("linked.csv")), expected);

    const CliResult n = Run({"analyze", "--power-words", powerWords().string(), "-o", "/dev/null"}, "free gift\n");
    EXPECT_EQ(n.status, 0) << n.err;
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST_F(CliTest, PowerWordsFromAPipeAreReadOnce)
{
    const fs::path titles = file("pipe-titles.txt");
    WriteFileAtomic(titles, "win a free holiday today\nthe secret\n");
    // The list takes up standard input here, so the titles have to come from a file. Each title
    // then finds its own word, which shows that the whole list was read.
    const CliResult viaStdin =
        Run({"analyze", "--format", "jsonl", "--power-words", "/dev/stdin", titles.string()}, "secret\r\nwin\r\n");
    ASSERT_EQ(viaStdin.status, 0) << viaStdin.err;
    const std::vector<Text> lines = SplitLines(DecodeUtf8(viaStdin.out));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(EncodeUtf8(lines[0]))["powerwords_found"], "win");
    EXPECT_EQ(nlohmann::json::parse(EncodeUtf8(lines[1]))["powerwords_found"], "secret");

    const fs::path fifo = file("list.fifo");
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // What is read from a pipe is gone, so a second reading of the list would find nothing or wait
    // for a new writer. The writer runs in a thread of its own, because it waits until the tool
    // opens the pipe.
    std::thread writer([&] { WriteFileAtomic(fifo, "holiday\r\n"); });
    const CliResult viaFifo = Run({"analyze", "--format", "jsonl", "--power-words", fifo.string(), titles.string()});
    writer.join();
    ASSERT_EQ(viaFifo.status, 0) << viaFifo.err;
    EXPECT_NE(viaFifo.out.find("\"powerwords_found\":\"holiday\""), std::string::npos) << viaFifo.out;
}

TEST_F(CliTest, SignalsRemoveTheTemporaryFile)
{
    // Many titles and a single worker keep the run going long enough for the temporary file to be
    // seen and the signal to arrive while it is being written.
    const fs::path in = ManyTitles(60000);
    const fs::path outDir = file("signalled");
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(sig);
        fs::remove_all(outDir);
        fs::create_directories(outDir);
        WriteFileAtomic(outDir / "out.csv", "old");
        const pid_t child = Start({"analyze", "-j", "1", "--power-words", powerWords().string(), "-o",
                                   (outDir / "out.csv").string(), in.string()},
                                  in);
        // A signal sent before the temporary file exists would prove nothing about its removal.
        ASSERT_TRUE(TemporaryAppears(outDir));
        ::kill(child, sig);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Ended by the signal itself, which a shell reports as 128 + its number.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_EQ(ReadFileBytes(outDir / "out.csv"), "old");
        // Only out.csv is left, so the tool cleaned up before it let the signal end it.
        EXPECT_EQ(std::distance(fs::directory_iterator(outDir), fs::directory_iterator()), 1);
    }
}

TEST_F(CliTest, KilledRunsLeaveTheOldFileAndTheNextRunClearsUp)
{
    const fs::path in = ManyTitles(20000);
    const fs::path outDir = file("killed");
    fs::remove_all(outDir);
    fs::create_directories(outDir);
    const fs::path out = outDir / "out.csv";
    const std::vector<std::string> args{"analyze", "-j",         "2",        "--power-words", powerWords().string(),
                                        "-o",      out.string(), in.string()};
    // An undisturbed run gives the bytes that a finished file must have. The old content is then
    // put back, so that after a kill the two states can be told apart.
    const CliResult full = Run(args);
    ASSERT_EQ(full.status, 0) << full.err;
    const std::string complete = ReadFileBytes(out);
    WriteFileAtomic(out, "old");

    // The fixed seed gives the same row of delays, from 0 to 399 ms, each time. How far a run gets
    // in that time still depends on the machine.
    std::mt19937 random(12345);
    int killedWhileWriting = 0;
    for (int round = 0; round < 20; ++round) {
        const pid_t child = Start(args, in);
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = ReadFileBytes(out);
        // The old file stands, or the new one whole (a run that finished, or was killed just
        // after its rename); never a part.
        EXPECT_TRUE(now == "old" || now == complete) << "round " << round << ": " << now.size() << " bytes";
        // A run that was not ended by the signal had finished before it, so here the old content
        // is no longer accepted.
        if (!WIFSIGNALED(status)) {
            EXPECT_EQ(now, complete) << "round " << round;
        }
        killedWhileWriting += WIFSIGNALED(status) && now == "old" ? 1 : 0;
        WriteFileAtomic(out, "old");
    }
    // If each run had finished before its kill, the loop would have tested nothing, so at least
    // one must have been stopped with the old file still in place.
    EXPECT_GT(killedWhileWriting, 0);
    // The next run removes what the killed ones left.
    const CliResult next = Run(args);
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(ReadFileBytes(out), complete);
    // SIGKILL cannot be caught, so a killed run has no chance to remove its temporary file, and
    // the next run has to do it.
    EXPECT_EQ(std::distance(fs::directory_iterator(outDir), fs::directory_iterator()), 1);
}

TEST_F(CliTest, DataFileNamesTitlesThatWouldLoadBackChanged)
{
    const fs::path out = file("codes.qrlx");
    const CliResult r = Run({"analyze", "--format", "qrlx", "--power-words", powerWords().string(), "-o", out.string()},
                            "tab\there\nback\bspace\ncode\x01one\n");
    EXPECT_EQ(r.status, 0);
    // Of the three control characters only the backspace changes on the way back, so the tab and
    // code 1 get no warning. Titles are counted from 1 in the message: title 2 is rows[1] below.
    // The run still succeeds.
    EXPECT_EQ(r.err, "quillora-cli: warning: title 2 holds a character the data file gives back changed (code 8 "
                     "reads back as a line feed)\n");
    const TitleTable back = ReadDataFile(out);
    ASSERT_EQ(back.rows.size(), 3u);
    // Cell 1 holds the title with its power words marked; these titles have none, so it can be
    // compared with the plain text.
    EXPECT_EQ(back.rows[0][1], u"tab\there");
    EXPECT_EQ(back.rows[1][1], u"back\nspace");
    EXPECT_EQ(back.rows[2][1], u"code\x01one");
}

TEST_F(CliTest, InsightsFollowTheStandardOutputAndChangeNothingOfIt)
{
    const std::vector<std::string> list{"--power-words", powerWords().string()};
    auto args = [&](std::vector<std::string> a) {
        a.insert(a.end(), list.begin(), list.end());
        return a;
    };
    const CliResult plain = Run(args({"analyze"}), SampleInput);
    const CliResult csv = Run(args({"analyze", "--insights"}), SampleInput);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto plainLines = SplitByteLineViews(plain.out);
    const auto lines = SplitByteLineViews(csv.out);
    ASSERT_EQ(lines.size(), plainLines.size());
    // New columns may be added only at the end of a line, so that programs reading the usual
    // columns by position still work.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, plainLines[i].size()), plainLines[i]) << "line " << i;
    EXPECT_EQ(lines[0].substr(plainLines[0].size()),
              ",\"Headline Type\",\"Reading Ease\",\"Grade Level\",\"Syllables\",\"Search Width\",\"Search Cut\","
              "\"Phone Subject Cut\",\"Desktop Subject Cut\",\"Common Words\",\"Uncommon Words\",\"Emotional Words\","
              "\"Power Words In Title\",\"First Three Words\",\"Last Three Words\"");
    // "win a free holiday today": a command of five words, two of them power words.
    const std::string_view first = lines[1].substr(plainLines[1].size());
    // The comma and the quoted word "command" make up the 10 characters.
    EXPECT_EQ(first.substr(0, 10), ",\"command\"");
    // In a title of five words the first three and the last three overlap, so "free" is in both
    // fields.
    EXPECT_NE(first.find(",\"2\",\"win a free\",\"free holiday today\""), std::string_view::npos) << first;

    const CliResult jsonl = Run(args({"analyze", "--insights", "--format", "jsonl"}), SampleInput);
    ASSERT_EQ(jsonl.status, 0) << jsonl.err;
    const nlohmann::json j = nlohmann::json::parse(EncodeUtf8(SplitLines(DecodeUtf8(jsonl.out))[0]));
    EXPECT_EQ(j["cells"][8], "61.08");
    EXPECT_EQ(j["insights"]["type"], "command");
    EXPECT_EQ(j["insights"]["balance"]["words"], 5);
    EXPECT_EQ(j["insights"]["search"]["cut"], false);

    const CliResult qrlx = Run(args({"analyze", "--insights", "--format", "qrlx"}), SampleInput);
    EXPECT_EQ(qrlx.status, 2);
    EXPECT_TRUE(qrlx.out.empty());
}

TEST_F(CliTest, ProgressShowsOnlyWhereItCannotMixWithTheResults)
{
    const fs::path in = ManyTitles(6000);
    const fs::path out = file("progress-out.csv");
    const std::vector<std::string> analyze{"analyze", "-j", "2", "--power-words", powerWords().string()};
    auto args = [&](std::vector<std::string> more) {
        std::vector<std::string> a = analyze;
        a.insert(a.end(), more.begin(), more.end());
        a.push_back(in.string());
        return a;
    };
    const std::string bar = "] 100% 6000 titles";
    // Standard error on a terminal: the bar there, unless the results go to that terminal too.
    const std::string intoFile = RunOnTerminal(args({}), out);
    // The end of the bar is searched for, since the terminal receives each earlier state of the
    // bar as well.
    EXPECT_NE(intoFile.find(bar), std::string::npos) << intoFile;
    EXPECT_EQ(intoFile.find("\"Title\""), std::string::npos);
    const std::string viaOption = RunOnTerminal(args({"-o", out.string()}), std::nullopt);
    EXPECT_NE(viaOption.find(bar), std::string::npos) << viaOption.substr(0, 200);
    const std::string mixed = RunOnTerminal(args({}), std::nullopt);
    EXPECT_NE(mixed.find("\"Title\""), std::string::npos);
    EXPECT_EQ(mixed.find(bar), std::string::npos);
    EXPECT_EQ(mixed.find(" titles"), std::string::npos);
    // Here the results reach the terminal through a file name. The bar has to stay away as it does
    // with plain standard output, so the missing -o cannot be what decides.
    const std::string throughTheTerminal = RunOnTerminal(args({"-o", "/dev/stdout"}), std::nullopt);
    EXPECT_EQ(throughTheTerminal.find(" titles"), std::string::npos);
    // Asked for, the bar comes wherever standard error goes; hidden or quiet, never.
    for (const auto &[options, shown] : {std::pair{std::vector<std::string>{"--progress"}, true},
                                         {{"--no-progress"}, false},
                                         {{"-q"}, false},
                                         {{"--quiet", "--progress"}, true}}) {
        SCOPED_TRACE(options[0]);
        // The results go into a file, so the terminal would show the bar by default and the hiding
        // options have something to hide. In the last pair the explicit --progress wins over
        // --quiet.
        EXPECT_EQ(RunOnTerminal(args(options), out).find(bar) != std::string::npos, shown);
    }
    const CliResult forced = Run(args({"--progress", "-o", out.string()}));
    ASSERT_EQ(forced.status, 0) << forced.err;
    // The carriage return brings the cursor to the start of the line, so each new state is drawn
    // over the last. Only the finished bar is followed by a line feed, which is the one extra byte
    // in the check below.
    EXPECT_EQ(forced.err.substr(0, 2), "\r[");
    EXPECT_EQ(forced.err.substr(forced.err.size() - bar.size() - 1), bar + "\n");
    // Into a file by default: nothing.
    EXPECT_EQ(Run(args({"-o", out.string()})).err, "");
}

TEST_F(CliTest, QuietKeepsErrorsAndDropsWarnings)
{
    const fs::path emptyHome = file("quiet-home");
    fs::create_directories(emptyHome);
    for (const char *name : {"PowerWordsData.txt", "lexicon.txt"})
        fs::copy_file(home() / name, emptyHome / name, fs::copy_options::overwrite_existing);
    WriteFileAtomic(emptyHome / "SentiWordNetCompressed.txt", "");
    // This run shows that the warning does come without -q; otherwise the empty standard error of
    // the next run would prove nothing.
    const CliResult warned = Run({"analyze"}, "win a free holiday today\n", emptyHome);
    EXPECT_NE(warned.err.find("quillora-cli: warning: "), std::string::npos);
    const CliResult quiet = Run({"analyze", "-q"}, "win a free holiday today\n", emptyHome);
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, warned.out);
    // The data file's warning about a changed character is dropped as well, not just the one about
    // the lexicon.
    const CliResult codes =
        Run({"analyze", "--quiet", "--format", "qrlx", "-o", file("quiet.qrlx").string()}, "back\bspace\n");
    EXPECT_EQ(codes.status, 0);
    EXPECT_EQ(codes.err, "");
    // Errors still have to be named under -q, or a failed run could be told by its status alone.
    const CliResult failed = Run({"analyze", "-q", file("no-such-file.txt").string()});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err.rfind("quillora-cli: Cannot open file", 0), 0u) << failed.err;
}

} // namespace
} // namespace quillora
