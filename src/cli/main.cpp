// quillora-cli: scores titles in bulk with the desktop program's engine, and maintenance commands.

#include "analysis/LexiconCompressor.h"
#include "app/Version.h"
#include "cli/AnalyzeCommand.h"
#include "cli/OutputAmongInputs.h"
#include "cli/Signals.h"
#include "cli/SuggestCommand.h"
#include "cli/SynonymsCommand.h"
#include "common/QuilloraError.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// More workers than this gain nothing on any machine.
constexpr unsigned MaxJobs = 1024;

// The subcommand named by the first argument, when it names none: a mistyped command is
// reported as such rather than as a missing one.
std::string UnknownCommand(CLI::App &app, int argc, char **argv)
{
    if (argc < 2 || argv[1][0] == '-')
        return {};
    for (const CLI::App *sub : app.get_subcommands([](CLI::App *) { return true; }))
        if (sub->check_name(argv[1]))
            return {};
    return argv[1];
}

std::string CommandNames(CLI::App &app)
{
    std::string names;
    for (const CLI::App *sub : app.get_subcommands([](CLI::App *) { return true; }))
        names += (names.empty() ? "" : ", ") + sub->get_name();
    return names;
}

} // namespace

namespace {

int RunCommand(int argc, char **argv)
{
    using namespace quillora::cli;
    RemoveTemporaryFilesOnSignals();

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
    analyze->add_option("FILE", analyzeOptions.inputs,
                        "files of titles: UTF-8, else Windows-1252 (a byte-order mark is honoured)");
    analyze->add_option("--format", formatName, "output format: csv, txt, jsonl or qrlx")
        ->check(CLI::IsMember({"csv", "txt", "jsonl", "qrlx"}))
        ->capture_default_str();
    analyze->add_option("--power-words", powerWords, "power-word list to use instead of the program's own")
        ->type_name("FILE");
    analyze->add_option("-o,--output", output, "write the result to FILE (atomically) instead of standard output")
        ->type_name("FILE")
        ->check(CLI::Validator([](std::string &name) { return name.empty() ? "the file name is empty" : ""; }, "FILE"));
    analyze->add_option("-j,--jobs", jobs, "parallel workers (default: one per core)")
        ->check(CLI::Validator(
            [](std::string &n) {
                const bool digits = !n.empty() && n.size() <= 4 && n.find_first_not_of("0123456789") == n.npos;
                return digits && std::stoul(n) >= 1 && std::stoul(n) <= MaxJobs
                           ? std::string()
                           : "must be a whole number from 1 to " + std::to_string(MaxJobs);
            },
            "N"));

    analyze->add_flag("--verbose", analyzeOptions.verbose, "say on standard error when the data folder cannot be used");
    analyze->add_flag("--insights", analyzeOptions.insights,
                      "add each title's insights: extra columns after the standard ones (csv, txt) or an "
                      "\"insights\" object (jsonl)");

    std::string compressIn;
    std::string compressOut;
    bool dataLinesOnly = false;
    auto *compress = app.add_subcommand(
        "compress-sentiwordnet", "Build the compressed sentiment lexicon from a published SentiWordNet 3.0 file");
    compress->add_option("IN", compressIn, "published SentiWordNet file")->required();
    compress->add_option("OUT", compressOut, "compressed lexicon to write")->required();
    compress->add_flag("--data-lines-only", dataLinesOnly, "skip comment and empty lines of the input");

    SynonymsOptions synonymsOptions;
    auto *synonyms = AddSynonymsCommand(app, synonymsOptions);
    SuggestOptions suggestOptions;
    auto *suggest = AddSuggestCommand(app, suggestOptions);

    if (const std::string unknown = UnknownCommand(app, argc, argv); !unknown.empty()) {
        std::fprintf(stderr, "quillora-cli: unknown command \"%s\" (commands: %s)\n", unknown.c_str(),
                     CommandNames(app).c_str());
        return ExitUsage;
    }
    try {
        std::vector<std::string> args =
            ArgumentsWithLiteralWords(*synonyms, std::vector<std::string>(argv, argv + argc));
        std::vector<char *> argPointers;
        for (std::string &a : args)
            argPointers.push_back(a.data());
        app.parse(int(argPointers.size()), argPointers.data());
    } catch (const CLI::ParseError &e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : ExitUsage;
    }

    try {
        if (*synonyms) {
            RunSynonyms(synonymsOptions);
            return 0;
        }
        if (*suggest) {
            if (suggestOptions.titles.empty() && !suggestOptions.titlesFile) {
                std::fputs("quillora-cli: suggest: give a TITLE or --file FILE\n", stderr);
                return ExitUsage;
            }
            RunSuggest(suggestOptions);
            return 0;
        }
        if (*compress) {
            RefuseOutputAmongInputs(compressOut, {compressIn});
            quillora::CompressSentiWordNetFile(compressIn, compressOut, dataLinesOnly);
            return 0;
        }
        if (*analyze) {
            analyzeOptions.format = *ParseOutputFormat(formatName);
            if (analyzeOptions.insights && analyzeOptions.format == OutputFormat::Qrlx) {
                std::fputs("quillora-cli: --insights: a data file holds no insights; use csv, txt or jsonl\n", stderr);
                return ExitUsage;
            }
            if (analyze->count("--power-words"))
                analyzeOptions.powerWordsFile = powerWords;
            if (analyze->count("--output"))
                analyzeOptions.outputFile = output;
            analyzeOptions.jobs = jobs;
            RunAnalyze(analyzeOptions);
            return 0;
        }
    } catch (const UsageError &e) {
        std::fprintf(stderr, "quillora-cli: %s\n", e.what());
        return ExitUsage;
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "quillora-cli: Not enough memory to %s.\n",
                     *compress ? "compress the lexicon" : "score the titles");
        return ExitFailure;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quillora-cli: %s\n", e.what());
        return ExitFailure;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const int code = RunCommand(argc, argv);
    // Every file is committed or removed and every thread has ended by now. What is left is
    // memory (the indexes, the caches), which freeing one piece at a time would only make the
    // run longer: the process ends at once, once the standard streams are flushed.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}
