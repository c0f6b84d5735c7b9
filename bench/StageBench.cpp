// The stages of one title, each on varied titles (100,000 distinct titles, far more than the
// caches hold, as in a bulk run) and on repeated titles (16 titles again and again, everything
// warm): cleaning, tagging, the sentiment sums, the three scorers, the whole analysis, and the
// CSV and JSON lines the command-line tool writes. Beside them, the plain design that reads the
// power-word list and both lexicon files again for every title, on a few titles only.

#include "BenchDataFolder.h"
#include "VariedTitles.h"

#include "analysis/LengthScore.h"
#include "analysis/PosTagger.h"
#include "analysis/PowerScore.h"
#include "analysis/ScorerIndexes.h"
#include "analysis/SentimentScore.h"
#include "analysis/TextCleaning.h"
#include "analysis/TitleAnalysis.h"
#include "analysis/TitleSentiment.h"
#include "cli/OutputFormats.h"
#include "cli/TitleInput.h"
#include "common/FileIO.h"
#include "reference/PowerScoreReference.h"
#include "reference/SentimentReference.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace quillora;

enum class Pool { Varied, Repeated };

constexpr std::size_t VariedCount = 100000;
constexpr std::size_t RepeatedCount = 16;
// Values held for the output stages: each holds its found entries and texts, so fewer are kept,
// still several times what the caches hold.
constexpr std::size_t VariedAnalysisCount = 20000;

const std::vector<Text> &VariedPool()
{
    static const std::vector<Text> titles = bench::VariedTitleTexts(VariedCount);
    return titles;
}

const std::vector<Text> &RepeatedPool()
{
    static const std::vector<Text> titles(VariedPool().begin(), VariedPool().begin() + RepeatedCount);
    return titles;
}

const std::vector<Text> &Titles(Pool pool)
{
    return pool == Pool::Varied ? VariedPool() : RepeatedPool();
}

const ScorerIndexes &Indexes()
{
    static const ScorerIndexes indexes = TakeScorerIndexes(bench::BenchScorerFiles());
    return indexes;
}

// The values of the first titles, as the command-line tool's workers hold them for the output.
const std::vector<TitleValues> &Values(Pool pool)
{
    static const auto make = [](std::size_t n) {
        std::vector<TitleValues> all(n);
        for (std::size_t i = 0; i < n; ++i)
            AnalyzeTitleValues(VariedPool()[i], Indexes(), all[i]);
        return all;
    };
    static const std::vector<TitleValues> varied = make(VariedAnalysisCount);
    static const std::vector<TitleValues> repeated(varied.begin(), varied.begin() + RepeatedCount);
    return pool == Pool::Varied ? varied : repeated;
}

