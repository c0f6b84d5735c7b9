/*
 * Checks the synonym search from the rows of a single query up to the files that keep its index
 * between runs. The first tests build a ThesaurusIndex from bytes and compare its rows, power-word
 * flags and count of words met with fixed lists. The later ones go through SearchSynonyms and
 * CachedThesaurus on a file in a temporary folder, and use Origin to tell whether the index was
 * built, read from the cache file or carried in the program. Kept indexes outlive a single call,
 * so these tests call InvalidateThesaurusCache wherever the next load has to start from the disk.
 */
#include "editor/Thesaurus.h"

#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"
#include "editor/SynonymPrinting.h"
#include "editor/ThesaurusCacheFile.h"
#include "editor/ThesaurusTestData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace quillora {
namespace {

// A small thesaurus in the file's own layout (CR LF, character-set line first).
constexpr std::string_view kSmall = "ISO8859-1\r\n"
                                    "home run|2\r\n"
                                    "(noun)|homer|base hit (generic term)|city\r\n"
                                    "(verb)|homer|city (generic term)|city\r\n"
                                    ".22|1\r\n"
                                    "(noun)|twenty-two|firearm (generic term)|bad (antonym)\r\n"
                                    "Plain|1\r\n"
                                    "(adj)|simple|Bad\r\n";

// wordsMet is passed separately because it also counts words that add no row. "home run" meets six
// words but lists four: "homer" and "city" come up again under the verb and are dropped, while
// "city (generic term)" is a different text and stays.
SynonymList Rows(std::initializer_list<SynonymRow> rows, std::size_t wordsMet)
{
    return SynonymList{std::vector<SynonymRow>(rows), wordsMet};
}

TEST(Thesaurus, RowsOfTheGrid)
{
    const auto index = ThesaurusIndex::FromBytes(kSmall);
    // Power words are matched trimmed and without regard to letter case, and an annotation on the
    // synonym does not count: " BAD " marks both "Bad" and "bad (antonym)".
    const PowerWordKeys power({u" BAD ", u"homer"});
    struct Case {
        const char *name;
        std::u16string query;
        SynonymList expected;
    };
    const Case cases[] = {
        {"case ignored, repeats once with the first type", u"Home Run",
         Rows({{"noun", "homer", true},
               {"noun", "base hit (generic term)", false},
               {"noun", "city", false},
               {"verb", "city (generic term)", false}},
              6)},
        {"padding ignored", u"  home run \t",
         Rows({{"noun", "homer", true},
               {"noun", "base hit (generic term)", false},
               {"noun", "city", false},
               {"verb", "city (generic term)", false}},
              6)},
        {"inner spaces count", u"home  run", {}},
        {"headword starting with a point", u".22",
         Rows({{"noun", "twenty-two", false},
               {"noun", "firearm (generic term)", false},
               {"noun", "bad (antonym)", true}},
              3)},
        {"green ignores case on both sides", u"plain", Rows({{"adj", "simple", false}, {"adj", "Bad", true}}, 2)},
        {"not a headword", u"homer", {}},
        {"meaning line is not a headword", u"(noun)", {}},
        {"empty", u"", {}},
        {"blank", u" \t ", {}},
        {"character-set line is skipped", u"ISO8859-1", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(index->Search(c.query, power), c.expected) << c.name;
}

// Counts that read nothing, counts that run onto other headwords or past the end, empty words,
// stray lines and Windows-1252 bytes.
TEST(Thesaurus, HostileEntries)
{
    const std::filesystem::path dir = QUILLORA_TEST_DATA_DIR "/thesaurus";
    // The euro sign is a single byte in Windows-1252, so the second word can only match if the
    // file's bytes are decoded before the comparison.
    const PowerWordKeys power({u"G1", u"\u20acuro", u"w3"});
    struct Case {
        const char *file;
        std::u16string query;
        // Rows and words met are both compared, since either can be right alone: "onlyempty" meets
        // one word and yet has no row.
        SynonymList expected;
    };
    const Case cases[] = {
        {"counts.fdat", u"zero", Rows({{"adj", "g2", false}}, 1)}, // the second "zero" entry only
        {"counts.fdat", u"negative", {}},
        {"counts.fdat", u"overflow", {}}, // 2147483648 is no 32-bit count
        {"counts.fdat", u"huge", {}},
        {"counts.fdat", u"letters", {}},
        {"counts.fdat", u"mixed", {}},
        {"counts.fdat", u"hex", {}},
        {"counts.fdat", u"plus", Rows({{"noun", "p1", false}}, 1)},
        {"counts.fdat", u"padded", Rows({{"noun", "d1", false}, {"verb", "d2", false}}, 2)},
        {"counts.fdat", u"nocount", {}},
        {"counts.fdat", u"nobar", {}},
        {"counts.fdat", u"5", {}},
        {"counts.fdat", u"largest", Rows({{"noun", "g1", true}, {"", "1", false}, {"adj", "g2", false}}, 3)},
        {"count-overruns.fdat", u"alpha",
         Rows({{"noun", "a", false}, {"", "1", false}, {"verb", "b", false}, {"adj", "a2", false}}, 5)},
        {"count-overruns.fdat", u"beta", Rows({{"verb", "b", false}}, 1)},
        {"count-overruns.fdat", u"gamma", Rows({{"", "1", false}, {"noun", "x", false}}, 2)},
        {"count-overruns.fdat", u"empty", Rows({{"verb", "e", false}, {"verb", "", false}}, 5)},
        {"count-overruns.fdat", u"onlyempty", Rows({}, 1)},
        {"count-overruns.fdat", u"odd", Rows({{"", "w1", false}, {"adv|w2", "w2)", false}, {"adv|w2", "w3", true}}, 3)},
        {"count-overruns.fdat", u"tail", Rows({{"noun", "t1", false}, {"noun", "t2", false}}, 2)},
        {"no-parenthesis.fdat", u"one", Rows({{"", "1", false}}, 2)},
        {"no-parenthesis.fdat", u"three", Rows({{"", "w", false}, {"", "x", false}}, 2)},
        {"no-parenthesis.fdat", u"four", {}},
        {"line-ends.fdat", u"CR", Rows({{"noun", "c", false}}, 1)},
        {"line-ends.fdat", u"mixed", Rows({{"verb", "m1", false}, {"adj", "m2", false}}, 2)},
        {"line-ends.fdat", u"caf\u00e9",
         Rows({{"noun", "caf\u00e9 au lait", false}, {"noun", "\u20acuro (related term)", true}}, 2)},
        {"line-ends.fdat", u"CAF\u00c9", {}}, // letter case is ignored for A to Z only
    };
    for (const Case &c : cases) {
        const auto index = ThesaurusIndex::FromBytes(ReadFileBytes(dir / c.file));
        EXPECT_EQ(index->Search(c.query, power), c.expected) << c.file << " " << EncodeUtf8(c.query);
    }
}

// Entries of one headword each add their words; their number only adds to the work, so many of
// them are listed in one search (the differential test compares the rows with the scan).
TEST(Thesaurus, EveryEntryOfOneHeadwordAddsItsWord)
{
    constexpr int kEntries = 400000;
    std::string bytes = "ISO8859-1\n";
    // Each round adds a whole entry, a headword line with count 1 and its one meaning line, so the
    // index has to gather 400000 separate entries for a single query.
    for (int i = 0; i < kEntries; ++i)
        bytes.append("same|1\n(noun)|w").append(std::to_string(i)).append("\n");
    const auto index = ThesaurusIndex::FromBytes(bytes);
    const SynonymList list = index->Search(u"Same", PowerWordKeys({u"w7"}));
    // Stops the test here if the number is wrong, because front(), back() and the access to row 7
    // below need a list that long.
    ASSERT_EQ(list.rows.size(), std::size_t(kEntries));
    EXPECT_EQ(list.wordsMet, std::size_t(kEntries));
    EXPECT_EQ(list.rows.front(), (SynonymRow{"noun", "w0", false}));
    // Rows keep the order of the file, so entry 7 is found at row 7, and it is the one that
    // matches the power word.
    EXPECT_EQ(list.rows[7], (SynonymRow{"noun", "w7", true}));
    EXPECT_EQ(list.rows.back(), (SynonymRow{"noun", std::string("w").append(std::to_string(kEntries - 1)), false}));
}

TEST(Thesaurus, CachedIndexFollowsTheFile)
{
    test::TempFolder dir;
    const auto file = dir / "thes_us_v2.fdat";
    // The file has not been written yet, and a missing thesaurus has to be reported as an error
    // rather than as an empty result.
    EXPECT_THROW(SearchSynonyms(file, u"plain", {}), QuilloraError);

    WriteFileAtomic(file, kSmall);
    EXPECT_EQ(SearchSynonyms(file, u"plain", {}).rows.size(), 2u);
    // Nothing is invalidated between the two searches, so the second one has to notice by itself
    // that the file was replaced; a stale index would still give two rows.
    WriteFileAtomic(file, "UTF-8\nplain|1\n(adj)|clear\n");
    EXPECT_EQ(SearchSynonyms(file, u"plain", {}), Rows({{"adj", "clear", false}}, 1));
}

// The data folder's thesaurus keeps the index of each version in a cache file, which a later
// process (here: after the kept indexes are forgotten) uses instead of building it; the file first
// start writes is answered by the carried index, its cache file holding only what identifies it.
TEST(Thesaurus, CacheFileServesTheVersionItStandsFor)
{
    test::TempFolder dir;
    const auto file = dir / "thes_us_v2.fdat";
    const auto cache = ThesaurusCacheFileFor(file);
    EXPECT_EQ(cache, dir / "thes_us_v2.fdat.index");
    // A thesaurus with this other name gets an empty path, which stands for no cache file.
    EXPECT_EQ(ThesaurusCacheFileFor(dir / "th_en_US_v2.dat"), std::filesystem::path());
    // Taken from an index built in memory, so the expected rows do not depend on the cache that is
    // being tested.
    const SynonymList homeRun = ThesaurusIndex::FromBytes(kSmall)->Search(u"home run", {});

    WriteFileAtomic(file, kSmall);
    // Forgets the indexes kept in memory but leaves the disk alone. With no cache file there yet,
    // the first load has to build; after the next call the same load finds the file which that
    // build left behind.
    InvalidateThesaurusCache();
    EXPECT_EQ(CachedThesaurus(file)->Origin(), ThesaurusOrigin::Built);
    InvalidateThesaurusCache();
    EXPECT_EQ(CachedThesaurus(file)->Origin(), ThesaurusOrigin::CacheFile);
    EXPECT_EQ(SearchSynonyms(file, u"home run", {}), homeRun);

    // Another version is built again, and its index replaces the cached one.
    WriteFileAtomic(file, "UTF-8\nplain|1\n(adj)|clear\n");
    // The cache file on disk still stands for the earlier contents, so it must be turned down and
    // the index built from the new text.
    InvalidateThesaurusCache();
    EXPECT_EQ(CachedThesaurus(file)->Origin(), ThesaurusOrigin::Built);
    EXPECT_EQ(SearchSynonyms(file, u"plain", {}), Rows({{"adj", "clear", false}}, 1));
    // This second load shows that the rebuilt index was also written out; had the old cache file
    // stayed, the origin would be Built again.
    InvalidateThesaurusCache();
    EXPECT_EQ(CachedThesaurus(file)->Origin(), ThesaurusOrigin::CacheFile);

    WriteFileAtomic(file, test::FirstStartThesaurus());
    InvalidateThesaurusCache();
    const auto carried = CachedThesaurus(file);
    EXPECT_EQ(carried->Origin(), ThesaurusOrigin::Carried);
    const PowerWordKeys power(test::FirstStartPowerWords());
    // The carried index was not made from this file during the test, so its rows are held against
    // those of an index freshly built from the same bytes.
    EXPECT_EQ(carried->Search(u"Happy", power),
              ThesaurusIndex::FromBytes(test::FirstStartThesaurus())->Search(u"Happy", power));
    const auto record = ReadThesaurusCacheFile(cache);
    ASSERT_TRUE(record);
    // An empty image is enough here, as the index itself comes with the program; the hash checked
    // next ties the record to the file's contents.
    EXPECT_TRUE(record->image.empty());
    EXPECT_EQ(record->fileHash, ThesaurusContentHash(test::FirstStartThesaurus()));
}

// Cuts the file off or, if size is larger than the file, extends it with zero bytes, so one helper
// serves both the short and the overlong cases.
void Resize(const std::filesystem::path &p, std::uintmax_t size)
{
    std::filesystem::resize_file(p, size);
}

// Changes one bit and keeps the length, so a check of the size alone cannot notice it. The offset
// must lie inside the file, because the string access does not check it.
void FlipByte(const std::filesystem::path &p, std::size_t at)
{
    std::string bytes = ReadFileBytes(p);
    bytes[at] = char(bytes[at] ^ 0x20);
    std::filesystem::remove(p);
    WriteFileAtomic(p, bytes);
}

// A cache file that is damaged, foreign or not a file at all is ignored: the index is built again
// from the thesaurus (and a regular cache file rewritten), without a crash or a wait.
TEST(Thesaurus, DamagedCacheFileIsIgnored)
{
    const SynonymList homeRun = ThesaurusIndex::FromBytes(kSmall)->Search(u"home run", {});
    struct Case {
        const char *name;
        // Gets the thesaurus as well as its cache file, because the last case needs the identity
        // of the real file to forge a matching header.
        std::function<void(const std::filesystem::path &file, const std::filesystem::path &cache)> damage;
        // Whether a readable cache file is there again after the rebuild. A damaged regular file
        // is replaced, but a folder or FIFO in its place stays, so reading it back gives nothing.
        bool rewritten;
    };
    const Case cases[] = {
        {"empty", [](auto &, auto &c) { Resize(c, 0); }, true},
        {"header cut short", [](auto &, auto &c) { Resize(c, 100); }, true},
        {"image cut short", [](auto &, auto &c) { Resize(c, std::filesystem::file_size(c) - 64); }, true},
        {"longer than it says", [](auto &, auto &c) { Resize(c, std::filesystem::file_size(c) + 64); }, true},
        {"foreign magic", [](auto &, auto &c) { FlipByte(c, 0); }, true},
        {"other version", [](auto &, auto &c) { FlipByte(c, 8); }, true},
        {"identity changed", [](auto &, auto &c) { FlipByte(c, 24); }, true},
        {"image byte changed", [](auto &, auto &c) { FlipByte(c, 200); }, true},
        {"folder",
         [](auto &, auto &c) {
             // The regular file has to go first, since a folder cannot be created under a name
             // that is taken.
             std::filesystem::remove(c);
             std::filesystem::create_directory(c);
         },
         false},
        {"FIFO",
         [](auto &, auto &c) {
             // mkfifo also fails on an existing name. Opening a FIFO for reading normally blocks
             // until someone writes to it, so a load that simply opened the path would hang here.
             std::filesystem::remove(c);
             ASSERT_EQ(::mkfifo(c.c_str(), 0600), 0);
         },
         false},
        // Right checksum and hash, but lines that do not start where the image says.
        {"image of other bytes",
         [](auto &f, auto &c) {
             // One byte is put in front and the last one dropped, so the size equals that of
             // kSmall while the later lines start one byte further on.
             const std::string shifted = "X" + std::string(kSmall.substr(0, kSmall.size() - 1));
             const auto other = ThesaurusIndex::FromBytes(shifted);
             // The identity and hash are those of the real thesaurus and only the image belongs to
             // the shifted text, so the mismatch shows only when the image is held against the
             // bytes of the file.
             ASSERT_TRUE(WriteThesaurusCacheFile(c, {*GetFileIdentity(f), 0, ThesaurusContentHash(kSmall), {}},
                                                 other->Image()));
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for every case, so that a folder or FIFO left by one cannot reach the next.
        test::TempFolder dir;
        const auto file = dir / "thes_us_v2.fdat";
        const auto cache = ThesaurusCacheFileFor(file);
        WriteFileAtomic(file, kSmall);
        InvalidateThesaurusCache();
        // This load is made for its side effect of writing the cache file. The check after it
        // makes sure there was a good file to damage; without one, an origin of Built further down
        // would prove nothing.
        CachedThesaurus(file);
        ASSERT_TRUE(ReadThesaurusCacheFile(cache));
        c.damage(file, cache);
        // Without this the index still in memory could answer, and the damaged file would not be
        // looked at.
        InvalidateThesaurusCache();
        const auto index = CachedThesaurus(file);
        EXPECT_EQ(index->Origin(), ThesaurusOrigin::Built);
        EXPECT_EQ(index->Search(u"home run", {}), homeRun);
        EXPECT_EQ(ReadThesaurusCacheFile(cache).has_value(), c.rewritten);
    }
}

} // namespace
} // namespace quillora
