/*
 * Scores the titles of a reader history, hands the scored rows to the fit and writes the fit's
 * report as readable text or as JSON lines. FitAudienceHistory joins the first steps: it refuses a
 * history with too few rows, has ScoreAudienceHistory turn each row into features and an overall
 * score, and passes these to FitAudience. The report writers take the history beside the report,
 * because the column names and skip counts come from there.
 */
#include "titles/AudienceFit.h"

#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"
#include "common/ParallelIndexes.h"
#include "common/QuilloraError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace quillora {
namespace {

using Json = nlohmann::ordered_json;

std::string Fixed(double v, int decimals)
{
    // Longer text would be cut to 63 characters, not written past the end.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

} // namespace

std::vector<AudienceRow> ScoreAudienceHistory(const AudienceHistory &history, const ScorerFiles &files, unsigned jobs)
{
    const ScorerIndexes indexes = TakeScorerIndexes(files);
    // Sized before the threads start: each index writes only its own element, so no lock is needed
    // and the rows keep the history's order.
    std::vector<AudienceRow> rows(history.rows.size());
    ForEachIndexOnThreads(rows.size(), jobs, [&] {
        // Each call of the outer lambda makes a worker with its own values and scratch, which it
        // changes and reuses from title to title; hence mutable.
        return [&, values = TitleValues(), scratch = InsightsScratch()](std::size_t i) mutable {
            const HistoryRow &h = history.rows[i];
            // Must come first: the features and the overall score below are read from the values
            // filled here.
            AnalyzeTitleValues(h.title, indexes, values);
            AudienceRow &r = rows[i];
            r.x = AudienceFeaturesOfTitle(h.title, values, indexes, scratch);
            r.overall = double(values.overall);
            r.count = h.count;
            r.exposure = h.exposure;
            r.rate = h.rate;
            r.group = h.group;
        };
    });
    return rows;
}

namespace {

// Joins the reasons that occurred, such as "3 with no views, 2 with an empty title" for an
// exposure column "views", or gives "none".
std::string Skipped(const AudienceHistory &h)
{
    std::string parts;
    if (h.skippedNoExposure > 0)
        parts += std::to_string(h.skippedNoExposure) + " with no " + h.exposureColumn;
    if (h.skippedEmptyTitle > 0)
        parts += (parts.empty() ? "" : ", ") + std::to_string(h.skippedEmptyTitle) + " with an empty title";
    return parts.empty() ? "none" : parts;
}

// The verdict comes from the caller and is not derived from the correlation: false, 0.0412 and 80
// rows give "No: ... 0.041 (not above chance for 80 rows)".
std::string Answer(bool predicts, double correlation, std::size_t rows)
{
    return std::string(predicts ? "Yes" : "No") + ": cross-validated Spearman correlation " + Fixed(correlation, 3) +
           (predicts ? "" : " (not above chance for " + std::to_string(rows) + " rows)");
}

} // namespace

std::string AudienceReportText(const AudienceHistory &h, const AudienceReport &r)
{
    std::string out;
    out += "Rows used: " + std::to_string(r.rows) + " (skipped: " + Skipped(h) + ")\n";
    out += h.rateOnly ? "Data: rates from column \"" + h.rateColumn + "\" (each row weighted equally)\n"
                      : "Data: \"" + h.countColumn + "\" out of \"" + h.exposureColumn + "\"\n";
    out += "Does the stock score predict your readers? " + Answer(r.stockPredicts, r.stockCorrelation, r.rows) + "\n";
    out += "Do the features, fitted to your history? " + Answer(r.modelPredicts, r.modelCorrelation, r.rows) + "\n";
    if (!r.modelPredicts)
        out += "The measured features do not predict your readers' rates: use the profile with care.\n";
    // The shares are fractions, shown as percentages: 0.625 becomes 62.5%.
    if (r.tests > 0)
        out += "A/B tests (\"" + h.groupColumn + "\"): " + std::to_string(r.tests) +
               "; the stock score picks the winner of " + Fixed(100 * r.stockWinnerShare, 1) +
               "%, the fitted model of " + Fixed(100 * r.modelWinnerShare, 1) + "%\n";
    out += "\nEffect of each feature (odds ratio per standard deviation, 95% interval from the folds):\n";
    for (const FeatureEffect &e : r.effects) {
        // An odds ratio of 1 means no effect, so an interval that reaches 1 is marked: 0.950 to
        // 1.200 is "not clear", 1.020 to 1.200 is not marked.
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

std::string AudienceReportJsonLines(const AudienceHistory &h, const AudienceReport &r)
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
    // Without tests the keys are left out rather than written as zero; the shares stay fractions
    // here, unlike in the text report.
    if (r.tests > 0) {
        summary["tests"] = r.tests;
        summary["stock_winner_share"] = r.stockWinnerShare;
        summary["model_winner_share"] = r.modelWinnerShare;
    }
    // dump() without an indent puts no line breaks in, so each object takes one line.
    std::string out = summary.dump() + "\n";
    for (const FeatureEffect &e : r.effects) {
        Json effect = {{"kind", "effect"}, {"feature", e.name}, {"constant", e.constant}};
        // A feature that never varied has no odds ratio or interval, so readers must check
        // "constant" first.
        if (!e.constant) {
            effect["odds_ratio"] = e.oddsRatio;
            effect["low"] = e.low;
            effect["high"] = e.high;
        }
        out += effect.dump() + "\n";
    }
    return out;
}

AudienceReport FitAudienceHistory(const AudienceHistory &history, const std::string &fileName, const ScorerFiles &files,
                                  unsigned jobs)
{
    // Checked before scoring, so a short history fails without analyzing a title; exactly
    // MinAudienceRows rows are enough.
    if (history.rows.size() < MinAudienceRows)
        throw QuilloraError("Only " + std::to_string(history.rows.size()) + " usable rows in \"" + fileName +
                            "\" (skipped: " + Skipped(history) + "): a fit needs at least " +
                            std::to_string(MinAudienceRows) + ".");
    return FitAudience(ScoreAudienceHistory(history, files, jobs),
                       history.rateOnly ? AudienceData::RateOnly : AudienceData::Binomial);
}

} // namespace quillora
