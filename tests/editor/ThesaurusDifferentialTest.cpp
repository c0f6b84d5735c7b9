// The index's rows against the line-by-line scan, for every kind of query and hostile file.

#include "common/Codecs.h"
#include "common/FileIO.h"
#include "editor/SynonymPrinting.h"
#include "editor/Thesaurus.h"
#include "editor/ThesaurusTestData.h"
#include "reference/ThesaurusReference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace quillora {
namespace {

using test::FirstStartThesaurus;

// The first-start power-word list with entries that meet thesaurus words only once trimmed and
// lower-cased, and a blank one.
std::vector<Text> PowerWordList()
{
    std::vector<Text> list = test::FirstStartPowerWords();
    for (const char16_t *extra : {u" City ", u"HOMER", u"\tbad", u"twenty-two", u"", u"  "})
        list.emplace_back(extra);
    return list;
}

// The trimmed text before the first bar of every line after the first that holds no "(": the
// headwords as the scan sees them, repeats and empty ones included.
std::vector<Text> HeadwordsOf(std::string_view bytes)
{
    std::vector<Text> headwords;
    const Text text = DecodeWindows1252(bytes);
    const std::vector<TextView> lines = SplitLineViews(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const TextView line = TrimView(lines[i]);
        if (line.find(u'(') == TextView::npos)
            headwords.push_back(Trim(line.substr(0, line.find(u'|'))));
    }
    return headwords;
}

Text Upper(TextView s)
{
    Text out(s);
    for (char16_t &c : out)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
    return out;
}

Text Mixed(TextView s)
{
    Text out = AsciiLower(s);
    for (std::size_t i = 0; i < out.size(); i += 2)
        if (out[i] >= u'a' && out[i] <= u'z')
            out[i] = char16_t(out[i] - 32);
    return out;
}

// A headword as typed in different ways, and near misses that are no headword (or another one).
void AddForms(TextView h, std::vector<Text> &queries)
{
    queries.emplace_back(h);
    queries.push_back(Upper(h));
    queries.push_back(Mixed(h));
    queries.push_back(u"  " + Text(h) + u" \t");
    queries.push_back(Text(h) + u"x");
    if (const auto space = h.find(u' '); space != TextView::npos)
        queries.push_back(Text(h.substr(0, space)) + u"  " + Text(h.substr(space + 1)));
}

const std::vector<Text> kSpecialQueries = {
    u"",     u" ", u".22",   u" .22 ",     u"home run", u"Home Run", u"home  run", u"(noun)",
    u"noun", u"|", u"UTF-8", u"ISO8859-1", u"1",        u"a|b",      u"caf\u00e9", u"CAF\u00c9"};

// The index of bytes as built, and as used again from its image (as a cache file gives it).
std::vector<std::shared_ptr<const ThesaurusIndex>> IndexesOf(std::string_view bytes)
{
    const auto built = ThesaurusIndex::FromBytes(bytes);
    std::vector<ImageBlock> image(built->Image().size() / sizeof(ImageBlock));
    std::memcpy(image.data(), built->Image().data(), built->Image().size());
    auto again = ThesaurusIndex::FromImage(std::move(image), std::string(bytes));
    EXPECT_NE(again, nullptr);
    return again ? std::vector{built, again} : std::vector{built};
}

// Every query's rows from each index equal those of the line-by-line scan of bytes; the first few
// differences are reported.
void ExpectSameAsScan(std::string_view bytes, const std::vector<Text> &queries, const std::vector<Text> &powerWords,
                      const std::vector<std::shared_ptr<const ThesaurusIndex>> &indexes)
{
    const PowerWordKeys keys(powerWords);
    constexpr std::size_t kQueriesPerScan = 50000;
    int differences = 0;
    SynonymViews views;
    for (std::size_t begin = 0; begin < queries.size(); begin += kQueriesPerScan) {
        const std::vector<Text> batch(queries.begin() + std::ptrdiff_t(begin),
                                      queries.begin() +
                                          std::ptrdiff_t(std::min(queries.size(), begin + kQueriesPerScan)));
        const std::vector<SynonymList> expected = reference::ThesaurusSearchReference(bytes, batch, powerWords);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            for (const auto &index : indexes) {
                const SynonymList got = index->Search(batch[i], keys);
                // The views of a list kept from search to search give the same rows.
                index->SearchViews(batch[i], keys, views);
                const bool sameViews = views.wordsMet == got.wordsMet && views.rows.size() == got.rows.size();
                if (got == expected[i] && sameViews)
                    continue;
                ADD_FAILURE() << "query \"" << EncodeUtf8(batch[i]) << "\" (index " << int(index->Origin())
                              << "): " << ::testing::PrintToString(got) << "\nthe scan has "
                              << ::testing::PrintToString(expected[i]);
                if (++differences == 10)
                    return;
            }
        }
    }
}

