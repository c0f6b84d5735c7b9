// Sentiment scoring: warm-cache scoring of ten-word titles beside the line-by-line reference,
// building both lexicon indexes from their files, and the memory the indexes hold.

#include "VariedTitles.h"
#include "analysis/LexiconCache.h"
#include "analysis/PosLexicon.h"
#include "analysis/PosTagger.h"
#include "analysis/SentimentLexicon.h"
#include "analysis/SentimentScore.h"
#include "analysis/TitleSentiment.h"
#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "common/FileIO.h"
#include "reference/PosTaggerReference.h"
#include "reference/SentimentReference.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using namespace quillora;

// The files are written at the first call and the same paths are returned afterwards. The random
// number in the folder's name keeps runs at the same time out of each other's files.
const SentimentFiles &Files()
{
    static const SentimentFiles files = [] {
        std::random_device rd;
        const auto dir = std::filesystem::temp_directory_path() / ("quillora-senti-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        // The paths are given by position, the sentiment file first and the tagger's lexicon
        // second. Both are paths, so the compiler would not notice a swap.
        SentimentFiles f{dir / "SentiWordNetCompressed.txt", dir / "lexicon.txt"};
        WriteFileAtomic(f.wordNetFile, CarriedDataFileBytes(CarriedSentimentLexicon()));
        WriteFileAtomic(f.lexiconFile, CarriedDataFileBytes(CarriedPosLexicon()));
        return f;
    }();
    return files;
}

const std::vector<Text> &TenWordTitles()
{
    static const std::vector<Text> titles = {
        u"The best and happiest day ever with a hot dog stand",
        u"Terrible news about the awful disaster that shook the town",
        u"Win a free holiday today and love every single minute",
        u"Ten ways to cook rice that your family will adore",
        u"Why the market stocks rally at first light every Monday",
        u"I quickly walked home after the national meeting last night",
        u"How to write headlines that would make readers click now",
        u"The secret guide to better sleep in just seven days",
    };
    return titles;
}

const std::vector<Text> &VariedTitles()
{
    static const std::vector<Text> titles = bench::VariedTitleTexts(50000);
    return titles;
}

// The tagging and summing of one title's sentiment, with the indexes held: warm repeated
// titles, and varied titles that each meet the indexes afresh.
void SumTitles(benchmark::State &state, const std::vector<Text> &titles)
{
    // Both indexes are taken once and held through the loop, so neither a cache lookup nor a file
    // check is timed.
    const auto senti = CachedSentimentLexicon(Files().wordNetFile);
    const auto pos = CachedPosLexicon(Files().lexiconFile);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SumTitleSentiment(titles[i], *senti, *pos));
        i = i + 1 == titles.size() ? 0 : i + 1;
    }
}
// Eight titles in turn, so the loop keeps coming back to the same few index entries.
void BM_SumTitleSentimentRepeated(benchmark::State &state)
{
    SumTitles(state, TenWordTitles());
}
BENCHMARK(BM_SumTitleSentimentRepeated);
// With 50,000 titles a word's entries are less likely to be still in the processor's caches, which
// shows the cost of reaching into the indexes.
void BM_SumTitleSentimentVaried(benchmark::State &state)
{
    SumTitles(state, VariedTitles());
}
BENCHMARK(BM_SumTitleSentimentVaried);

// Gives the mean time of one cached scoring in nanoseconds, for the ratio in
// BM_SentimentReference. An untimed pass over the titles comes first, so that loading the lexicons
// is not averaged in.
double FastNanosPerTitle()
{
    const auto &titles = TenWordTitles();
    Text extra;
    for (const auto &t : titles)
        GetSentimentScore(t, extra, Files());
    // 2,000 rounds over 8 titles make 16,000 scorings; if they took 8 ms, the result would be
    // 8,000,000 / 16,000 = 500 ns.
    constexpr int Rounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < Rounds; ++r)
        for (const auto &t : titles)
            benchmark::DoNotOptimize(GetSentimentScore(t, extra, Files()));
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / (Rounds * double(titles.size()));
}

void BM_SentimentWarmCache(benchmark::State &state)
{
    const auto &titles = TenWordTitles();
    Text extra;
    // One scoring ahead of the loop, so that the first timed step does not pay for loading the
    // lexicon files.
    GetSentimentScore(titles[0], extra, Files());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetSentimentScore(titles[i], extra, Files()));
        i = (i + 1) % titles.size();
    }
}
BENCHMARK(BM_SentimentWarmCache);

// The parts of a warm scoring: the two file checks, and the index work without them.
void BM_SentimentFileChecks(benchmark::State &state)
{
    // One iteration looks at both files, so the time is for the pair and can be set directly
    // against one scoring.
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetFileIdentity(Files().wordNetFile));
        benchmark::DoNotOptimize(GetFileIdentity(Files().lexiconFile));
    }
}
BENCHMARK(BM_SentimentFileChecks);

