#pragma once
// Lexicon files for the tagger and sentiment tests: the carried data written as first start
// writes it, and small fixture copies in a private temporary folder removed at exit.

#include "analysis/SentimentScore.h"
#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "common/FileIO.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quillora::test {

// A temporary folder that lexicon files are written into.
class LexiconFolder : public TempFolder {
public:
    std::filesystem::path write(const std::string &name, std::string_view bytes) const
    {
        const auto file = path() / name;
        WriteFileAtomic(file, bytes);
        return file;
    }
};

// Both carried lexicons written once per test run.
inline const SentimentFiles &CarriedLexiconFiles()
{
    static const LexiconFolder folder;
    static const SentimentFiles files{
        folder.write("SentiWordNetCompressed.txt", CarriedDataFileBytes(CarriedSentimentLexicon())),
        folder.write("lexicon.txt", CarriedDataFileBytes(CarriedPosLexicon()))};
    return files;
}

} // namespace quillora::test
