#include "analysis/Syllables.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(Syllables, VowelGroupRule)
{
    struct Case {
        const char *word;
        int syllables;
    };
    const Case cases[] = {{"area", 2},   {"smile", 1}, {"table", 2}, {"fire", 1},      {"easy", 2},
                          {"rhythm", 1}, {"the", 1},   {"be", 1},    {"overnight", 3}, {"cheese", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(CountVowelGroups(c.word), c.syllables) << c.word;
}

TEST(Syllables, HyphenationPatternsCountCommonWords)
{
    if (!HyphenationPatternsAvailable())
        GTEST_SKIP() << "no hyphenation patterns at " << HyphenationDictionaryPath();
    struct Case {
        const char *word;
        int syllables;
    };
    const Case cases[] = {
        {"the", 1},
        {"happiest", 3},
        {"beautiful", 3},
        {"headline", 2},
        {"ultimate", 3},
        {"procrastination", 5},
        {"traffic", 2},
        {"simple", 2},
        {"beginning", 3},
        {"naturally", 3},
        {"area", 2},      // the patterns find no point: vowel groups (one short of
                          // speech)
        {"overnight", 3}, // likewise
        {"", 0},
        {"caf\xc3\xa9", 1}, // not a-z: one syllable
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountSyllables(c.word), c.syllables) << c.word;
}

} // namespace
} // namespace quillora