void BM_SentimentIndexWorkOnly(benchmark::State &state)
{
    const auto &titles = TenWordTitles();
    const auto senti = CachedSentimentLexicon(Files().wordNetFile);
    const auto pos = CachedPosLexicon(Files().lexiconFile);
    // Declared outside the loop, so that the storage of the vector can be used again from title to
    // title.
    std::vector<TaggedWord> words;
    std::size_t i = 0;
    for (auto _ : state) {
        // Tagging has to come first: sum works on the words it leaves, together with the title
        // they were taken from.
        TagTitle(titles[i], *pos, words);
        benchmark::DoNotOptimize(senti->sum(titles[i], words));
        i = (i + 1) % titles.size();
    }
}
BENCHMARK(BM_SentimentIndexWorkOnly);

void BM_SentimentReference(benchmark::State &state)
{
    // The lines of both files are read before the clock starts, so the reference is timed for its
    // scoring and not for its reading.
    const auto wordNet = reference::LoadWordNetLines(Files().wordNetFile);
    const auto lexicon = reference::LoadLexiconLines(Files().lexiconFile);
    // Measured in the same run as the reference, so that the ratio compares two times from one
    // machine and build. It has to stay ahead of the start of the clock below.
    const double fast = FastNanosPerTitle();
    const auto &titles = TenWordTitles();
    std::size_t i = 0;
    // The ratio is worked out inside this function, so the loop is also timed with a clock of its
    // own.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference::ScoreSentiment(titles[i], wordNet, lexicon));
        i = (i + 1) % titles.size();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    const double reference = took.count() / double(state.iterations());
    state.counters["fast_ns"] = fast;
    // How many times longer the reference takes: 2,000,000 ns against 500 ns would give 4,000.
    state.counters["reference_over_fast"] = reference / fast;
}
// The 16 iterations go through the eight titles exactly twice, so each title weighs the same in
// the mean.
BENCHMARK(BM_SentimentReference)->Unit(benchmark::kMillisecond)->Iterations(16);

void BM_ColdStartBothIndexes(benchmark::State &state)
{
    for (auto _ : state) {
        // Drops the kept indexes in every iteration; otherwise all but the first would only
        // measure finding them in the cache.
        InvalidateLexiconCache();
        benchmark::DoNotOptimize(CachedSentimentLexicon(Files().wordNetFile));
        benchmark::DoNotOptimize(CachedPosLexicon(Files().lexiconFile));
    }
}
BENCHMARK(BM_ColdStartBothIndexes)->Unit(benchmark::kMillisecond);

// Building both indexes from the bytes of files that are not the carried ones (the path a
// changed data folder takes), beside the start from the carried files above, which takes the
// prepared indexes.
void BM_BuildBothIndexesFromBytes(benchmark::State &state)
{
    // The added line makes the bytes differ from the carried file, so that the index has to be
    // built from them. The same is done for the other lexicon below. Both strings are put together
    // before the loop, which leaves only the building to be timed.
    const std::string sentiment = CarriedDataFileBytes(CarriedSentimentLexicon()) + "n|1|0|#zzzq#\r\n";
    const std::string pos = CarriedDataFileBytes(CarriedPosLexicon()) + "zzzq NN\r\n";
    for (auto _ : state) {
        benchmark::DoNotOptimize(SentimentLexiconIndex::FromBytes(sentiment));
        benchmark::DoNotOptimize(PosLexiconIndex::FromBytes(pos));
    }
}
BENCHMARK(BM_BuildBothIndexesFromBytes)->Unit(benchmark::kMillisecond);

void BM_IndexMemory(benchmark::State &state)
{
    for (auto _ : state) {
        // The indexes must be gone before the first reading, or loading them would add nothing to
        // the heap and the difference would say nothing about their size.
        InvalidateLexiconCache();
        malloc_trim(0);
        const auto before = mallinfo2();
        // Both are held in variables until the second reading and the counters are done, so the
        // memory measured is still in use.
        auto senti = CachedSentimentLexicon(Files().wordNetFile);
        auto pos = CachedPosLexicon(Files().lexiconFile);
        malloc_trim(0);
        const auto after = mallinfo2();
        // uordblks counts the bytes in use in the ordinary heap, hblkhd those in blocks mapped on
        // their own. The allocator maps large blocks separately, so a big table could be missed
        // without the second term.
        const double heap = double((after.uordblks + after.hblkhd) - (before.uordblks + before.hblkhd));
        state.counters["heap_MB"] = heap / (1024.0 * 1024.0);
        // What the indexes report about themselves, to be held against the heap figure. Both are
        // in units of 1,048,576 bytes, so 5,242,880 bytes show as 5.
        state.counters["counted_MB"] = double(senti->memoryBytes() + pos->memoryBytes()) / (1024.0 * 1024.0);
    }
}
// One iteration is enough: the counters are assigned, not added up, so a further one would just
// overwrite them.
BENCHMARK(BM_IndexMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
