// Rewrite suggestions: the ten best for ordinary headlines of about eight words, and for a title of
// 2,000 characters (the candidate bound), with the first-start power words and thesaurus.
#include "BenchDataFolder.h"
#include "editor/Thesaurus.h"
#include "editor/ThesaurusTestData.h"
#include "editor/TitleSuggestions.h"
#include "powerwords/PowerWordStore.h"

#include <benchmark/benchmark.h>

using namespace quillora;

namespace {

// Both benchmarks time SuggestTitles against one shared set of sources, which loads once and stays
// read-only; one cycles through short headlines, the other repeats a single long title. Members
// initialise in declaration order and words reads indexes.partOfSpeech, so indexes has to stay
// declared above it.
struct SuggestionSources {
    ScorerIndexes indexes = TakeScorerIndexes(bench::BenchScorerFiles());
    std::shared_ptr<const ThesaurusIndex> thesaurus = ThesaurusIndex::FromBytes(test::FirstStartThesaurus());
    SuggestionWords words = SuggestionWords::Prepare(
        ReadPowerWordsForEditorPanel(bench::BenchScorerFiles().powerWordsFile), *indexes.partOfSpeech);
};

const SuggestionSources &Sources()
{
    // Built on the first call. Both benchmarks make that call before their timed loop, so loading
    // the files and the thesaurus stays out of the figures.
    static const SuggestionSources sources;
    return sources;
}

constexpr const char16_t *kHeadlines[] = {
    u"How to Write a Headline That Gets More Clicks", u"The Best Way to Save Money on Your Next Car",
    u"Why Your Morning Routine Is Making You Tired",  u"Ten Simple Ways to Double Your Website Traffic",
    u"What Nobody Tells You About Buying a House",    u"Win a Free Holiday for Your Family This Summer"};

void BM_SuggestTitles_EightWords(benchmark::State &state)
{
    const SuggestionSources &s = Sources();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SuggestTitles(kHeadlines[i], DefaultSuggestionCount, s.indexes, *s.thesaurus, s.words));
        // Wraps after the last headline: with six of them, 5 becomes (5 + 1) % 6 = 0.
        i = (i + 1) % std::size(kHeadlines);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SuggestTitles_EightWords)->Unit(benchmark::kMillisecond);

void BM_SuggestTitles_2000Characters(benchmark::State &state)
{
    const SuggestionSources &s = Sources();
    Text title;
    // Whole 52-character pieces are added until 2000 is reached, so the title ends at 39 * 52 =
    // 2028 characters.
    while (title.size() < 2000)
        title += u"the phone of the day is a good car for the free man ";
    for (auto _ : state)
        benchmark::DoNotOptimize(SuggestTitles(title, DefaultSuggestionCount, s.indexes, *s.thesaurus, s.words));
}
BENCHMARK(BM_SuggestTitles_2000Characters)->Unit(benchmark::kMillisecond);

} // namespace
