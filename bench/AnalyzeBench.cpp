// The analysis of one title with warm caches, next to the step-by-step reference scorers, and the
// table file formats over a table of analysed titles.

#include "BenchDataFolder.h"
#include "VariedTitles.h"

#include "analysis/LengthScore.h"
#include "analysis/PowerScore.h"
#include "analysis/TitleAnalysis.h"
#include "analysis/TitleInsights.h"
#include "cli/OutputFormats.h"
#include "reference/PowerScoreReference.h"
#include "reference/SentimentReference.h"
#include "titles/CsvFormat.h"
#include "titles/DataFileFormat.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillora;

const std::vector<Text> &SampleTitles()
{
    static const std::vector<Text> titles{
        u"10 Proven Ways to Double Your Blog Traffic in 30 Days",
        u"Why Most Startups Fail in Their First Year (And How to Avoid It)",
        u"The Ultimate Guide to Baking Sourdough Bread at Home",
        u"win a free holiday today",
        u"How I Lost 20 Pounds Without Giving Up Pizza",
        u"7 Shocking Secrets Your Bank Doesn't Want You to Know",
        u"Best Budget Laptops for Students: Our Top Picks for 2024",
        u"Stop Wasting Money on These Useless Kitchen Gadgets",
        u"A Beginner's Guide to Investing in Index Funds",
        u"The Surprising Truth About Coffee and Your Health",
        u"Can You Really Learn a Language in 3 Months?",
        u"Amazing Travel Hacks That Will Save You Hundreds",
        u"What Nobody Tells You About Working From Home",
        u"Free Checklist: Everything You Need Before Moving House",
        u"Terrible Mistakes New Managers Make and How to Fix Them",
        u"Quick and Easy Dinner Recipes for Busy Weeknights",
    };
    return titles;
}

const ScorerFiles &Files()
{
    return bench::BenchScorerFiles();
}

void BM_AnalyzeTitle_Warm(benchmark::State &state)
{
    const auto &titles = SampleTitles();
    for (const Text &t : titles)
        benchmark::DoNotOptimize(AnalyzeTitle(t, Files())); // fills the caches
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnalyzeTitle(titles[i], Files()));
        i = (i + 1) % titles.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyzeTitle_Warm)->ThreadRange(1, 8)->UseRealTime();

// Titles met once in a long while, so that their words miss the caches as in a run over a
// large file.
const std::vector<Text> &VariedTitles()
{
    static const std::vector<Text> titles = bench::VariedTitleTexts(100000);
    return titles;
}

const ScorerIndexes &Indexes()
{
    static const ScorerIndexes indexes = TakeScorerIndexes(Files());
    return indexes;
}

// The row of a title, as the titles table and the data file take it.
void BM_AnalyzeTitle_Varied(benchmark::State &state)
{
    const auto &titles = VariedTitles();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnalyzeTitle(titles[i], Indexes()));
        i = (i + 1) % titles.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyzeTitle_Varied);

// Calls line(i, out) with out cleared for i = 0, 1, … count - 1 and round again, one output line a
// step.
template <class Line> void OverLines(benchmark::State &state, std::size_t count, Line line)
{
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        out.clear();
        line(i, out);
        benchmark::DoNotOptimize(out.data());
        i = (i + 1) % count;
    }
    state.SetItemsProcessed(state.iterations());
}

// The whole analysis of a title and its CSV line, as the command-line run makes them.
void TitleCsvLine(benchmark::State &state, const std::vector<Text> &titles)
{
    TitleValues values;
    OverLines(state, titles.size(), [&](std::size_t i, std::string &out) {
        AnalyzeTitleValues(titles[i], Indexes(), values);
        AppendCsvLine(out, titles[i], values);
    });
}
void BM_TitleCsvLine_Varied(benchmark::State &state)
{
    TitleCsvLine(state, VariedTitles());
}
BENCHMARK(BM_TitleCsvLine_Varied);
void BM_TitleCsvLine_Repeated(benchmark::State &state)
{
    TitleCsvLine(state, SampleTitles());
}
BENCHMARK(BM_TitleCsvLine_Repeated);

