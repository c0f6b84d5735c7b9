// The title cleaner on a typical title and on hostile megabyte inputs, next to the step-by-step
// version where that one finishes in reasonable time.

#include "analysis/TextCleaning.h"
#include "common/TextRoutines.h"
#include "reference/TextCleaningReference.h"

#include <benchmark/benchmark.h>

namespace {

using quillora::Text;

// Times MySpecialClean on a short marked-up title, beside the reference version, and on long
// inputs that each repeat one awkward pattern; deletesub is timed alone on nested matches. Sizes
// count UTF-16 units, so a megabyte here takes two megabytes of memory.
constexpr std::size_t kMegabyte = 1 << 20;

const Text &TypicalTitle()
{
    static const Text t = u"<b>Free</b> &#8220;Ultimate&#8221; Guide: 10 Ways to Double Your Traffic \u2014 Today!";
    return t;
}

// Adds whole pieces, so the result can pass size by up to one piece less a unit: nine units
// repeated to 100000 give 11112 * 9 = 100008. The reserve covers that excess. The piece must not
// be empty, or the loop would never end.
Text Repeat(std::u16string_view piece, std::size_t size)
{
    Text t;
    t.reserve(size + piece.size());
    while (t.size() < size)
        t += piece;
    return t;
}

const Text &ReferenceChain()
{
    // Decoding &#38; yields an ampersand, which joins the following #38; into a new reference, and
    // so on until &#65; gives A. Decoding one layer per pass would take about 262,000 passes.
    static const Text t = [] {
        Text chain = u"&";
        chain += Repeat(u"#38;", kMegabyte);
        chain += u"#65;";
        return chain;
    }();
    return t;
}

void BM_MySpecialClean_Typical(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(quillora::MySpecialClean(TypicalTitle(), true));
}
BENCHMARK(BM_MySpecialClean_Typical);

void BM_MySpecialClean_Typical_Reference(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(quillora::reference::MySpecialClean(TypicalTitle(), true));
}
BENCHMARK(BM_MySpecialClean_Typical_Reference);

void BM_MySpecialClean_ReferenceChain1MB(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(quillora::MySpecialClean(ReferenceChain(), true));
}
BENCHMARK(BM_MySpecialClean_ReferenceChain1MB)->Unit(benchmark::kMillisecond);

void BM_MySpecialClean_Opens1MB(benchmark::State &state)
{
    // No bracket is ever closed, so searching for the end afresh from each one would take
    // quadratic time.
    const Text s(kMegabyte, u'<');
    for (auto _ : state)
        benchmark::DoNotOptimize(quillora::MySpecialClean(s, true));
}
BENCHMARK(BM_MySpecialClean_Opens1MB)->Unit(benchmark::kMillisecond);

void BM_MySpecialClean_Pairs1MB(benchmark::State &state)
{
    const Text s = Repeat(u"<>", kMegabyte);
    for (auto _ : state)
        benchmark::DoNotOptimize(quillora::MySpecialClean(s, true));
}
BENCHMARK(BM_MySpecialClean_Pairs1MB)->Unit(benchmark::kMillisecond);

void BM_MySpecialClean_Punctuation100k(benchmark::State &state)
{
    const Text s = Repeat(u"!?,;:()[]", 100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(quillora::MySpecialClean(s, true));
}
BENCHMARK(BM_MySpecialClean_Punctuation100k)->Unit(benchmark::kMillisecond);

void BM_MySpecialClean_SpaceRuns1MB(benchmark::State &state)
{
    const Text s = Repeat(u"a" + Text(39, u' '), kMegabyte);
    for (auto _ : state)
        benchmark::DoNotOptimize(quillora::MySpecialClean(s, true));
}
BENCHMARK(BM_MySpecialClean_SpaceRuns1MB)->Unit(benchmark::kMillisecond);

void BM_deletesub_Nested1MB(benchmark::State &state)
{
    // Only the middle holds an ab at first, but each removal brings the next a and b together,
    // 524,288 times until nothing is left.
    const Text s = Text(kMegabyte / 2, u'a') + Text(kMegabyte / 2, u'b');
    for (auto _ : state)
        benchmark::DoNotOptimize(quillora::deletesub(u"ab", s));
}
BENCHMARK(BM_deletesub_Nested1MB)->Unit(benchmark::kMillisecond);

} // namespace
