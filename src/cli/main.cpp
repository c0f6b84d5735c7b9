// quillora-cli: scores titles in bulk with the desktop program's engine, and maintenance commands.

#include "analysis/LexiconCompressor.h"
#include "app/ProgramState.h"
#include "common/QuilloraError.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    CLI::App app{"Quillora command-line tool: scores headlines and titles in bulk.", "quillora-cli"};
    app.set_version_flag("--version", std::string("quillora-cli ") + std::string(quillora::SOFTVERSION));
    app.require_subcommand(1);

    std::string compressIn;
    std::string compressOut;
    bool dataLinesOnly = false;
    auto *compress = app.add_subcommand("compress-sentiwordnet",
                                        "Build the compressed sentiment lexicon from a published SentiWordNet 3.0 file");
    compress->add_option("IN", compressIn, "published SentiWordNet file")->required();
    compress->add_option("OUT", compressOut, "compressed lexicon to write")->required();
    compress->add_flag("--data-lines-only", dataLinesOnly, "skip comment and empty lines of the input");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    try {
        if (*compress) {
            quillora::CompressSentiWordNetFile(compressIn, compressOut, dataLinesOnly);
            return 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quillora-cli: %s\n", e.what());
        return 1;
    }
    return 0;
}