// Runs step on the titles in turn (one title per iteration) after a first few that bring the code
// and the indexes' most used parts into the caches.
template <typename Step> void OverTitles(benchmark::State &state, const std::vector<Text> &titles, Step step)
{
    constexpr std::size_t WarmingTitles = 1000;
    for (std::size_t i = 0; i < titles.size() && i < WarmingTitles; ++i)
        step(titles[i]);
    std::size_t i = 0;
    // Each thread of a multi-threaded run starts at its own place in the titles.
    if (state.threads() > 1)
        i = titles.size() / std::size_t(state.threads()) * std::size_t(state.thread_index());
    for (auto _ : state) {
        step(titles[i]);
        if (++i == titles.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Clean(benchmark::State &state, Pool pool, bool lower)
{
    Text out;
    OverTitles(state, Titles(pool), [&](const Text &t) {
        MySpecialClean(t, lower, out);
        benchmark::DoNotOptimize(out.data());
    });
}
BENCHMARK_CAPTURE(BM_Clean, varied_kept_case, Pool::Varied, false);
BENCHMARK_CAPTURE(BM_Clean, varied_lower, Pool::Varied, true);
BENCHMARK_CAPTURE(BM_Clean, repeated_kept_case, Pool::Repeated, false);
BENCHMARK_CAPTURE(BM_Clean, repeated_lower, Pool::Repeated, true);

void BM_TagTitle(benchmark::State &state, Pool pool)
{
    std::vector<TaggedWord> tagged;
    const PosLexiconIndex &lexicon = *Indexes().partOfSpeech;
    OverTitles(state, Titles(pool), [&](const Text &t) {
        TagTitle(t, lexicon, tagged);
        benchmark::DoNotOptimize(tagged.data());
    });
}
BENCHMARK_CAPTURE(BM_TagTitle, varied, Pool::Varied);
BENCHMARK_CAPTURE(BM_TagTitle, repeated, Pool::Repeated);

// Tagging and summing over the sentiment lexicon.
void BM_SumTitleSentiment(benchmark::State &state, Pool pool)
{
    const SentimentLexiconIndex &wordNet = *Indexes().sentiment;
    const PosLexiconIndex &lexicon = *Indexes().partOfSpeech;
    OverTitles(state, Titles(pool),
               [&](const Text &t) { benchmark::DoNotOptimize(SumTitleSentiment(TrimView(t), wordNet, lexicon)); });
}
BENCHMARK_CAPTURE(BM_SumTitleSentiment, varied, Pool::Varied);
BENCHMARK_CAPTURE(BM_SumTitleSentiment, repeated, Pool::Repeated);

// The sentiment scorer: the sums, the band and its part of the title record.
void BM_SentimentScore(benchmark::State &state, Pool pool)
{
    Text extra;
    const SentimentLexiconIndex &wordNet = *Indexes().sentiment;
    const PosLexiconIndex &lexicon = *Indexes().partOfSpeech;
    OverTitles(state, Titles(pool), [&](const Text &t) {
        benchmark::DoNotOptimize(GetSentimentScoreWithIndexes(t, extra, wordNet, lexicon));
    });
}
BENCHMARK_CAPTURE(BM_SentimentScore, varied, Pool::Varied);
BENCHMARK_CAPTURE(BM_SentimentScore, repeated, Pool::Repeated);

void BM_PowerScore(benchmark::State &state, Pool pool)
{
    Text extra;
    const PowerWordIndex &index = *Indexes().powerWords;
    OverTitles(state, Titles(pool),
               [&](const Text &t) { benchmark::DoNotOptimize(GetPowerScoreWithIndex(t, extra, index)); });
}
BENCHMARK_CAPTURE(BM_PowerScore, varied, Pool::Varied);
BENCHMARK_CAPTURE(BM_PowerScore, repeated, Pool::Repeated);

void BM_LengthScore(benchmark::State &state, Pool pool)
{
    Text extra;
    OverTitles(state, Titles(pool), [&](const Text &t) { benchmark::DoNotOptimize(GetLengthScore(t, extra)); });
}
BENCHMARK_CAPTURE(BM_LengthScore, varied, Pool::Varied);
BENCHMARK_CAPTURE(BM_LengthScore, repeated, Pool::Repeated);

// The whole analysis as the desktop program shows it: the three scorers, the record, the overall
// score and the cells.
void BM_AnalyzeTitle(benchmark::State &state, Pool pool)
{
    const ScorerIndexes &indexes = Indexes();
    OverTitles(state, Titles(pool), [&](const Text &t) { benchmark::DoNotOptimize(AnalyzeTitle(t, indexes)); });
}
BENCHMARK_CAPTURE(BM_AnalyzeTitle, varied, Pool::Varied)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK_CAPTURE(BM_AnalyzeTitle, repeated, Pool::Repeated);

// The whole analysis as the command-line tool takes it: the scorers' values and the overall
// score, without the record and the cells.
void BM_AnalyzeTitleValues(benchmark::State &state, Pool pool)
{
    const ScorerIndexes &indexes = Indexes();
    TitleValues values;
    OverTitles(state, Titles(pool), [&](const Text &t) {
        AnalyzeTitleValues(t, indexes, values);
        benchmark::DoNotOptimize(values.overall);
    });
}
BENCHMARK_CAPTURE(BM_AnalyzeTitleValues, varied, Pool::Varied)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK_CAPTURE(BM_AnalyzeTitleValues, repeated, Pool::Repeated);

// The output line of an analysed title, from its values.
void BM_OutputLine(benchmark::State &state, Pool pool, cli::OutputFormat format)
{
    const std::vector<TitleValues> &values = Values(pool);
    const std::vector<Text> &titles = VariedPool();
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        if (out.size() > (1u << 16))
            out.clear();
        cli::AppendTitleOutput(out, format, i, titles[i], values[i]);
        benchmark::DoNotOptimize(out.data());
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_OutputLine, csv_varied, Pool::Varied, cli::OutputFormat::Csv);
BENCHMARK_CAPTURE(BM_OutputLine, csv_repeated, Pool::Repeated, cli::OutputFormat::Csv);
BENCHMARK_CAPTURE(BM_OutputLine, jsonl_varied, Pool::Varied, cli::OutputFormat::Jsonl);
BENCHMARK_CAPTURE(BM_OutputLine, jsonl_repeated, Pool::Repeated, cli::OutputFormat::Jsonl);

// A title as the command-line tool's worker handles it: analysed, then its CSV line appended.
void BM_TitleToCsvLine(benchmark::State &state, Pool pool)
{
    const ScorerIndexes &indexes = Indexes();
    TitleValues values;
    std::string out;
    std::size_t index = 0;
    OverTitles(state, Titles(pool), [&](const Text &t) {
        if (out.size() > (1u << 16))
            out.clear();
        AnalyzeTitleValues(t, indexes, values);
        cli::AppendTitleOutput(out, cli::OutputFormat::Csv, index++, t, values);
        benchmark::DoNotOptimize(out.data());
    });
}
BENCHMARK_CAPTURE(BM_TitleToCsvLine, varied, Pool::Varied)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK_CAPTURE(BM_TitleToCsvLine, repeated, Pool::Repeated);

// The input of the command-line tool: a file of the varied titles cut into chunks by the reader
// (the serial part of a run), and with each chunk decoded into titles as the workers do.
void BM_ReadTitles(benchmark::State &state, bool decode)
{
    const auto file =
        std::filesystem::temp_directory_path() / ("quillora-bench-titles-" + std::to_string(::getpid()) + ".txt");
    std::string bytes;
    for (const std::string &t : bench::VariedTitles(VariedCount))
        bytes.append(t).push_back('\n');
    WriteFileAtomic(file, bytes);
    std::size_t titles = 0;
    for (auto _ : state) {
        cli::TitleStream stream({file.string()});
        cli::TitleChunk chunk;
        cli::TitleBatch batch;
        while (stream.NextChunk(chunk, 1024)) {
            titles += chunk.titleCount;
            if (decode)
                chunk.DecodeInto(batch);
        }
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    state.SetItemsProcessed(std::int64_t(titles));
    state.counters["titles"] = double(VariedCount); // per iteration
}
BENCHMARK_CAPTURE(BM_ReadTitles, cut, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadTitles, cut_and_decoded, true)->Unit(benchmark::kMillisecond);

// The three indexes built from the files' bytes, as a start without a prepared index does.
void BM_BuildIndexesFromBytes(benchmark::State &state)
{
    const ScorerFiles &files = bench::BenchScorerFiles();
    const std::string power = ReadFileBytes(files.powerWordsFile);
    const std::string wordNet = ReadFileBytes(files.sentiment.wordNetFile);
    const std::string lexicon = ReadFileBytes(files.sentiment.lexiconFile);
    for (auto _ : state) {
        const PowerWordIndex p(power);
        const SentimentLexiconIndex s = SentimentLexiconIndex::FromBytes(wordNet);
        const PosLexiconIndex l = PosLexiconIndex::FromBytes(lexicon);
        benchmark::DoNotOptimize(&p);
        benchmark::DoNotOptimize(&s);
        benchmark::DoNotOptimize(&l);
    }
}
BENCHMARK(BM_BuildIndexesFromBytes)->Unit(benchmark::kMillisecond);

// The plain design: each title's scorers read the power-word list and both lexicon files again
// and go through their lines step by step.
void BM_RereadingFilesPerTitle(benchmark::State &state)
{
    const ScorerFiles &files = bench::BenchScorerFiles();
    const std::vector<Text> &titles = VariedPool();
    std::size_t i = 0;
    for (auto _ : state) {
        const Text &t = titles[i++];
        Text power, length, senti;
        const Extended p = reference::PowerScoreReferenceFromFile(t, power, files.powerWordsFile);
        const Extended l = GetLengthScore(t, length);
        const Extended s = reference::GetSentimentScore(t, senti, files.sentiment);
        benchmark::DoNotOptimize(ComposeTitleAnalysis(t, p, power, l, length, s, senti));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RereadingFilesPerTitle)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
