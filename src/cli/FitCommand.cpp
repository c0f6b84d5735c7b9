/*
 * Registers the fit subcommand and carries it out: a history of titles is read, scored and fitted
 * by parallel workers, saved as a JSON profile if one was asked for, and reported on standard
 * output. Parsing fills the FitOptions that AddFitCommand received by reference, so that object
 * must live until parsing is done and RunFit has read it.
 */
#include "cli/FitCommand.h"

#include "analysis/AudienceProfile.h"
#include "app/Version.h"
#include "cli/CliStartup.h"
#include "cli/CommandOptions.h"
#include "cli/OutputAmongInputs.h"
#include "cli/TitleInput.h"
#include "common/AtomicFileWriter.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"
#include "titles/AudienceFit.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

namespace quillora::cli {

CLI::App *AddFitCommand(CLI::App &app, FitOptions &options)
{
    auto *command = app.add_subcommand(
        "fit", "Learn from a history of titles with their clicks or opens which measured features predict your "
               "readers; report it and save the model as a profile for \"analyze --profile\"");
    command
        ->add_option("HISTORY", options.history,
                     "CSV file: a title column and a count and an exposure column, or "
                     "a rate column (found by their usual names)")
        ->required()
        ->type_name("FILE");
    AddFileOption(*command, "-o,--output", options.profile, "write the profile (JSON) to FILE, atomically");
    AddTextOrJsonFormat(*command, options.jsonLines,
                        "report format: text (the default; also txt) or jsonl (a summary object, then one object "
                        "per feature)");
    // The inner callback refers to the caller's options, not to this helper, so it stays valid
    // after the function returns. A column not named leaves its target empty.
    const auto column = [&](const char *name, std::optional<std::string> &target, const char *what) {
        command
            ->add_option_function<std::string>(
                name, [&target](const std::string &v) { target = v; }, what)
            ->type_name("NAME");
    };
    column("--title-column", options.columns.title, "the title column (default: Title, Subject or Headline)");
    column("--count-column", options.columns.count, "the count column (default: Clicks or Opens)");
    column("--exposure-column", options.columns.exposure,
           "the exposure column (default: Impressions, Recipients, Sent or Views)");
    column("--rate-column", options.columns.rate,
           "the rate column, a fraction or a percentage (default: CTR or Open rate), when there are no counts");
    column("--group-column", options.columns.group, "the column naming each row's A/B test: rows of a test compete");
    // The range starts at 1, so a jobs value of 0 still means that the option was not given.
    command->add_option("-j,--jobs", options.jobs, "parallel workers, 1 to 1024 (default: one per core)")
        ->type_name("N")
        ->check(CLI::Range(1u, 1024u).description(""));
    return command;
}

void RunFit(const FitOptions &options)
{
    // Done first, so that a profile path that is also the history is refused before any work.
    if (options.profile)
        RefuseOutputAmongInputs(*options.profile, {options.history});
    // Parsed before the data folder is prepared: a bad history fails without first-start files
    // being written.
    const AudienceHistory history =
        ReadAudienceHistory(ReadFileBytes(options.history, MaxHistoryBytes), options.history, options.columns);
    // Scoring does not need the thesaurus, so it is not written out for this command.
    const DataPaths paths = PrepareDataFolder(NeededData{.scoring = true, .thesaurus = false});
    const ScorerFiles files{paths.PowerWordsFile, SentimentFiles{paths.WordNetFile, paths.lexiconFile}};
    // hardware_concurrency may return 0 when the number of cores is unknown; one worker is then
    // used.
    const unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    const AudienceReport report = FitAudienceHistory(history, options.history, files, jobs);
    // The profile is committed before the report is printed, so a failure here leaves standard
    // output empty.
    if (options.profile) {
        AtomicFileWriter file(*options.profile);
        file.Write(AudienceProfileJson(report, SOFTVERSION));
        file.Commit();
    }
    const std::string out =
        options.jsonLines ? AudienceReportJsonLines(history, report) : AudienceReportText(history, report);
    // fwrite may only fill the stream's buffer; a full disk can first show up in the flush, so
    // both results are checked.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        throw QuilloraError("cannot write standard output: " + SystemReason(errno));
}

} // namespace quillora::cli
