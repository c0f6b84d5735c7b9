// quillora-cli: scores titles in bulk with the desktop program's engine, and maintenance commands.

#include "analysis/LexiconCompressor.h"
#include "app/Version.h"
#include "cli/AnalyzeCommand.h"
#include "cli/FitCommand.h"
#include "cli/OutputAmongInputs.h"
#include "cli/Signals.h"
#include "cli/SuggestCommand.h"
#include "cli/SynonymsCommand.h"
#include "cli/Warnings.h"
#include "common/QuilloraError.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

constexpr int ExitFailure = 1;
// Returned for a command line that is refused, by the parser or by the checks after it;
// ExitFailure is for a run that started and then failed. Scripts can tell the two apart.
constexpr int ExitUsage = 2;
// More workers than this gain nothing on any machine.
constexpr unsigned MaxJobs = 1024;

// The subcommand named by the first argument, when it names none: a mistyped command is
// reported as such rather than as a missing one.
std::string UnknownCommand(CLI::App &app, int argc, char **argv)
{
    // An argument that starts with a dash is an option such as --version and is left to the
    // parser. An empty first argument is handed back below as an empty string, which the caller
    // takes as nothing to report, so the parser deals with that too.
    if (argc < 2 || argv[1][0] == '-')
        return {};
    // With a filter, get_subcommands gives every declared subcommand that passes it; without one
    // it gives only those already parsed, and at this point nothing has been parsed.
    for (const CLI::App *sub : app.get_subcommands([](CLI::App *) { return true; }))
        if (sub->check_name(argv[1]))
            return {};
    return argv[1];
}

// Joins the declared names with a comma and a space for the unknown-command message. Only
// subcommands added before the call are listed.
std::string CommandNames(CLI::App &app)
{
    std::string names;
    for (const CLI::App *sub : app.get_subcommands([](CLI::App *) { return true; }))
        names += (names.empty() ? "" : ", ") + sub->get_name();
    return names;
}

} // namespace