std::vector<Text> QueriesFor(std::string_view bytes, std::size_t everyNth)
{
    std::vector<Text> queries = kSpecialQueries;
    const std::vector<Text> headwords = HeadwordsOf(bytes);
    for (std::size_t i = 0; i < headwords.size(); i += everyNth)
        AddForms(headwords[i], queries);
    return queries;
}

void ExpectSameAsScan(std::string_view bytes, const std::vector<Text> &queries, const std::vector<Text> &powerWords)
{
    ExpectSameAsScan(bytes, queries, powerWords, IndexesOf(bytes));
}

// The indexes of the file first start writes: built from it, and the one prepared when the
// program was built (over the carried bytes, LF line ends).
std::vector<std::shared_ptr<const ThesaurusIndex>> FirstStartIndexes()
{
    auto indexes = IndexesOf(FirstStartThesaurus());
    auto prepared = ThesaurusIndex::FromImage(CarriedThesaurusIndexImage(), CarriedThesaurus());
    EXPECT_NE(prepared, nullptr);
    if (prepared) {
        EXPECT_EQ(prepared->FileSize(), FirstStartThesaurus().size());
        EXPECT_EQ(prepared->FileHash(), ThesaurusContentHash(FirstStartThesaurus()));
        EXPECT_EQ(prepared->EntryCount(), indexes.front()->EntryCount());
        indexes.push_back(std::move(prepared));
    }
    return indexes;
}

TEST(ThesaurusDifferential, SampleOfTheCarriedThesaurusEqualsLineByLineScan)
{
    ExpectSameAsScan(FirstStartThesaurus(), QueriesFor(FirstStartThesaurus(), 97), PowerWordList(),
                     FirstStartIndexes());
}

// Every headword of the carried thesaurus in all its forms.
TEST(ThesaurusDifferentialSlow, CarriedThesaurusEqualsLineByLineScan)
{
    ExpectSameAsScan(FirstStartThesaurus(), QueriesFor(FirstStartThesaurus(), 1), PowerWordList(), FirstStartIndexes());
}

TEST(ThesaurusDifferential, HostileFilesEqualLineByLineScan)
{
    const std::filesystem::path dir = QUILLORA_TEST_DATA_DIR "/thesaurus";
    for (const char *name :
         {"counts.fdat", "count-overruns.fdat", "no-parenthesis.fdat", "line-ends.fdat", "binary.fdat"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadFileBytes(dir / name);
        std::vector<Text> powerWords = {u"w1", u"E", u"c"};
        ExpectSameAsScan(bytes, QueriesFor(bytes, 1), powerWords);
    }
}

// Lines of a megabyte: a headword line, a meaning line of many words and one long word.
TEST(ThesaurusDifferential, MegabyteLinesEqualLineByLineScan)
{
    std::string bytes = "ISO8859-1\n";
    bytes += std::string(1 << 20, 'h') + "|1\n(noun)|x\n";
    bytes += "many|2\n(noun)";
    for (int i = 0; i < 2500; ++i)
        bytes += "|w" + std::to_string(i % 2000) + std::string(400, 'z');
    bytes += "\n(verb)|" + std::string(1 << 20, 'y') + "\n";
    std::vector<Text> queries = {u"many", u"MANY", Text(1 << 20, u'H'), Text(1 << 20, u'h') + u"h"};
    ExpectSameAsScan(bytes, queries, {u"w5" + Text(400, u'z'), Text(1 << 20, u'Y')});
}

// Every entry under one headword, some of them holding words met before and meaning lines of
// other entries' shape.
TEST(ThesaurusDifferential, OneHeadwordForEveryEntryEqualsLineByLineScan)
{
    std::string bytes = "ISO8859-1\n";
    for (int i = 0; i < 3000; ++i) {
        bytes += i % 7 == 0 ? "Same|2\n" : "same|1\n";
        bytes.append("(noun)|w").append(std::to_string(i)).append("|w").append(std::to_string(i / 3)).append("\n");
        if (i % 7 == 0)
            bytes += "(verb)|same|1\n";
    }
    ExpectSameAsScan(bytes, {u"same", u" SAME ", u"w1"}, {u"w12", u"same"});
}

} // namespace
} // namespace quillora
