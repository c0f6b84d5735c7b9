/*
 * Checks that a lexicon index loaded from an image embedded in the program answers like one built
 * from the lexicon's text, and that the cache chooses between the two as intended. isPrepared() is
 * the witness throughout: true for an index taken from an image, false for one built from file
 * bytes. The cache tests write lexicon files into a folder of their own, look them up and inspect
 * what came back. They call InvalidateLexiconCache() between steps, since otherwise an earlier
 * lookup could answer for a file that has changed.
 */
#include "analysis/IndexCacheFile.h"
#include "analysis/LexiconCache.h"
#include "analysis/LexiconTestFiles.h"
#include "analysis/PosLexicon.h"
#include "analysis/PosTagger.h"
#include "analysis/SentimentLexicon.h"
#include "analysis/TitleSentiment.h"
#include "app/FirstStart.h"
#include "carried/CarriedData.h"
#include "common/Codecs.h"
#include "common/FileChangeWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quillora {
namespace {

// Titles of lexicon words, some capitalised, with phrases and the tagging rules' endings.
std::vector<Text> SampleTitles()
{
    std::vector<Text> words;
    // Taking every 97th line keeps the vocabulary small yet spread over the whole lexicon. A line
    // without a blank yields the whole line, as find() then returns npos.
    const auto lines = SplitByteLineViews(CarriedPosLexicon());
    for (std::size_t i = 0; i < lines.size(); i += 97)
        words.push_back(Latin1ToText(lines[i].substr(0, lines[i].find(' '))));
    std::vector<Text> titles = {u"The best and happiest day ever",
                                u"I love hot dog",
                                u"a cappella singers",
                                u"would love the national meeting",
                                u"",
                                u"..."};
    // The seed is fixed and the raw generator output is used with %, so the same 300 titles come
    // out on every platform; a standard distribution would not promise that.
    std::mt19937 rng(7);
    for (int t = 0; t < 300; ++t) {
        Text title;
        for (int w = 0; w < 8; ++w) {
            Text word = words[rng() % words.size()];
            // About half the words get a capital: 'd' (100) becomes 'D' (68). A word starting with
            // a digit or a capital stays as it is.
            if (rng() % 2 == 0 && !word.empty())
                word[0] = AsciiLowerChar(word[0]) == word[0] && word[0] >= u'a' ? char16_t(word[0] - 32) : word[0];
            title += (w == 0 ? u"" : u" ") + word;
        }
        titles.push_back(title);
    }
    return titles;
}

TEST(PreparedIndex, EmbeddedIndexesEqualThoseBuiltFromTheCarriedFiles)
{
    const auto builtSentiment = SentimentLexiconIndex::FromBytes(CarriedDataFileBytes(CarriedSentimentLexicon()));
    const auto builtPos = PosLexiconIndex::FromBytes(CarriedDataFileBytes(CarriedPosLexicon()));
    // Byte equality means the embedded images must be remade whenever the carried lexicons or the
    // image layout change. Comparing inside EXPECT_TRUE keeps a failure from printing both images
    // in full.
    EXPECT_TRUE(ImageBytes(builtSentiment.image()) == CarriedSentimentIndexImage());
    EXPECT_TRUE(ImageBytes(builtPos.image()) == CarriedPosIndexImage());

    const auto sentiment = SentimentLexiconIndex::FromImage(CarriedSentimentIndexImage());
    const auto pos = PosLexiconIndex::FromImage(CarriedPosIndexImage());
    // Both results are dereferenced from here on, so a refused image has to end the test.
    ASSERT_TRUE(sentiment && pos);
    EXPECT_TRUE(sentiment->isPrepared() && pos->isPrepared());
    EXPECT_FALSE(builtSentiment.isPrepared() || builtPos.isPrepared());
    EXPECT_EQ(sentiment->lineCount(), builtSentiment.lineCount());
    EXPECT_EQ(sentiment->validLineCount(), builtSentiment.validLineCount());
    EXPECT_EQ(pos->lineCount(), builtPos.lineCount());
    EXPECT_EQ(pos->validLineCount(), builtPos.validLineCount());
    for (const Text &title : SampleTitles()) {
        const SentimentSums a = SumTitleSentiment(title, *sentiment, *pos);
        const SentimentSums b = SumTitleSentiment(title, builtSentiment, builtPos);
        EXPECT_TRUE(a.positive == b.positive && a.negative == b.negative) << EncodeUtf8(title);
        std::vector<TaggedWord> x, y;
        TagTitle(title, *pos, x);
        TagTitle(title, builtPos, y);
        // The loop below indexes y by the length of x, so differing lengths must stop the test
        // here.
        ASSERT_EQ(x.size(), y.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_EQ(x[i].letter, y[i].letter) << EncodeUtf8(title);
            // Sums are also compared word by word, because two wrong words could cancel out in the
            // sum of a title.
            const SentimentSums wa = sentiment->wordSums(x[i]);
            const SentimentSums wb = builtSentiment.wordSums(y[i]);
            EXPECT_TRUE(wa.positive == wb.positive && wa.negative == wb.negative) << EncodeUtf8(x[i].word);
        }
    }
}

TEST(PreparedIndex, CacheTakesThePreparedIndexOnlyForTheCarriedFile)
{
    const test::LexiconFolder folder;
    const std::string carriedFile = CarriedDataFileBytes(CarriedSentimentLexicon());
    const auto same = folder.write("same.txt", carriedFile);
    // One appended line is enough to make the bytes differ from the carried lexicon; it gives zzzq
    // with the letter n a positive score of 1.
    const auto changed = folder.write("changed.txt", carriedFile + "n|1|0|#zzzq#\r\n");
    const auto pos = folder.write("lexicon.txt", CarriedDataFileBytes(CarriedPosLexicon()));
    EXPECT_TRUE(CachedSentimentLexicon(same)->isPrepared());
    EXPECT_TRUE(CachedPosLexicon(pos)->isPrepared());
    const auto built = CachedSentimentLexicon(changed);
    EXPECT_FALSE(built->isPrepared());
    // The extra line and the score of 1 show that the index was built from the edited bytes, not
    // merely flagged as unprepared.
    EXPECT_EQ(built->lineCount(), CachedSentimentLexicon(same)->lineCount() + 1);
    EXPECT_EQ(built->wordSums({u"zzzq", u'n'}).positive, 1);
}

TEST(PreparedIndex, CacheFileStandsForTheDataFolderFileWhileItsIdentityHolds)
{
    const test::LexiconFolder folder;
    const std::string carried = CarriedDataFileBytes(CarriedPosLexicon());
    const auto file = folder.write("lexicon.txt", carried);
    const auto cacheFile = LexiconCacheFileFor(file);
    ASSERT_EQ(cacheFile, folder.path() / "lexicon.txt.index");
    // Just written, the file's times cannot prove it unchanged yet: no cache file is written.
    EXPECT_TRUE(CachedPosLexicon(file)->isPrepared());
    EXPECT_FALSE(std::filesystem::exists(cacheFile));
    // Once they can, reading it leaves one.
    std::this_thread::sleep_for(std::chrono::nanoseconds(kRacyWindowNs + 100'000'000));
    // Makes the next lookup go back to the files; an index still held in memory would answer
    // without leaving a cache file.
    InvalidateLexiconCache();
    EXPECT_TRUE(CachedPosLexicon(file)->isPrepared());
    const auto record = ReadIndexCacheFile(cacheFile, LexiconCacheMagic);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->identity, *GetFileIdentity(file));
    // No image is stored, as the prepared index is already in the program; the record only has to
    // tie the file's identity to the hash of the carried bytes.
    EXPECT_TRUE(record->image.empty());
    EXPECT_TRUE(RecordVouchesFor(*record, *GetFileIdentity(file)));

