/*
 * Each option hands its parsed value to a callback that holds the caller's variable by reference,
 * so that variable must outlive the parse.
 */
#include "cli/CommandOptions.h"

#include <CLI/CLI.hpp>

namespace quillora::cli {

CLI::Option *AddFileOption(CLI::App &command, const std::string &name, std::optional<std::string> &target,
                           const std::string &help)
{
    return command
        .add_option_function<std::string>(
            name, [&target](const std::string &file) { target = file; }, help)
        ->type_name("FILE");
}

CLI::Option *AddTextOrJsonFormat(CLI::App &command, bool &jsonLines, const std::string &help)
{
    // The check admits just these names, so text and txt both give false; its empty description
    // keeps the list out of the help.
    return command
        .add_option_function<std::string>(
            "--format", [&jsonLines](const std::string &name) { jsonLines = name == "jsonl"; }, help)
        ->check(CLI::IsMember({"text", "txt", "jsonl"}).description(""))
        ->type_name("FORMAT");
}

} // namespace quillora::cli
