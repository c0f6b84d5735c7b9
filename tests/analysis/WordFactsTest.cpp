/*
 * Checks that the syllable count and common-word flag looked up by hash agree with WordSyllables
 * and IsCommonWord, which work them out separately. ExpectPlainFacts makes one comparison and adds
 * to a count of mismatches that the calling test finally requires to be zero. Words come from the
 * data files, from forms derived from them and from a list of awkward cases. The last test builds
 * a small table and checks what it finds and which entries it refuses.
 */
#include "analysis/WordFacts.h"

#include "analysis/CommonWords.h"
#include "analysis/Syllables.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillora {
namespace {

// The facts the long way: the syllables and the common words a word of a title is counted with.
WordFacts PlainFacts(TextView word)
{
    return {WordSyllables(word), IsCommonWord(word)};
}

void ExpectPlainFacts(TextView word, std::size_t &differing)
{
    // The word alone in its buffer, so that no comparison reads past it.
    const Text alone(word);
    // The hash must be made from the same text that is passed, first by HashText and then by
    // MixTextHash. The pointer just past the last character tells the lookup where the readable
    // text ends.
    const WordFacts fast = HashedTitleWordFacts(alone, MixedHash{MixTextHash(HashText(alone))},
                                                alone.data() + alone.size(), CarriedWordFactTables());
    const WordFacts plain = PlainFacts(word);
    // The counter goes up on a mismatch alone, since && skips it when the facts agree. The first
    // five are printed, so a broken table does not flood the output; the later ones still count
    // and fail the caller.
    if ((fast.syllables != plain.syllables || fast.common != plain.common) && ++differing <= 5)
        ADD_FAILURE() << EncodeUtf8(word) << ": " << fast.syllables << "/" << fast.common << " instead of "
                      << plain.syllables << "/" << plain.common;
}

TEST(WordFacts, EveryWordOfTheDataAndItsFormsAsTheLongWay)
{
    // The words of the syllable list and of the part-of-speech lexicon (in lower case), the common
    // words, and forms the tables may lack.
    std::vector<std::string> words;
    for (const char *file : {"syllables.txt", "lexicon.txt", "common-words.txt"}) {
        const std::string text = ReadFileBytes(std::filesystem::path(QUILLORA_SOURCE_DATA_DIR) / file);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // A last line without a newline runs to the end of the text.
            if (end == std::string::npos)
                end = text.size();
            // The word is the first field of its line: "good JJ" gives "good". The search for a
            // blank may run on into a following line, or find nothing, so its result is capped at
            // the end of this line.
            std::string word = text.substr(start, std::min(text.find_first_of(" \t\r", start), end) - start);
            start = end + 1;
            if (word.empty() || word[0] == '#')
                continue;
            // Just A to Z are lowered, so the bytes of accented letters pass unchanged to
            // Latin1ToText.
            for (char &c : word)
                c = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
            words.push_back(word);
        }
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string &w = words[i];
        ExpectPlainFacts(Latin1ToText(w), differing);
        // Every fifth word also brings four forms, to limit the run time. Blank words were skipped
        // above, so substr(1) is valid; for a one-letter word it gives the empty word, which is
        // thereby checked too.
        if (i % 5 == 0)
            for (const std::string &form : {w + "s", w.substr(1), w + "ing", w + "'s"})
                ExpectPlainFacts(Latin1ToText(form), differing);
    }
    EXPECT_EQ(differing, 0u);
    // Without a lower bound, files that yielded few or no words would let the test pass having
    // compared almost nothing.
    EXPECT_GT(words.size(), 100000u);
}

TEST(WordFacts, AwkwardWordsAsTheLongWay)
{
    // Words the facts table cannot hold, or holds only by some of their codes.
    const char16_t *const words[] = {u"the",
                                     u"a",
                                     u"don't",
                                     u"don\u2019t",
                                     u"well-known",
                                     u"2024",
                                     u"1st",
                                     u"caf\u00e9",
                                     u"\u00e9",
                                     u"The",
                                     u"tHe",
                                     u"qzxv",
                                     u"abcd",
                                     u"abcde",
                                     u"abcdefgh",
                                     u"abcdefghi",
                                     u"3d",
                                     u"x",
                                     u"supercalifragilisticexpialidocious",
                                     u"abcdefghijklmnopqrstuvwxyzabcde",
                                     u"abcdefghijklmnopqrstuvwxyzabcdef",
                                     u"\u0161ip",
                                     u"i'm"};
    // The two alphabet words in the list have 31 and 32 letters; the test below shows that a built
    // table refuses a word of 32.
    std::size_t differing = 0;
    for (const char16_t *w : words)
        ExpectPlainFacts(w, differing);
    EXPECT_EQ(differing, 0u);
}

TEST(WordFacts, BuiltTableFindsItsWordsOnly)
{
    // "abcd" is given twice, with 2 and then 9, and the cases expect 2: the first entry wins.
    const WordFactTable table =
        BuildWordFactTable({{"a", 1}, {"abcd", 2}, {"abcde", 3}, {"abcdefgh", 4}, {"abc", 5}, {"abcd", 9}});
    struct Case {
        const char16_t *word;
        int value;
    };
    // A word that is absent gives 0. "abce" and "abcdefgi" differ from stored words in the last
    // letter alone, so a match on the beginning or the length is not enough.
    const Case cases[] = {{u"a", 1},      {u"abcd", 2}, {u"abcde", 3}, {u"abcdefgh", 4}, {u"abc", 5}, {u"ab", 0},
                          {u"abcdef", 0}, {u"Abcd", 0}, {u"abce", 0},  {u"abcdefgi", 0}, {u"b", 0},   {u"", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(table.view().find(Text(c.word)), c.value) << EncodeUtf8(c.word);
    // A value of 0 is refused because find returns it for a missing word, and 64 is refused as too
    // large. The words refused are empty, have a capital or an apostrophe, or are 32 letters long.
    for (const std::pair<std::string, int> &bad : std::vector<std::pair<std::string, int>>{
             {"", 1}, {"Abc", 1}, {"don't", 1}, {"abc", 0}, {"abc", 64}, {std::string(32, 'a'), 1}})
        EXPECT_THROW(BuildWordFactTable({bad}), QuilloraError) << bad.first << " " << bad.second;
}

} // namespace
} // namespace quillora
