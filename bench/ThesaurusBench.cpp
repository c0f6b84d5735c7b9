// Thesaurus lookup: one search through the kept index (the grid's rows and green flags, without
// the grid; as owned texts and as views), the same words looked up by libmythes, the ways to the
// index of a file (the prepared carried index checked for use, a cache file read and checked, the
// index built), and the line-by-line scan.
#include "common/FileIO.h"
#include "editor/Thesaurus.h"
#include "editor/ThesaurusCacheFile.h"
#include "editor/ThesaurusTestData.h"
#include "reference/ThesaurusReference.h"

#include <benchmark/benchmark.h>

#ifdef QUILLORA_HAVE_MYTHES
#include <mythes.hxx>
#endif

#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace quillora;

namespace {

// Everyday words of headlines, each a headword of the thesaurus.
constexpr const char *kWords[] = {"happy", "money",  "free",  "secret", "amazing", "win",  "house",
                                  "fast",  "simple", "truth", "great",  "city",    "best", "easy",
                                  "new",   "power",  "love",  "quick",  "proven",  "bonus"};
constexpr std::size_t kWordCount = std::size(kWords);

using test::FirstStartPowerWords;
using test::FirstStartThesaurus;

// The index of the first-start thesaurus, the keys of the first-start list and the words.
struct Searches {
    std::shared_ptr<const ThesaurusIndex> index = ThesaurusIndex::FromBytes(FirstStartThesaurus());
    PowerWordKeys keys{FirstStartPowerWords()};
    std::vector<Text> queries;
    Searches()
    {
        for (const char *w : kWords)
            queries.push_back(Latin1ToText(w));
    }
};

void BM_ThesaurusSearch(benchmark::State &state)
{
    const Searches s;
    std::size_t i = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const SynonymList list = s.index->Search(s.queries[i], s.keys);
        rows += list.rows.size();
        benchmark::DoNotOptimize(list);
        i = (i + 1) % kWordCount;
    }
    state.counters["rows/search"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_ThesaurusSearch);

// One search of a file whose million entries all have the same headword, one word each.
void BM_ThesaurusOneHeadword(benchmark::State &state)
{
    std::string bytes = "ISO8859-1\n";
    for (int i = 0; i < 1000000; ++i)
        bytes.append("same|1\n(noun)|w").append(std::to_string(i)).append("\n");
    const auto index = ThesaurusIndex::FromBytes(bytes);
    const PowerWordKeys keys{FirstStartPowerWords()};
    for (auto _ : state) {
        const SynonymList list = index->Search(u"same", keys);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ThesaurusOneHeadword)->Unit(benchmark::kMillisecond);

// The same searches with the rows as views into the index, in a list the caller keeps.
void BM_ThesaurusSearchViews(benchmark::State &state)
{
    const Searches s;
    SynonymViews views;
    std::size_t i = 0;
    for (auto _ : state) {
        s.index->SearchViews(s.queries[i], s.keys, views);
        benchmark::DoNotOptimize(views.rows.data());
        i = (i + 1) % kWordCount;
    }
}
BENCHMARK(BM_ThesaurusSearchViews);

#ifdef QUILLORA_HAVE_MYTHES
// libmythes with the thesaurus and index files Debian installs.
void BM_ThesaurusSearchLibmythes(benchmark::State &state)
{
    MyThes thesaurus("/usr/share/mythes/th_en_US_v2.idx", "/usr/share/mythes/th_en_US_v2.dat");
    std::size_t i = 0;
    std::size_t synonyms = 0;
    for (auto _ : state) {
        mentry *meanings = nullptr;
        const char *word = kWords[i];
        const int count = thesaurus.Lookup(word, int(std::strlen(word)), &meanings);
        for (int m = 0; m < count; ++m)
            synonyms += std::size_t(meanings[m].count);
        thesaurus.CleanUpAfterLookup(&meanings, count);
        i = (i + 1) % kWordCount;
    }
    state.counters["words/search"] = double(synonyms) / double(state.iterations());
}
BENCHMARK(BM_ThesaurusSearchLibmythes);
#endif

void BM_ThesaurusIndexBuild(benchmark::State &state)
{
    std::size_t memory = 0;
    for (auto _ : state) {
        const auto index = ThesaurusIndex::FromBytes(FirstStartThesaurus());
        memory = index->MemoryBytes();
        benchmark::DoNotOptimize(index);
    }
    state.counters["index MB"] = double(memory) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ThesaurusIndexBuild)->Unit(benchmark::kMillisecond);

// The index prepared when the program was built, checked and made ready over the carried bytes:
// what a process does for the file first start writes (beside one look at the cache file).
void BM_ThesaurusPreparedLoad(benchmark::State &state)
{
    for (auto _ : state) {
        const auto index = ThesaurusIndex::FromImage(CarriedThesaurusIndexImage(), CarriedThesaurus());
        benchmark::DoNotOptimize(index);
    }
    state.counters["image MB"] = double(CarriedThesaurusIndexImage().size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ThesaurusPreparedLoad)->Unit(benchmark::kMillisecond);

// An edited thesaurus whose index a cache file holds: the cache file read and checked, the
// thesaurus read, the index made ready over it (what a later process does for that version).
void BM_ThesaurusCacheFileLoad(benchmark::State &state)
{
    const auto dir = std::filesystem::temp_directory_path() / ("quillora-bench-cache-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "thes_us_v2.fdat";
    const std::string edited = FirstStartThesaurus() + "edited|1\r\n(noun)|changed\r\n";
    WriteFileAtomic(file, edited);
    const auto built = ThesaurusIndex::FromBytes(edited);
    const auto cache = ThesaurusCacheFileFor(file);
    WriteThesaurusCacheFile(cache, {*GetFileIdentity(file), 0, built->FileHash(), {}}, built->Image());
    for (auto _ : state) {
        auto record = ReadThesaurusCacheFile(cache);
        const auto index =
            ThesaurusIndex::FromImage(std::move(record->image), ReadFileBytes(file, MaxThesaurusFileBytes));
        benchmark::DoNotOptimize(index);
    }
    state.counters["cache file MB"] = double(std::filesystem::file_size(cache)) / (1024.0 * 1024.0);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ThesaurusCacheFileLoad)->Unit(benchmark::kMillisecond);

// The whole first start's file read and indexed, as the first search after a change does.
void BM_ThesaurusReadAndIndex(benchmark::State &state)
{
    const auto file = std::filesystem::temp_directory_path() / ("quillora-bench-thes-" + std::to_string(::getpid()));
    WriteFileAtomic(file, FirstStartThesaurus());
    for (auto _ : state) {
        const auto index = ThesaurusIndex::FromBytes(ReadFileBytes(file, MaxThesaurusFileBytes));
        benchmark::DoNotOptimize(index);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ThesaurusReadAndIndex)->Unit(benchmark::kMillisecond);

// The line-by-line scan of the whole file for one word.
void BM_ThesaurusLineByLineScan(benchmark::State &state)
{
    const std::vector<Text> list = FirstStartPowerWords();
    for (auto _ : state)
        benchmark::DoNotOptimize(reference::ThesaurusSearchReference(FirstStartThesaurus(), u"happy", list));
}
BENCHMARK(BM_ThesaurusLineByLineScan)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
