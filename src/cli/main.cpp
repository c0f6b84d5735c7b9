// quillora-cli: scores titles in bulk with the desktop program's engine, and maintenance commands.

#include "analysis/LexiconCompressor.h"
#include "app/Version.h"
#include "cli/AnalyzeCommand.h"
#include "common/QuilloraError.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

} // namespace

int main(int argc, char **argv)
{
    using namespace quillora::cli;

    CLI::App app{"Quillora command-line tool: scores headlines and titles in bulk.", "quillora-cli"};
    app.set_version_flag("--version", std::string("quillora-cli ") + std::string(quillora::SOFTVERSION));
    app.require_subcommand(1);

    AnalyzeOptions analyzeOptions;
    std::string formatName = "csv";
    std::string powerWords;
    std::string output;
    unsigned jobs = 0;
    auto *analyze = app.add_subcommand(
        "analyze", "Score titles, one per line, from the files or standard input (\"-\", or no file at all)");
    analyze->add_option("FILE", analyzeOptions.inputs, "files of titles, UTF-8 (a UTF-16 byte-order mark is honoured)");
    analyze->add_option("--format", formatName, "output format: csv, txt, jsonl or qrlx")
        ->check(CLI::IsMember({"csv", "txt", "jsonl", "qrlx"}))
        ->capture_default_str();
    analyze->add_option("--power-words", powerWords, "power-word list to use instead of the program's own")
        ->type_name("FILE");
    analyze->add_option("-o,--output", output, "write the result to FILE (atomically) instead of standard output")
        ->type_name("FILE");
    analyze->add_option("-j,--jobs", jobs, "parallel workers (default: one per core)")
        ->check(CLI::PositiveNumber)
        ->type_name("N");

    std::string compressIn;
    std::string compressOut;
    bool dataLinesOnly = false;
    auto *compress = app.add_subcommand(
        "compress-sentiwordnet", "Build the compressed sentiment lexicon from a published SentiWordNet 3.0 file");
    compress->add_option("IN", compressIn, "published SentiWordNet file")->required();
    compress->add_option("OUT", compressOut, "compressed lexicon to write")->required();
    compress->add_flag("--data-lines-only", dataLinesOnly, "skip comment and empty lines of the input");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : ExitUsage;
    }

    try {
        if (*compress) {
            quillora::CompressSentiWordNetFile(compressIn, compressOut, dataLinesOnly);
            return 0;
        }
        if (*analyze) {
            analyzeOptions.format = *ParseOutputFormat(formatName);
            if (analyze->count("--power-words"))
                analyzeOptions.powerWordsFile = powerWords;
            if (analyze->count("--output"))
                analyzeOptions.outputFile = output;
            analyzeOptions.jobs = jobs;
            RunAnalyze(analyzeOptions);
            return 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quillora-cli: %s\n", e.what());
        return ExitFailure;
    }
    return 0;
}
