#include "cli/FitCommand.h"

#include "analysis/AudienceModel.h"
#include "analysis/AudienceProfile.h"
#include "analysis/TitleInsights.h"
#include "app/Version.h"
#include "cli/CliStartup.h"
#include "cli/OutputAmongInputs.h"
#include "cli/TitleInput.h"
#include "common/AtomicFileWriter.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace quillora::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string Fixed(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The features of every row, scored by the workers.
std::vector<AudienceRow> ScoreRows(const AudienceHistory &history, unsigned jobs)
{
    const DataPaths paths = PrepareDataFolder(NeededData{.scoring = true, .thesaurus = false});
    ScorerFiles files;
    files.powerWordsFile = paths.PowerWordsFile;
    files.sentiment.wordNetFile = paths.WordNetFile;
    files.sentiment.lexiconFile = paths.lexiconFile;
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    std::vector<AudienceRow> rows(history.rows.size());
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        TitleValues values;
        for (std::size_t i; (i = next.fetch_add(1)) < rows.size();) {
            try {
                const HistoryRow &h = history.rows[i];
                AnalyzeTitleValues(h.title, indexes, values);
                const TitleInsights insights = GetTitleInsights(h.title, values.FoundCell(), files.sentiment);
                AudienceRow &r = rows[i];
                r.x = AudienceFeaturesOf(h.title, values, insights);
                r.overall = double(values.overall);
                r.count = h.count;
                r.exposure = h.exposure;
                r.rate = h.rate;
                r.group = h.group;
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure)
                    failure = std::current_exception();
                next = rows.size();
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < std::min<std::size_t>(jobs, std::max<std::size_t>(rows.size(), 1)); ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    return rows;
}

std::string Skipped(const AudienceHistory &h)
{
    std::string parts;
    if (h.skippedNoExposure > 0)
        parts += std::to_string(h.skippedNoExposure) + " with no " + h.exposureColumn;
    if (h.skippedEmptyTitle > 0)
        parts += (parts.empty() ? "" : ", ") + std::to_string(h.skippedEmptyTitle) + " with an empty title";
    return parts.empty() ? "none" : parts;
}

std::string Answer(bool predicts, double correlation, std::size_t rows)
{
    return std::string(predicts ? "Yes" : "No") + ": cross-validated Spearman correlation " + Fixed(correlation, 3) +
           (predicts ? "" : " (not above chance for " + std::to_string(rows) + " rows)");
}

std::string TextReport(const AudienceHistory &h, const AudienceReport &r)
{
    std::string out;
    out += "Rows used: " + std::to_string(r.rows) + " (skipped: " + Skipped(h) + ")\n";
    out += h.rateOnly ? "Data: rates from column \"" + h.rateColumn + "\" (each row weighted equally)\n"
                      : "Data: \"" + h.countColumn + "\" out of \"" + h.exposureColumn + "\"\n";
    out += "Does the stock score predict your readers? " + Answer(r.stockPredicts, r.stockCorrelation, r.rows) + "\n";
    out += "Do the features, fitted to your history? " + Answer(r.modelPredicts, r.modelCorrelation, r.rows) + "\n";
    if (!r.modelPredicts)
        out += "The measured features do not predict your readers' rates: use the profile with care.\n";
    if (r.tests > 0)
        out += "A/B tests (\"" + h.groupColumn + "\"): " + std::to_string(r.tests) +
               "; the stock score picks the winner of " + Fixed(100 * r.stockWinnerShare, 1) +
               "%, the fitted model of " + Fixed(100 * r.modelWinnerShare, 1) + "%\n";
    out += "\nEffect of each feature (odds ratio per standard deviation, 95% interval from the folds):\n";
    for (const FeatureEffect &e : r.effects) {
        char line[160];
        if (e.constant)
            std::snprintf(line, sizeof line, "  %-20s  never varied\n", std::string(e.name).c_str());
        else
            std::snprintf(line, sizeof line, "  %-20s %7.3f  (%.3f to %.3f)%s\n", std::string(e.name).c_str(),
                          e.oddsRatio, e.low, e.high, e.low > 1 || e.high < 1 ? "" : "  not clear");
        out += line;
    }
    return out;
}

std::string JsonReport(const AudienceHistory &h, const AudienceReport &r)
{
    Json summary = {{"kind", "summary"},
                    {"rows", r.rows},
                    {"skipped_no_exposure", h.skippedNoExposure},
                    {"skipped_empty_title", h.skippedEmptyTitle},
                    {"data", h.rateOnly ? "rate" : "binomial"},
                    {"stock_correlation", r.stockCorrelation},
                    {"stock_predicts", r.stockPredicts},
                    {"model_correlation", r.modelCorrelation},
                    {"model_predicts", r.modelPredicts}};
    if (r.tests > 0) {
        summary["tests"] = r.tests;
        summary["stock_winner_share"] = r.stockWinnerShare;
        summary["model_winner_share"] = r.modelWinnerShare;
    }
    std::string out = summary.dump() + "\n";
    for (const FeatureEffect &e : r.effects) {
        Json effect = {{"kind", "effect"}, {"feature", e.name}, {"constant", e.constant}};
        if (!e.constant) {
            effect["odds_ratio"] = e.oddsRatio;
            effect["low"] = e.low;
            effect["high"] = e.high;
        }
        out += effect.dump() + "\n";
    }
    return out;
}

} // namespace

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
    command
        ->add_option_function<std::string>(
            "-o,--output", [&options](const std::string &f) { options.profile = f; },
            "write the profile (JSON) to FILE, atomically")
        ->type_name("FILE");
    command
        ->add_option_function<std::string>(
            "--format", [&options](const std::string &name) { options.jsonLines = name == "jsonl"; },
            "report format: text or jsonl (a summary object, then one object per feature)")
        ->check(CLI::IsMember({"text", "txt", "jsonl"}))
        ->default_str("text");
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
    command->add_option("-j,--jobs", options.jobs, "parallel workers (default: one per core)")
        ->type_name("N")
        ->check(CLI::Range(1u, 1024u));
    return command;
}

void RunFit(const FitOptions &options)
{
    if (options.profile)
        RefuseOutputAmongInputs(*options.profile, {options.history});
    const AudienceHistory history =
        ReadAudienceHistory(ReadFileBytes(options.history, MaxInputBytes), options.history, options.columns);
    if (history.rows.size() < MinAudienceRows)
        throw QuilloraError("Only " + std::to_string(history.rows.size()) + " usable rows in \"" + options.history +
                            "\" (skipped: " + Skipped(history) + "): a fit needs at least " +
                            std::to_string(MinAudienceRows) + ".");
    const unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    const std::vector<AudienceRow> rows = ScoreRows(history, jobs);
    const AudienceReport report = FitAudience(rows, history.rateOnly ? AudienceData::RateOnly : AudienceData::Binomial);
    if (options.profile) {
        AtomicFileWriter file(*options.profile);
        file.Write(AudienceProfileJson(report, SOFTVERSION));
        file.Commit();
    }
    const std::string out = options.jsonLines ? JsonReport(history, report) : TextReport(history, report);
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        throw QuilloraError("cannot write standard output: " + SystemReason(errno));
}

} // namespace quillora::cli
