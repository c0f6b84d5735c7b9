#pragma once
// Options several commands share, each made one way: a file named by the user, and the choice of
// text or JSON lines.

#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace quillora::cli {

// An option (name: "--power-words", or "-o,--output") whose value, shown as FILE, goes into target.
CLI::Option *AddFileOption(CLI::App &command, const std::string &name, std::optional<std::string> &target,
                           const std::string &help);

// "--format": text (also txt, the default) or jsonl, which sets jsonLines.
CLI::Option *AddTextOrJsonFormat(CLI::App &command, bool &jsonLines, const std::string &help);

} // namespace quillora::cli
