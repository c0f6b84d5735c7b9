#pragma once
// Lexicon files for the tagger and sentiment tests: the carried data written as first start
// writes it, and small fixture copies in a private temporary folder removed at exit.

#include "analysis/SentimentScore.h"
#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "common/FileIO.h"

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace quillora::testing {

class LexiconFolder {
public:
    LexiconFolder()
    {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("quillora-lexicon-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~LexiconFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    LexiconFolder(const LexiconFolder &) = delete;
    LexiconFolder &operator=(const LexiconFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path write(const std::string &name, std::string_view bytes) const
    {
        const auto file = path_ / name;
        WriteFileAtomic(file, bytes);
        return file;
    }

private:
    std::filesystem::path path_;
};

// Both carried lexicons written once per test run.
inline const SentimentFiles &CarriedLexiconFiles()
{
    static const LexiconFolder folder;
    static const SentimentFiles files{folder.write("SentiWordNetCompressed.txt", DataFileBytes(CarriedSentimentLexicon())),
                                      folder.write("lexicon.txt", DataFileBytes(CarriedPosLexicon()))};
    return files;
}

} // namespace quillora::testing
