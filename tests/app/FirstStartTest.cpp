/*
 * Checks how carried data sets become files: first the line-break rules on short strings, then a
 * write into an empty folder, then a write where entries already stand. Each writing test takes
 * its paths from a TempFolder of its own, passes a list of sets to WriteMissingDataFiles and
 * compares both the returned paths and the bytes on disk. The returned list names just what that
 * call wrote, in the order of the sets.
 */
#include "app/FirstStart.h"
#include "app/DataPaths.h"
#include "carried/CarriedData.h"
#include "common/FileIO.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace quillora {
namespace {

using quillora::test::TempFolder;

// The carried bytes with every LF turned into CR LF (the carried sets hold no CR).
std::string WithCrLf(std::string_view carried)
{
    std::string out;
    out.reserve(carried.size() + carried.size() / 8);
    for (char c : carried) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

TEST(FirstStart, CarriedDataFileBytes)
{
    struct Case {
        const char *name;
        std::string carried;
        std::string written;
    };
    // CR LF has to count as one break: "a\r\nb\rc\n" holds three breaks, and taking CR and LF
    // apart would put an empty line between a and b. Text without a last break gains one, but
    // empty text stays empty.
    const Case cases[] = {
        {"empty", "", ""},
        {"no final break gains one", "a\nb", "a\r\nb\r\n"},
        {"final empty line stays", "a\n\n", "a\r\n\r\n"},
        {"every kind of break", "a\r\nb\rc\n", "a\r\nb\r\nc\r\n"},
        {"high bytes untouched", "\x92\x81\xff", "\x92\x81\xff\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CarriedDataFileBytes(c.carried), c.written) << c.name;
}

TEST(FirstStart, WritesTheCarriedSetsIntoAnEmptyFolder)
{
    TempFolder dir;
    const DataPaths paths = MakeDataPaths(dir.path());
    const auto written = WriteMissingDataFiles(CarriedDataSets(paths));
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{paths.ThesFile, paths.WordNetFile, paths.lexiconFile}));

    const std::string senti = ReadFileBytes(paths.WordNetFile);
    EXPECT_EQ(senti.size(), 3504640u);
    EXPECT_EQ(senti, std::string(CarriedSentimentLexicon()) + "\r\n");

    // The part-of-speech lexicon is the published file, its lines re-terminated.
    const std::string lexicon = ReadFileBytes(std::filesystem::path(QUILLORA_SOURCE_DATA_DIR) / "lexicon.txt");
    const std::string lexiconFile = ReadFileBytes(paths.lexiconFile);
    // Each LF gains one CR, so the size grows by the count of LFs and by nothing more, the source
    // already ending in a break.
    EXPECT_EQ(lexiconFile.size(), lexicon.size() + std::size_t(std::count(lexicon.begin(), lexicon.end(), '\n')));
    EXPECT_EQ(lexiconFile.substr(lexiconFile.size() - 4), "\r\n\r\n");
    EXPECT_EQ(lexiconFile, WithCrLf(lexicon));

    EXPECT_EQ(ReadFileBytes(paths.ThesFile), WithCrLf(CarriedThesaurus()));
    EXPECT_EQ(dir.EntryCount(), 3u);
}

TEST(FirstStart, ExistingFilesAreNeverTouched)
{
    TempFolder dir;
    const DataPaths paths = MakeDataPaths(dir.path());
    WriteFileAtomic(paths.WordNetFile, "");
    WriteFileAtomic(paths.lexiconFile, "edited");
    // The link's target does not exist, so a check that follows links would report no file here;
    // the link itself has to count as existing.
    std::filesystem::create_symlink(dir.path() / "nowhere", paths.ThesFile);
    const std::vector<CarriedDataSet> sets = {{"THES_US_V2", paths.ThesFile, "t\n"},
                                              {"SENTIWORDNETCOMPRESSED", paths.WordNetFile, "s"},
                                              {"LEXICON", paths.lexiconFile, "l\n"}};
    EXPECT_TRUE(WriteMissingDataFiles(sets).empty());
    EXPECT_EQ(ReadFileBytes(paths.WordNetFile), "");
    EXPECT_EQ(ReadFileBytes(paths.lexiconFile), "edited");
    EXPECT_TRUE(std::filesystem::is_symlink(paths.ThesFile));

    // With one entry gone, the same list writes that entry alone, so the call can be repeated at
    // any start.
    std::filesystem::remove(paths.lexiconFile);
    EXPECT_EQ(WriteMissingDataFiles(sets), std::vector<std::filesystem::path>{paths.lexiconFile});
    EXPECT_EQ(ReadFileBytes(paths.lexiconFile), "l\r\n");
}

} // namespace
} // namespace quillora
