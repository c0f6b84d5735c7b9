#include "analysis/TitleSentiment.h"

#include "analysis/LexiconCache.h"
#include "analysis/LexiconTestFiles.h"
#include "analysis/TextCleaning.h"
#include "common/Codecs.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillora {
namespace {

// Titles that reach every tagging rule, the phrase search and the cleaner's corner cases.
const std::vector<Text> &Titles()
{
    static const std::vector<Text> titles = {
        u"The best and happiest day ever with a hot dog stand",
        u"Terrible news about the awful disaster that shook the town",
        u"I love hot dog",
        u"that first step",
        u"The national meeting would love market stocks",
        u"U.S. stocks rally... quickly!",
        u"  Win <b>now</b> &#65;nd   later  ",
        u"",
        u"   ",
        u"...",
        u"Good",
        u"a cappella singers sang a cappella",
    };
    return titles;
}

TEST(TitleSentiment, CleanedTextGivesTheSameSumsAndTags)
{
    const auto &files = test::CarriedLexiconFiles();
    const auto wordNet = CachedSentimentLexicon(files.wordNetFile);
    const auto lexicon = CachedPosLexicon(files.lexiconFile);
    for (const Text &title : Titles()) {
        const TextView t = TrimView(title);
        const Text cleaned = MySpecialClean(t, false);
        const SentimentSums plain = SumTitleSentiment(t, *wordNet, *lexicon);
        const SentimentSums fromCleaned = SumTitleSentiment(t, cleaned, *wordNet, *lexicon);
        EXPECT_EQ(plain.positive, fromCleaned.positive) << EncodeUtf8(title);
        EXPECT_EQ(plain.negative, fromCleaned.negative) << EncodeUtf8(title);

        std::vector<TaggedWord> a, b;
        TagTitle(t, *lexicon, a);
        TagCleanedTitle(cleaned, *lexicon, b);
        ASSERT_EQ(a.size(), b.size()) << EncodeUtf8(title);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].word, b[i].word) << EncodeUtf8(title);
            EXPECT_EQ(a[i].letter, b[i].letter) << EncodeUtf8(title);
        }
    }
}

} // namespace
} // namespace quillora
