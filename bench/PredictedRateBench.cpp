// Predicted rates: the audience predictor of a title whose analysis is done, with every feature
// taking part and with those of the analysis values alone (no measures), beside the plain way
// (all features, then the model's sum); and the rate written into a CSV line.

#include "BenchDataFolder.h"
#include "VariedTitles.h"
#include "analysis/AudienceModel.h"
#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"
#include "analysis/TitleWords.h"
#include "cli/PredictedRateOutput.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace quillora;

// Varied titles with their analysis values and word tables, made once.
struct AnalysedTitles {
    std::vector<Text> titles;
    std::vector<TitleValues> values;
    std::vector<std::unique_ptr<TitleWords>> words;
};

const AnalysedTitles &Analysed()
{
    static const AnalysedTitles analysed = [] {
        AnalysedTitles a;
        a.titles = bench::VariedTitleTexts(2000);
        const ScorerIndexes indexes = TakeScorerIndexes(bench::BenchScorerFiles());
        a.values.resize(a.titles.size());
        for (std::size_t i = 0; i < a.titles.size(); ++i) {
            a.words.push_back(std::make_unique<TitleWords>());
            AnalyzeTitleValues(a.titles[i], indexes, a.values[i], *a.words[i]);
        }
        return a;
    }();
    return analysed;
}

// A model with every feature (or the first `features` of them) taking part.
AudienceModel ModelOf(std::size_t features)
{
    AudienceModel m;
    m.intercept = -1.25;
    for (std::size_t j = 0; j < features; ++j) {
        m.mean[j] = 0.3 * double(j);
        m.sd[j] = 0.5 + 0.1 * double(j);
        m.coefficient[j] = (j % 2 ? -0.2 : 0.15) * double(j + 1) / 10;
    }
    return m;
}

constexpr std::size_t kValueFeatures = 10; // power_score to powerwords_count

void PredictTitles(benchmark::State &state, const AudienceModel &model)
{
    const AnalysedTitles &a = Analysed();
    const ScorerIndexes indexes = TakeScorerIndexes(bench::BenchScorerFiles());
    const AudiencePredictor predictor(model);
    InsightsScratch scratch;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(predictor.PredictTitle(a.titles[i], a.values[i], indexes, *a.words[i], scratch));
        i = i + 1 == a.titles.size() ? 0 : i + 1;
    }
}

void BM_PredictTitle(benchmark::State &state)
{
    PredictTitles(state, ModelOf(AudienceFeatureCount));
}
BENCHMARK(BM_PredictTitle);

void BM_PredictTitleOfValues(benchmark::State &state)
{
    PredictTitles(state, ModelOf(kValueFeatures));
}
BENCHMARK(BM_PredictTitleOfValues);

void BM_PredictTitlePlainly(benchmark::State &state)
{
    const AnalysedTitles &a = Analysed();
    const ScorerIndexes indexes = TakeScorerIndexes(bench::BenchScorerFiles());
    const AudienceModel model = ModelOf(AudienceFeatureCount);
    InsightsScratch scratch;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            model.Predict(AudienceFeaturesOfTitle(a.titles[i], a.values[i], indexes, *a.words[i], scratch)));
        i = i + 1 == a.titles.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_PredictTitlePlainly);

void BM_AppendPredictedRate(benchmark::State &state)
{
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> rates(4096);
    for (double &r : rates)
        r = uniform(random);
    std::string out = "\"a title\",\"12.3\"\r\n";
    const std::size_t line = out.size();
    out.reserve(line + 64);
    std::size_t i = 0;
    for (auto _ : state) {
        cli::AppendPredictedRate(out, cli::OutputFormat::Csv, rates[i]);
        benchmark::DoNotOptimize(out.data());
        out.resize(line);
        out[line - 2] = '\r';
        out[line - 1] = '\n';
        i = (i + 1) % rates.size();
    }
}
BENCHMARK(BM_AppendPredictedRate);

} // namespace
