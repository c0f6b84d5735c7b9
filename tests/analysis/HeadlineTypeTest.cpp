#include "analysis/HeadlineType.h"
#include "analysis/AwkwardTitles.h"
#include "analysis/LexiconCache.h"
#include "reference/HeadlineTypeReference.h"

#include <gtest/gtest.h>

#include "common/Codecs.h"
#include "common/Text.h"

#include <string>
#include <vector>

namespace quillora {
namespace {

// The words ClassifyHeadline takes: as typed, and lower-cased without punctuation at their ends
// (here: without the ASCII marks the awkward cases use).
void SplitForTest(TextView title, Text &lower, std::vector<TextView> &typed, std::vector<TextView> &words)
{
    lower.assign(title);
    AsciiLowerInPlace(lower);
    typed.clear();
    words.clear();
    const auto isMark = [](char16_t c) {
        return c < 0x80 && !IsTrimmed(c) && !(c >= u'0' && c <= u'9') &&
               !(AsciiLowerChar(c) >= u'a' && AsciiLowerChar(c) <= u'z');
    };
    std::size_t i = 0;
    while (i < title.size()) {
        while (i < title.size() && IsTrimmed(title[i]))
            ++i;
        const std::size_t start = i;
        while (i < title.size() && !IsTrimmed(title[i]))
            ++i;
        std::size_t b = start, e = i;
        while (b < e && isMark(title[b]))
            ++b;
        while (e > b && isMark(title[e - 1]))
            --e;
        if (e > b) {
            typed.push_back(title.substr(start, i - start));
            words.push_back(TextView(lower).substr(b, e - b));
        }
    }
}

TEST(HeadlineType, SameAsThePlainWayWithAndWithoutAKnownEntry)
{
    const auto lexicon = CachedPosLexicon(test::CarriedLexiconFiles().lexiconFile);
    std::vector<Text> titles = test::AwkwardTitles();
    // Words on several lists, typographic apostrophes, capitals, counts and near-counts, and
    // words longer than any on the lists.
    for (const char16_t *t : {u"Don’t Miss It",
                              u"DON'T stop",
                              u"do NOT disturb",
                              u"Do not",
                              u"do",
                              u"How much is it",
                              u"how MANY are there",
                              u"How Long",
                              u"What’s new",
                              u"WHO’S there",
                              u"the top 10",
                              u"The Top Ten Tips",
                              u"the the 5",
                              u"top top 5",
                              u"1,000+ ideas",
                              u"1,00 ideas",
                              u"2024 plans",
                              u"1899 plans",
                              u"12345: steps",
                              u"+5 ways",
                              u"may it rain",
                              u"Mightn’t they",
                              u"Shan't we",
                              u"Have they",
                              u"have fun",
                              u"had we known",
                              u"Which’s best",
                              u"Whose is it",
                              u"couldn’t there be",
                              u"never ever",
                              u"Nevermore",
                              u"Understanding understandings",
                              u"supercalifragilisticexpialidocious words",
                              u"Run fast",
                              u"Ｑuestion？",
                              u"été",
                              u"?"})
        titles.push_back(t);
    Text lower;
    std::vector<TextView> typed, words;
    for (const Text &title : titles) {
        const TextView t = TrimView(title);
        SplitForTest(t, lower, typed, words);
        const HeadlineType expected = reference::ClassifyHeadline(t, typed, words, *lexicon);
        const std::string shown = EncodeUtf8(title);
        EXPECT_EQ(ClassifyHeadline(t, typed, words, *lexicon), expected) << shown;
        if (words.empty())
            continue;
        // The known entry is taken only for the word it belongs to.
        const KnownPosEntry right{words[0], lexicon->find(words[0])};
        EXPECT_EQ(ClassifyHeadline(t, typed, words, *lexicon, right), expected) << shown;
        const KnownPosEntry other{u"run", lexicon->find(u"run")};
        EXPECT_EQ(ClassifyHeadline(t, typed, words, *lexicon, other), expected) << shown;
    }
}

} // namespace
} // namespace quillora