    // A record that vouches for the file's identity stands for it without a read: shown here with
    // one made for an edited file of the same size.
    std::string edited = carried;
    // Finds the first line that ends in the tag NN. Three characters replace three and the line
    // end stays, so the file keeps its size.
    const std::size_t at = edited.find(" NN\r\n");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 3, " VB");
    WriteFileAtomic(file, edited);
    // Pairs the hash of the carried file with the identity of the edited one, a combination that
    // reading the file would contradict.
    IndexCacheRecord vouching = *record;
    vouching.identity = *GetFileIdentity(file);
    // Dates the check 3 seconds after the file's change time, outside the window in which times
    // prove nothing, so that no second sleep is needed.
    vouching.checkedAtNs = vouching.identity.ctimeNs + 3'000'000'000;
    ASSERT_TRUE(WriteIndexCacheFile(cacheFile, LexiconCacheMagic, vouching, {}));
    InvalidateLexiconCache();
    // The edited bytes would give a built index, so a prepared one proves that the record was
    // believed and the file not read.
    EXPECT_TRUE(CachedPosLexicon(file)->isPrepared());

    // A record of another carried data set, or of another identity, or damaged, stands for nothing.
    struct Case {
        // Each case spoils one property of the vouching record. The file still holds the edited
        // bytes, so once the record is refused the lookup has to build an index, and isPrepared()
        // turns false.
        const char *name;
        std::uint64_t fileHashDelta;
        std::int64_t mtimeDelta;
        bool damaged;
    };
    for (const Case c :
         {Case{"another data set", 1, 0, false}, Case{"another identity", 0, 1, false}, Case{"damaged", 0, 0, true}}) {
        // A fresh copy for each case keeps the spoiled values from adding up.
        IndexCacheRecord r = vouching;
        r.fileHash += c.fileHashDelta;
        r.identity.mtimeNs += c.mtimeDelta;
        ASSERT_TRUE(WriteIndexCacheFile(cacheFile, LexiconCacheMagic, r, {}));
        if (c.damaged) {
            // Flips the lowest bit of the middle byte, which leaves the length of the cache file
            // as it was.
            std::string bytes = ReadFileBytes(cacheFile, 1 << 20);
            bytes[bytes.size() / 2] ^= 1;
            WriteFileAtomic(cacheFile, bytes);
        }
        InvalidateLexiconCache();
        EXPECT_FALSE(CachedPosLexicon(file)->isPrepared()) << c.name;
    }

    // Files of other names are never given one.
    const auto other = folder.write("my-lexicon.txt", carried);
    // The name decides only about the cache file: a file with the carried bytes gets the prepared
    // index under any name.
    EXPECT_TRUE(CachedPosLexicon(other)->isPrepared());
    EXPECT_TRUE(LexiconCacheFileFor(other).empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "my-lexicon.txt.index"));
    // Leaves no entries for this test's folder to the tests that run later in the same process.
    InvalidateLexiconCache();
}

