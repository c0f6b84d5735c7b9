#pragma once
// Runs the command-line tool as a user does, with its own data folder, and keeps what it wrote.

#include "common/FileIO.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace quillora::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuoted(const std::string &s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The tool run with args, QUILLORA_HOME at dir/home, its outputs kept in dir.
inline CliRun RunCliIn(const std::filesystem::path &dir, const std::vector<std::string> &args)
{
    std::string cmd = "QUILLORA_HOME=";
    cmd += ShellQuoted((dir / "home").string());
    cmd += ' ';
    cmd += ShellQuoted(QUILLORA_CLI_PATH);
    for (const std::string &a : args) {
        cmd += ' ';
        cmd += ShellQuoted(a);
    }
    cmd += " </dev/null >" + ShellQuoted((dir / "out").string()) + " 2>" + ShellQuoted((dir / "err").string());
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileBytes(dir / "out"), ReadFileBytes(dir / "err")};
}

} // namespace quillora::test
