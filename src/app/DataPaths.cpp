/*
 * Chooses the folder that holds the settings and data files and derives each file's path from it.
 * ExecutableDir gives the starting point, ResolveCurDir weighs it against the environment, and
 * MakeDataPaths joins the file names to the result. MakeDataPaths works on path text alone and
 * does not check that the files exist.
 */
#include "app/DataPaths.h"

#include "common/QuilloraError.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace quillora {
namespace {

std::filesystem::path EnsureFolder(const std::filesystem::path &folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder test decides, not ec: a folder that was already there passes, and ec only
    // supplies the reason in the message.
    if (!std::filesystem::is_directory(folder))
        throw QuilloraError(CannotCreateFolderMessage(folder.string(), ec ? ec.message() : "Not a folder"));
    return folder;
}

} // namespace

bool IsInstalledLayout(const std::filesystem::path &executableDir)
{
    std::error_code ec;
    // /usr/bin matches when /usr/share/quillora is a folder. Passing ec makes a failed lookup
    // count as no instead of throwing.
    return executableDir.filename() == "bin" &&
           std::filesystem::is_directory(executableDir.parent_path() / "share" / std::string(SoftwareName), ec);
}

std::string DataPaths::CurDirText() const
{
    std::string s = CurDir.string();
    if (s.empty() || s.back() != '/')
        s.push_back('/');
    return s;
}

DataPaths MakeDataPaths(const std::filesystem::path &curDir)
{
    DataPaths p;
    p.CurDir = curDir;
    p.SoftIniFile = curDir / (std::string(SoftwareName) + ".ini");
    p.PowerWordsFile = curDir / std::string(PowerWordsFileName);
    p.ThesFile = curDir / std::string(ThesFileName);
    p.WordNetFile = curDir / std::string(WordNetFileName);
    p.lexiconFile = curDir / std::string(LexiconFileName);
    return p;
}

std::filesystem::path ResolveCurDir(const std::filesystem::path &executableDir)
{
    // absolute() fixes a relative value now, so a later change of the current folder cannot move
    // the data.
    if (const char *home = std::getenv("QUILLORA_HOME"); home && *home)
        return EnsureFolder(std::filesystem::absolute(home));
    if (!executableDir.empty() && !IsInstalledLayout(executableDir) && ::access(executableDir.c_str(), W_OK) == 0)
        return executableDir;
    std::filesystem::path base;
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char *h = std::getenv("HOME"); h && *h)
        base = std::filesystem::path(h) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return EnsureFolder(base / std::string(SoftwareName));
}

std::filesystem::path ExecutableDir()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path();
    return exe.parent_path();
}

} // namespace quillora
