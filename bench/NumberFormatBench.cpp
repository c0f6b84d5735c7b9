// The fixed and general number formats on score values, beside the C library's conversion.

#include "common/NumberFormat.h"
#include "reference/NumberFormatReference.h"
#include "support/ExtendedLiteral.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quillora;

const std::vector<Extended> &ScoreValues()
{
    static const std::vector<Extended> values = [] {
        std::vector<Extended> v;
        // Each value is a weighted sum of three parts that change at different paces, so the
        // digits vary. For i = 1 it is 0.45 * 10 + 0.35 * 41 + 0.20 * 67 = 4.5 + 14.35 + 13.4 =
        // 32.25; for i = 0 it is 14 + 12 = 26.
        for (int i = 0; i < 64; ++i)
            v.push_back(0.45_x * (i % 11) * 10 + 0.35_x * (40 + i) + 0.20_x * (60 + (i * 7) % 40));
        return v;
    }();
    return values;
}

void BM_FormatFixed(benchmark::State &state)
{
    const auto &values = ScoreValues();
    // The number given to Arg at the registration: one run with 0 decimals and one with 2.
    const int decimals = int(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFixed(values[i], decimals));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FormatFixed)->Arg(0)->Arg(2);

void BM_FormatFixed_Reference(benchmark::State &state)
{
    const auto &values = ScoreValues();
    const int decimals = int(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference::FormatFixed(values[i], decimals));
        i = (i + 1) % values.size();
    }
}
// Must list the same arguments as BM_FormatFixed, or a run would have no counterpart to compare
// with.
BENCHMARK(BM_FormatFixed_Reference)->Arg(0)->Arg(2);

void BM_FormatGeneral_Count(benchmark::State &state)
{
    Extended k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatGeneral(k));
        // Walks through the whole numbers 0 to 100 and then starts over: 99 gives 100, and 100
        // gives 0.
        k = k < 100 ? k + 1 : 0;
    }
}
BENCHMARK(BM_FormatGeneral_Count);

void BM_FormatGeneral_Count_Reference(benchmark::State &state)
{
    Extended k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference::FormatGeneral(k));
        k = k < 100 ? k + 1 : 0;
    }
}
BENCHMARK(BM_FormatGeneral_Count_Reference);

} // namespace
