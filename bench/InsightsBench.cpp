// Insights and audience features: a title's insights and the features a predicted rate takes,
// over varied titles with the indexes held, beside the plain way of the reference.

#include "BenchDataFolder.h"
#include "VariedTitles.h"
#include "analysis/AudienceModel.h"
#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"
#include "reference/TitleInsightsReference.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quillora;

// Varied titles with their analysis values, made once.
struct AnalysedTitles {
    std::vector<Text> titles;
    std::vector<TitleValues> values;
    // The three vectors share one index: values[i] and found[i] come from titles[i].
    std::vector<Text> found;
};

const AnalysedTitles &Analysed()
{
    static const AnalysedTitles analysed = [] {
        AnalysedTitles a;
        a.titles = bench::VariedTitleTexts(20000);
        const ScorerIndexes indexes = TakeScorerIndexes(bench::BenchScorerFiles());
        a.values.resize(a.titles.size());
        for (std::size_t i = 0; i < a.titles.size(); ++i) {
            AnalyzeTitleValues(a.titles[i], indexes, a.values[i]);
            // The found words are made into text here, once, so that the insights benchmarks take
            // them ready and do not time that step.
            a.found.push_back(a.values[i].FoundCell());
        }
        return a;
    }();
    return analysed;
}

void BM_TitleInsights(benchmark::State &state)
{
    // The first benchmark to ask pays for analysing the 20,000 titles; asking ahead of the loop
    // keeps that out of the measured time.
    const AnalysedTitles &a = Analysed();
    const ScorerIndexes indexes = TakeScorerIndexes(bench::BenchScorerFiles());
    // Scratch and result live outside the loop and are handed to every call, so one pair of
    // objects serves all titles and none is constructed in the timed part.
    InsightsScratch scratch;
    TitleInsights insights;
    std::size_t i = 0;
    for (auto _ : state) {
        GetTitleInsights(a.titles[i], a.found[i], indexes, scratch, insights);
        benchmark::DoNotOptimize(insights.balance.words);
        i = i + 1 == a.titles.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_TitleInsights);

void BM_TitleInsightsReference(benchmark::State &state)
{
    const AnalysedTitles &a = Analysed();
    const SentimentFiles &files = bench::BenchScorerFiles().sentiment;
    std::size_t i = 0;
    for (auto _ : state) {
        // This way is given the files instead of held indexes and returns a new result for each
        // title, so both costs are part of its time.
        benchmark::DoNotOptimize(reference::TitleInsightsOf(a.titles[i], a.found[i], files).balance.words);
        i = i + 1 == a.titles.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_TitleInsightsReference);

void BM_AudienceFeaturesOfTitle(benchmark::State &state)
{
    const AnalysedTitles &a = Analysed();
    const ScorerIndexes indexes = TakeScorerIndexes(bench::BenchScorerFiles());
    InsightsScratch scratch;
    std::size_t i = 0;
    for (auto _ : state) {
        // Takes the analysis values themselves, not the found text that the insights calls need.
        benchmark::DoNotOptimize(AudienceFeaturesOfTitle(a.titles[i], a.values[i], indexes, scratch));
        i = i + 1 == a.titles.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_AudienceFeaturesOfTitle);

} // namespace
