// One power scoring with the built-in list: through the kept index, with the list read and indexed
// anew, and by the plain comparison of every line.
#include "analysis/PowerScore.h"
#include "analysis/PowerWordIndex.h"
#include "analysis/PowerWordListCache.h"
#include "common/FileIO.h"
#include "powerwords/PowerWordsFirstStart.h"
#include "reference/PowerScoreReference.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

using namespace quillora;

namespace {

constexpr TextView kTitles[] = {
    u"10 Amazing Secrets That Will Make You a Better Writer Today", // 10 words
    u"Why the Truth About Free Money Is Shocking",
    u"This Is What Happens When You Win the Lottery Twice in One Year and Tell Nobody at All",
};

// The first-start list in a folder of its own, old enough for the kept index to be trusted.
const std::filesystem::path &ListFile()
{
    static const std::filesystem::path file = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("quillora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const DataPaths paths = MakeDataPaths(dir);
        WriteMissingPowerWordsFile(paths);
        std::this_thread::sleep_for(std::chrono::nanoseconds(PowerWordListCache::kRacyWindowNs) +
                                    std::chrono::milliseconds(100));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ListFile().parent_path(), ec);
        });
        return paths.PowerWordsFile;
    }();
    return file;
}

void BM_PowerScoreCached(benchmark::State &state)
{
    const auto &file = ListFile();
    const TextView title = kTitles[state.range(0)];
    Text extra;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetPowerScore(title, extra, file));
        benchmark::DoNotOptimize(extra.data());
    }
}
BENCHMARK(BM_PowerScoreCached)->DenseRange(0, 2);

void BM_PowerScoreUncached(benchmark::State &state)
{
    const auto &file = ListFile();
    const TextView title = kTitles[state.range(0)];
    Text extra;
    for (auto _ : state) {
        const PowerWordIndex index(ReadFileBytes(file));
        benchmark::DoNotOptimize(GetPowerScoreWithIndex(title, extra, index));
        benchmark::DoNotOptimize(extra.data());
    }
}
BENCHMARK(BM_PowerScoreUncached)->DenseRange(0, 2);

void BM_PowerScoreReference(benchmark::State &state)
{
    const auto &file = ListFile();
    const TextView title = kTitles[state.range(0)];
    Text extra;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference::PowerScoreReferenceFromFile(title, extra, file));
        benchmark::DoNotOptimize(extra.data());
    }
}
BENCHMARK(BM_PowerScoreReference)->DenseRange(0, 2);

// The parts of the kept-index call: the scoring alone against an index held by the caller, and the
// look at the file's identity that every call makes.
void BM_PowerScoreHeldIndex(benchmark::State &state)
{
    const PowerWordIndex index(ReadFileBytes(ListFile()));
    const TextView title = kTitles[state.range(0)];
    Text extra;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetPowerScoreWithIndex(title, extra, index));
        benchmark::DoNotOptimize(extra.data());
    }
}
BENCHMARK(BM_PowerScoreHeldIndex)->DenseRange(0, 2);

// A list of 3,000 nested phrases ("a", "a a", ...) against a title of 5,000 "a": every entry is
// found, and the found text holds 9 million characters.
void BM_PowerScoreNestedPhrases(benchmark::State &state)
{
    std::string list;
    std::string entry;
    for (int n = 1; n <= 3000; ++n) {
        entry += n == 1 ? "a" : " a";
        list += entry + "\r\n";
    }
    Text title;
    for (int i = 0; i < 5000; ++i)
        title += u"a ";
    for (auto _ : state) {
        Text part;
        const PowerWordIndex index(list);
        benchmark::DoNotOptimize(GetPowerScoreWithIndex(title, part, index));
    }
}
BENCHMARK(BM_PowerScoreNestedPhrases)->Unit(benchmark::kMillisecond);

void BM_PowerWordsFileIdentity(benchmark::State &state)
{
    const auto &file = ListFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetFileIdentity(file));
}
BENCHMARK(BM_PowerWordsFileIdentity);

// Several threads scoring at once through the one kept index.
void BM_PowerScoreCachedThreads(benchmark::State &state)
{
    const auto &file = ListFile();
    Text extra;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPowerScore(kTitles[0], extra, file));
}
BENCHMARK(BM_PowerScoreCachedThreads)->Threads(1)->Threads(4)->Threads(8);

} // namespace
