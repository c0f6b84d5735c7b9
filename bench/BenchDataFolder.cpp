/*
 * Writes the three data files the scorers read into a directory named after the process id, and
 * hands out their paths. The first call of BenchScorerFiles builds a static Folder, whose
 * constructor makes the directory before it writes into it. The static's destructor clears the
 * directory at normal program exit, so the returned reference serves until then.
 */
#include "BenchDataFolder.h"

#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "common/FileIO.h"
#include "powerwords/PowerWordsFirstStart.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace quillora::bench {
namespace {

struct Folder {
    std::filesystem::path dir;
    ScorerFiles files;
    Folder() : dir(std::filesystem::temp_directory_path() / ("quillora-bench-data-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dir);
        files.powerWordsFile = dir / "PowerWordsData.txt";
        files.sentiment.wordNetFile = dir / "SentiWordNetCompressed.txt";
        files.sentiment.lexiconFile = dir / "lexicon.txt";
        WriteFileAtomic(files.powerWordsFile, FirstStartPowerWordsBytes());
        WriteFileAtomic(files.sentiment.wordNetFile, CarriedDataFileBytes(CarriedSentimentLexicon()));
        WriteFileAtomic(files.sentiment.lexiconFile, CarriedDataFileBytes(CarriedPosLexicon()));
    }
    ~Folder()
    {
        std::error_code ec;
        // With the error_code overload a failed removal is ignored; an exception leaving the
        // destructor would end the program.
        std::filesystem::remove_all(dir, ec);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
};

} // namespace

const ScorerFiles &BenchScorerFiles()
{
    static const Folder folder;
    return folder.files;
}

} // namespace quillora::bench
