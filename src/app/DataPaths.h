#pragma once
// The program's data folder (CurDir) and the paths of the files that live in it.

#include <filesystem>
#include <string>
#include <string_view>

namespace quillora {

// The program's name, which names its settings file and its data folder.
inline constexpr std::string_view SoftwareName = "quillora";

// The data files in the data folder.
inline constexpr std::string_view PowerWordsFileName = "PowerWordsData.txt";
inline constexpr std::string_view ThesFileName = "thes_us_v2.fdat";
inline constexpr std::string_view WordNetFileName = "SentiWordNetCompressed.txt";
inline constexpr std::string_view LexiconFileName = "lexicon.txt";

struct DataPaths {
    std::filesystem::path CurDir; // the data folder
    std::filesystem::path SoftIniFile;
    std::filesystem::path PowerWordsFile;
    std::filesystem::path ThesFile;
    std::filesystem::path WordNetFile;
    std::filesystem::path lexiconFile;
    // CurDir as text, ending in "/".
    std::string CurDirText() const;
};

// The paths of the files in folder curDir.
DataPaths MakeDataPaths(const std::filesystem::path &curDir);

// True when executableDir is the bin/ folder of an installation: a share/quillora folder lies
// beside it.
bool IsInstalledLayout(const std::filesystem::path &executableDir);

// The data folder: $QUILLORA_HOME when set and not empty; else the executable's folder when it
// can be written and is not an installation's bin/ folder; else $XDG_DATA_HOME/quillora (default
// ~/.local/share/quillora). The folder is created when missing. Throws QuilloraError when none can be created.
std::filesystem::path ResolveCurDir(const std::filesystem::path &executableDir);

// Folder of the running executable (from /proc/self/exe), or the current folder.
std::filesystem::path ExecutableDir();

} // namespace quillora