// The cache takes the prepared index for files with exactly the carried bytes, so a first start
// that wrote anything else would lose it. The expected line counts are checked against the carried
// text for the same reason: they are stated separately and could drift.
TEST(PreparedIndex, PreparedFilesAreThoseFirstStartWrites)
{
    EXPECT_TRUE(CarriedSentimentFileBytes() == CarriedDataFileBytes(CarriedSentimentLexicon()));
    EXPECT_TRUE(CarriedPosFileBytes() == CarriedDataFileBytes(CarriedPosLexicon()));
    const LexiconExpectation lines = CarriedLexiconLines();
    EXPECT_EQ(lines.sentimentLines, SplitByteLineViews(CarriedSentimentLexicon()).size());
    EXPECT_EQ(lines.posLines, SplitByteLineViews(CarriedPosLexicon()).size());
}

TEST(PreparedIndex, OtherOrDamagedImagesAreRefused)
{
    const std::string_view sentiment = CarriedSentimentIndexImage();
    const std::string_view pos = CarriedPosIndexImage();
    // Each image is intact but belongs to the other kind of index, so its kind has to be
    // recognised, not just its condition.
    EXPECT_FALSE(SentimentLexiconIndex::FromImage(pos));
    EXPECT_FALSE(PosLexiconIndex::FromImage(sentiment));
    // Cut images: half of one, the first 64 bytes of the other, and nothing at all.
    EXPECT_FALSE(SentimentLexiconIndex::FromImage(sentiment.substr(0, sentiment.size() / 2)));
    EXPECT_FALSE(PosLexiconIndex::FromImage(pos.substr(0, 64)));
    EXPECT_FALSE(PosLexiconIndex::FromImage({}));
}

} // namespace
} // namespace quillora