// The whole analysis of a title and its JSON line.
void BM_TitleJsonLine_Varied(benchmark::State &state)
{
    const auto &titles = VariedTitles();
    TitleValues values;
    OverLines(state, titles.size(), [&](std::size_t i, std::string &out) {
        AnalyzeTitleValues(titles[i], Indexes(), values);
        cli::AppendTitleOutput(out, cli::OutputFormat::Jsonl, i, titles[i], values);
    });
}
BENCHMARK(BM_TitleJsonLine_Varied);

// The CSV line alone: from the values, and through the row and its record read back.
const std::vector<TitleValues> &VariedValues()
{
    static const std::vector<TitleValues> all = [] {
        std::vector<TitleValues> values(10000);
        for (std::size_t i = 0; i < values.size(); ++i)
            AnalyzeTitleValues(VariedTitles()[i], Indexes(), values[i]);
        return values;
    }();
    return all;
}
void BM_CsvLineFromValues(benchmark::State &state)
{
    const auto &values = VariedValues();
    OverLines(state, values.size(),
              [&](std::size_t i, std::string &out) { AppendCsvLine(out, VariedTitles()[i], values[i]); });
}
BENCHMARK(BM_CsvLineFromValues);
void BM_CsvLineFromRow(benchmark::State &state)
{
    const auto &values = VariedValues();
    const CsvColumns columns = FindCsvColumns(TitleHeadings());
    OverLines(state, values.size(), [&](std::size_t i, std::string &out) {
        AppendCsvLine(out, ComposeTitleAnalysis(VariedTitles()[i], values[i]).cells, columns);
    });
}
BENCHMARK(BM_CsvLineFromRow);

// The insights of a title beside its analysis (the power words found come from the analysis).
void BM_TitleInsights_Warm(benchmark::State &state)
{
    const auto &titles = SampleTitles();
    std::vector<Text> found;
    for (const Text &t : titles) {
        found.push_back(AnalyzeTitle(t, Files()).cells[2]);
        benchmark::DoNotOptimize(GetTitleInsights(t, found.back(), Files().sentiment));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetTitleInsights(titles[i], found[i], Files().sentiment));
        i = (i + 1) % titles.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TitleInsights_Warm);

void BM_ComposeTitleAnalysis(benchmark::State &state)
{
    const Text title = SampleTitles()[0];
    Text power, length, senti;
    const Extended p = GetPowerScore(title, power, Files().powerWordsFile);
    const Extended l = GetLengthScore(title, length);
    const Extended s = GetSentimentScore(title, senti, Files().sentiment);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComposeTitleAnalysis(title, p, power, l, length, s, senti));
}
BENCHMARK(BM_ComposeTitleAnalysis);

// The reference scorers read their files at every call, as the spelled-out algorithm does.
void BM_ReferenceScorers(benchmark::State &state)
{
    const auto &titles = SampleTitles();
    std::size_t i = 0;
    for (auto _ : state) {
        Text power, length, senti;
        const Extended p = reference::PowerScoreReferenceFromFile(titles[i], power, Files().powerWordsFile);
        const Extended l = GetLengthScore(titles[i], length);
        const Extended s = reference::GetSentimentScore(titles[i], senti, Files().sentiment);
        benchmark::DoNotOptimize(ComposeTitleAnalysis(titles[i], p, power, l, length, s, senti));
        i = (i + 1) % titles.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceScorers)->Unit(benchmark::kMillisecond)->Iterations(8);

const TitleTable &AnalysedTable()
{
    static const TitleTable table = [] {
        TitleTable t;
        for (std::size_t i = 0; i < 10000; ++i)
            t.rows.push_back(AnalyzeTitle(SampleTitles()[i % SampleTitles().size()], Files()).cells);
        return t;
    }();
    return table;
}

void BM_CsvFileBytes_10000Rows(benchmark::State &state)
{
    const TitleTable &t = AnalysedTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(CsvFileBytes(t));
    state.SetItemsProcessed(state.iterations() * std::int64_t(t.rows.size()));
}
BENCHMARK(BM_CsvFileBytes_10000Rows)->Unit(benchmark::kMillisecond);

void BM_DataFileRoundTrip_10000Rows(benchmark::State &state)
{
    const TitleTable &t = AnalysedTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseDataFileBytes(DataFileBytes(t), "bench.qrlx"));
    state.SetItemsProcessed(state.iterations() * std::int64_t(t.rows.size()));
}
BENCHMARK(BM_DataFileRoundTrip_10000Rows)->Unit(benchmark::kMillisecond);

} // namespace