namespace {

// Declares the whole command line, parses it, then runs the one subcommand chosen, and returns the
// exit code instead of ending the process. The options are bound to the local variables below,
// which parsing fills in, so each variable has to live until the parse is over. Checks that depend
// on several options wait until then.
int RunCommand(int argc, char **argv)
{
    using namespace quillora::cli;
    // Comes before any command can create a temporary file, so that a signal finds the removal
    // already set up.
    RemoveTemporaryFilesOnSignals();

    CLI::App app{"Quillora command-line tool: scores headlines and titles in bulk.", "quillora-cli"};
    app.set_version_flag("--version", std::string("quillora-cli ") + std::string(quillora::SOFTVERSION));
    // Exactly one subcommand per run; the chain of tests after the parse relies on it.
    app.require_subcommand(1);

    // Usage errors read like the program's own messages.
    app.failure_message(
        [](const CLI::App *a, const CLI::Error &e) { return "quillora-cli: " + CLI::FailureMessage::simple(a, e); });

    AnalyzeOptions analyzeOptions;
    // Parsing writes to this only when --format is given, so the initial value is the default.
    std::string formatName = "csv";
    // This name, like output and profile, is held in a plain string first and copied into
    // analyzeOptions only when its option was given, so that an option left out stays distinct
    // from one given an empty value.
    std::string powerWords;
    std::string output;
    // Zero means that no number was given. The check on --jobs refuses a typed 0, so the two
    // cannot be confused.
    unsigned jobs = 0;
    auto *analyze = app.add_subcommand(
        "analyze", "Score titles, one per line, from the files or standard input (\"-\", or no file at all)");
    analyze
        ->add_option("FILE", analyzeOptions.inputs,
                     "files of titles: UTF-8, else Windows-1252 (a byte-order mark is honoured)")
        ->type_name("");
    analyze
        ->add_option("--format", formatName,
                     "output format: csv (the default), txt or text (the same content as csv), jsonl (one JSON "
                     "object per title) or qrlx (a data file for the desktop program)")
        ->check(CLI::IsMember({"csv", "txt", "text", "jsonl", "qrlx"}).description(""))
        ->type_name("FORMAT");
    analyze->add_option("--power-words", powerWords, "power-word list to use instead of the program's own")
        ->type_name("FILE");
    analyze
        ->add_option("-o,--output", output,
                     "write the result to FILE (atomically) instead of standard output; \"-\" is standard output")
        ->type_name("FILE")
        ->check(CLI::Validator([](std::string &name) { return name.empty() ? "the file name is empty" : ""; }, ""));
    analyze->add_option("-j,--jobs", jobs, "parallel workers (default: one per core)")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string &n) {
                // The length is limited before std::stoul sees the text, so it can neither
                // overflow nor throw: "12345" fails here, "1025" passes here and fails the range
                // test, "1024" passes both.
                const bool digits = !n.empty() && n.size() <= 4 && n.find_first_not_of("0123456789") == n.npos;
                return digits && std::stoul(n) >= 1 && std::stoul(n) <= MaxJobs
                           ? std::string()
                           : "must be a whole number from 1 to " + std::to_string(MaxJobs);
            },
            ""));

    analyze->add_flag("--verbose", analyzeOptions.verbose, "say on standard error when the data folder cannot be used");
    std::string profile;
    analyze
        ->add_option("--profile", profile,
                     "add each title's rate predicted by an audience profile (from \"fit\"): a last column "
                     "\"Predicted Rate\" (csv, txt) or a \"predicted_rate\" member (jsonl)")
        ->type_name("FILE");
    analyze->add_flag("--insights", analyzeOptions.insights,
                      "add each title's insights: extra columns after the standard ones (csv, txt) or an "
                      "\"insights\" object (jsonl)");
    analyze->add_flag("--input-column", analyzeOptions.csvExtras.inputColumn,
                      "csv, txt: a first column \"Input\" with each title as read (the Title column is lower-cased "
                      "where power words were found)");
    analyze->add_flag("--spreadsheet-safe", analyzeOptions.csvExtras.spreadsheetSafe,
                      "csv, txt: put ' before every field that begins with =, +, -, @, a tab or a carriage return, so "
                      "that a spreadsheet shows it as text instead of running it as a formula");
    const std::string showProgressHelp = "show the progress bar on standard error, whatever it is";
    const std::string hideProgressHelp = "never show the progress bar (by default it is shown when standard error "
                                         "is a terminal and the output does not go to that terminal)";
    // Neither flag is bound to a variable; the pointers are kept so that their counts can be
    // compared after the parse.
    auto *showProgress = analyze->add_flag("--progress", showProgressHelp);
    auto *hideProgress = analyze->add_flag("--no-progress", hideProgressHelp);
    analyze->add_flag("-q,--quiet", analyzeOptions.quiet,
                      "no progress bar and no warnings; errors are still shown (--progress still shows the bar)");

    std::string compressIn;
    std::string compressOut;
    bool dataLinesOnly = false;
    auto *compress = app.add_subcommand(
        "compress-sentiwordnet", "Build the compressed sentiment lexicon from a published SentiWordNet 3.0 file");
    compress->add_option("IN", compressIn, "published SentiWordNet file")->required()->type_name("");
    compress->add_option("OUT", compressOut, "compressed lexicon to write")->required()->type_name("");
    compress->add_flag("--data-lines-only", dataLinesOnly, "skip comment and empty lines of the input");

    // Each of these structs goes to its Add function now and to the matching Run function after
    // the parse, so they are declared at this level.
    SynonymsOptions synonymsOptions;
    auto *synonyms = AddSynonymsCommand(app, synonymsOptions);
    SuggestOptions suggestOptions;
    auto *suggest = AddSuggestCommand(app, suggestOptions);
    FitOptions fitOptions;
    auto *fit = AddFitCommand(app, fitOptions);

    // Has to follow the last subcommand added, or a valid name would count as unknown, and has to
    // precede the parse, whose own message would come first. With "analize" the run ends here with
    // code 2.
    if (const std::string unknown = UnknownCommand(app, argc, argv); !unknown.empty()) {
        std::fprintf(stderr, "quillora-cli: unknown command \"%s\" (commands: %s)\n", unknown.c_str(),
                     CommandNames(app).c_str());
        return ExitUsage;
    }
    try {
        // The parser gets a rewritten copy of the arguments, program name included, since it
        // expects that at index 0.
        std::vector<std::string> args =
            ArgumentsWithLiteralWords(*synonyms, std::vector<std::string>(argv, argv + argc));
        // These point into the strings of args, so args must not change or go away before the
        // parse is done. The loop takes each string by reference for the same reason: a pointer
        // into a copy would dangle.
        std::vector<char *> argPointers;
        for (std::string &a : args)
            argPointers.push_back(a.data());
        app.parse(int(argPointers.size()), argPointers.data());
    } catch (const CLI::ParseError &e) {
        // Help and version requests arrive here as exceptions too; exit prints their text and
        // gives 0. The parser's various other codes are all reduced to ExitUsage.
        const int code = app.exit(e);
        return code == 0 ? 0 : ExitUsage;
    }

    try {
        // A subcommand converts to true when it was given on the command line. Just one can be, so
        // the order of these tests does not matter.
        if (*synonyms) {
            RunSynonyms(synonymsOptions);
            return 0;
        }
        if (*suggest) {
            // Titles may come from either source, so neither can be marked as required; the rule
            // that one must be present is checked here.
            if (suggestOptions.titles.empty() && !suggestOptions.titlesFile) {
                std::fputs("quillora-cli: suggest: give a TITLE or --file FILE\n", stderr);
                return ExitUsage;
            }
            RunSuggest(suggestOptions);
            return 0;
        }
        if (*fit) {
            RunFit(fitOptions);
            return 0;
        }
        if (*compress) {
            // Done before the compressor is called, while the output has not been touched yet.
            RefuseOutputAmongInputs(compressOut, {compressIn});
            quillora::CompressSentiWordNetFile(compressIn, compressOut, dataLinesOnly);
            return 0;
        }
        if (*analyze) {
            // Dereferenced without a test because the parser has let through only the names listed
            // for --format. A name added to that list must also be known to ParseOutputFormat.
            analyzeOptions.format = *ParseOutputFormat(formatName);
            if (analyzeOptions.insights && analyzeOptions.format == OutputFormat::Qrlx) {
                std::fputs("quillora-cli: --insights: a data file holds no insights; use csv, txt or jsonl\n", stderr);
                return ExitUsage;
            }
            // True for the formats made of fields in columns; the next two options change such
            // fields and mean nothing elsewhere.
            const bool columns =
                analyzeOptions.format == OutputFormat::Csv || analyzeOptions.format == OutputFormat::Txt;
            if (analyzeOptions.csvExtras.inputColumn && !columns) {
                std::fputs("quillora-cli: --input-column: only csv and txt have columns (JSON lines hold the title as "
                           "read in \"title\")\n",
                           stderr);
                return ExitUsage;
            }
            if (analyzeOptions.csvExtras.spreadsheetSafe && !columns) {
                std::fputs("quillora-cli: --spreadsheet-safe: only csv and txt are meant for spreadsheets\n", stderr);
                return ExitUsage;
            }
            if (analyze->count("--power-words"))
                analyzeOptions.powerWordsFile = powerWords;
            // With "-" the output file stays unset, exactly as when the option is left out.
            if (analyze->count("--output") && output != "-")
                analyzeOptions.outputFile = output;
            // Once this has passed, at most one of the two assignments below takes effect; with
            // neither flag the mode keeps its default.
            if (showProgress->count() != 0 && hideProgress->count() != 0) {
                std::fputs("quillora-cli: --progress and --no-progress exclude each other\n", stderr);
                return ExitUsage;
            }
            if (showProgress->count() != 0)
                analyzeOptions.progress = ProgressMode::Always;
            if (hideProgress->count() != 0)
                analyzeOptions.progress = ProgressMode::Never;
            // Set before the analysis starts, so that its first warning already obeys --quiet. The
            // other commands leave warnings on.
            SetWarningsShown(!analyzeOptions.quiet);
            if (analyze->count("--profile")) {
                if (analyzeOptions.format == OutputFormat::Qrlx) {
                    std::fputs("quillora-cli: --profile: a data file holds no predicted rates; use csv, txt or jsonl\n",
                               stderr);
                    return ExitUsage;
                }
                analyzeOptions.profileFile = profile;
            }
            analyzeOptions.jobs = jobs;
            RunAnalyze(analyzeOptions);
            return 0;
        }
    } catch (const UsageError &e) {
        // A command may still reject its options once it runs; that counts as a usage error,
        // unlike the failures handled below.
        std::fprintf(stderr, "quillora-cli: %s\n", e.what());
        return ExitUsage;
    } catch (const std::bad_alloc &) {
        // The exception's own text would tell the user little, so the message names the work
        // instead. It is made of fixed strings, as memory has just run out.
        std::fprintf(stderr, "quillora-cli: Not enough memory to %s.\n",
                     *compress ? "compress the lexicon" : "score the titles");
        return ExitFailure;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quillora-cli: %s\n", e.what());
        return ExitFailure;
    }
    // Not reached after a successful parse, which guarantees that one of the subcommands above was
    // chosen.
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // All the work is in a separate function so that its local objects are destroyed when it
    // returns. The exit below runs no destructors, so nothing that needs one may be held in main.
    const int code = RunCommand(argc, argv);
    // Every file is committed or removed and every thread has ended by now. What is left is
    // memory (the indexes, the caches), which freeing one piece at a time would only make the
    // run longer: the process ends at once, once the standard streams are flushed.
    std::fflush(stdout);
    std::fflush(stderr);
    // Skips handlers registered with atexit and the destructors of static objects, so no cleanup
    // that matters may depend on either.
    std::_Exit(code);
}
