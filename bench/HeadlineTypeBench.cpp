// The headline type of varied titles already split, with the first word's entry known (as the
// analysis asks) and telling every type or those up to questions apart, beside the plain way.

#include "BenchDataFolder.h"
#include "VariedTitles.h"
#include "analysis/HeadlineType.h"
#include "analysis/HeadlineWordsOfTitle.h"
#include "analysis/LexiconCache.h"
#include "reference/HeadlineTypeReference.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace quillora;

// Varied titles split, with their first words' entries, made once.
struct SplitTitles {
    std::shared_ptr<const PosLexiconIndex> lexicon;
    std::vector<test::SplitTitle> titles;
    // Runs parallel to titles: known[i] is the entry for the first word of titles[i], so both must
    // grow together.
    std::vector<KnownPosEntry> known;
};

const SplitTitles &Split()
{
    static const SplitTitles split = [] {
        SplitTitles s;
        s.lexicon = CachedPosLexicon(bench::BenchScorerFiles().sentiment.lexiconFile);
        const std::vector<Text> titles = bench::VariedTitleTexts(20000);
        // Sized in full before the loop, so that no title is moved by a growing vector once it has
        // been split.
        s.titles.resize(titles.size());
        for (std::size_t i = 0; i < titles.size(); ++i) {
            s.titles[i].split(titles[i]);
            const test::SplitTitle &t = s.titles[i];
            // A title without words has no t.words[0] to look up. It still gets an empty entry,
            // which keeps the indexes of known and titles in step.
            s.known.push_back(t.words.empty() ? KnownPosEntry{}
                                              : KnownPosEntry{t.words[0], s.lexicon->find(t.words[0])});
        }
        return s;
    }();
    return split;
}

template <class Classify> void OverTitles(benchmark::State &state, Classify classify)
{
    // Fetched before the timed loop, so that loading the lexicon and splitting 20,000 titles stay
    // out of the figures.
    const SplitTitles &s = Split();
    std::size_t i = 0;
    for (auto _ : state) {
        const test::SplitTitle &t = s.titles[i];
        benchmark::DoNotOptimize(classify(t, s.known[i], *s.lexicon));
        // Starts again after the last title; a comparison keeps the division of a remainder out of
        // the timed loop.
        i = i + 1 == s.titles.size() ? 0 : i + 1;
    }
}

void BM_ClassifyHeadline(benchmark::State &state)
{
    OverTitles(state, [](const test::SplitTitle &t, const KnownPosEntry &known, const PosLexiconIndex &lexicon) {
        return ClassifyHeadline(t.trimmed, t.typed, t.words, lexicon, known);
    });
}
BENCHMARK(BM_ClassifyHeadline);

void BM_ClassifyHeadlineUpToQuestion(benchmark::State &state)
{
    OverTitles(state, [](const test::SplitTitle &t, const KnownPosEntry &known, const PosLexiconIndex &lexicon) {
        // The last argument is the one difference from BM_ClassifyHeadline, so the gap between the
        // two times is what the bound saves.
        return ClassifyHeadline(t.trimmed, t.typed, t.words, lexicon, known, HeadlineType::Question);
    });
}
BENCHMARK(BM_ClassifyHeadlineUpToQuestion);

void BM_ClassifyHeadlineReference(benchmark::State &state)
{
    // The reference takes no known entry, so the parameter stays unnamed; it is there to fit the
    // call in OverTitles.
    OverTitles(state, [](const test::SplitTitle &t, const KnownPosEntry &, const PosLexiconIndex &lexicon) {
        return reference::ClassifyHeadline(t.trimmed, t.typed, t.words, lexicon);
    });
}
BENCHMARK(BM_ClassifyHeadlineReference);

} // namespace
