/*
 * Checks how many syllables a word is counted with, from the plain vowel rule up to whole title
 * words with digits, signs and apostrophes. A count can come from the dictionary table, from a
 * table of prepared counts or from rules that take a word apart, and the tests hold these sources
 * against each other as well as against fixed numbers. Two tests read the full word lists from the
 * source data folder, so they need those files and not just the compiled tables.
 */
#include "analysis/Syllables.h"

#include "analysis/SpokenNumbers.h"
#include "common/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unordered_set>

namespace quillora {
namespace {

// The unnamed namespace matters here: another test file defines a different Case in the same outer
// namespace, and without it the two definitions would clash when linked into one program.
struct Case {
    const char *word;
    int syllables;
};

TEST(Syllables, VowelGroupRule)
{
    // The pairs show where a plain count of vowel groups needs correcting: the final e of "smile"
    // is silent but that of "table" is counted, "jumped" gets nothing for its ending while
    // "wanted" does, and the "io" of "radio" counts as two. "the" and "be" keep their only vowel.
    const Case cases[] = {{"smile", 1}, {"table", 2},     {"easy", 2},   {"rhythm", 1}, {"the", 1},
                          {"be", 1},    {"overnight", 3}, {"cheese", 1}, {"jumped", 1}, {"wanted", 2},
                          {"makes", 1}, {"boxes", 2},     {"places", 2}, {"radio", 3},  {"piano", 3},
                          {"area", 3},  {"agreed", 2},    {"a", 1},      {"xyz", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(CountVowelGroups(c.word), c.syllables) << c.word;
}

TEST(Syllables, DictionaryCountsTheWordsItHolds)
{
    // The empty word is the one entry with no syllable; a word with bytes outside a-z still gets
    // one.
    const Case cases[] = {
        {"economy", 4},   {"unusual", 4},   {"history", 3},  {"mystery", 3},     {"recipe", 3},
        {"telephone", 3}, {"radio", 3},     {"idea", 3},     {"quiet", 2},       {"walked", 1},
        {"jumped", 1},    {"baked", 1},     {"changed", 1},  {"seven", 2},       {"the", 1},
        {"happiest", 3},  {"beautiful", 3}, {"headline", 2}, {"ultimate", 3},    {"simple", 2},
        {"naturally", 4}, {"area", 3},      {"", 0},         {"caf\xc3\xa9", 1}, // not a-z: one syllable
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountSyllables(c.word), c.syllables) << c.word;
}

TEST(Syllables, EveryListedWordCountsAsListed)
{
    const auto entries =
        ParseSyllableList(ReadFileBytes(std::filesystem::path(QUILLORA_SOURCE_DATA_DIR) / "syllables.txt"));
    // A missing or badly parsed list would leave the loops below with nothing to compare, so the
    // test stops here unless the list is large.
    ASSERT_GT(entries.size(), 100000u);
    std::size_t differing = 0;
    // The counter rises only on a mismatch, because && evaluates it last. Five words at most are
    // printed, but all mismatches are counted for the check after the loop.
    for (const auto &[word, syllables] : entries)
        if (CountSyllables(word) != syllables && ++differing <= 5)
            ADD_FAILURE() << word << ": " << CountSyllables(word) << " instead of " << syllables;
    EXPECT_EQ(differing, 0u);
    // The prepared table holds exactly the listed words: each word changed by a letter is found
    // there only when the list holds it too.
    std::unordered_set<std::string> listed;
    for (const auto &entry : entries)
        listed.insert(entry.first);
    std::size_t disagreeing = 0;
    // Every seventh entry is enough of a sample, with three changed forms each. Taking substr(1)
    // needs entries of at least one letter; a one-letter entry yields the empty probe.
    for (std::size_t i = 0; i < entries.size(); i += 7) {
        for (std::string probe : {entries[i].first + "s", entries[i].first.substr(1), "q" + entries[i].first}) {
            // A find result of 0 means that the word is absent. The two sides must agree in both
            // directions, since a changed word may well be listed itself, as a plural is.
            if ((CarriedSyllableTable().find(probe) != 0) != (listed.count(probe) != 0) && ++disagreeing <= 5)
                ADD_FAILURE() << probe;
        }
    }
    EXPECT_EQ(disagreeing, 0u);
}

TEST(Syllables, PreparedCountsAreTheRulesCounts)
{
    // Every word of the carried part-of-speech lexicon, and forms of them it may lack, count the
    // same with the prepared table as by the rules over the dictionary alone.
    const std::string lexicon = ReadFileBytes(std::filesystem::path(QUILLORA_SOURCE_DATA_DIR) / "lexicon.txt");
    std::size_t prepared = 0;
    std::size_t differing = 0;
    std::size_t start = 0;
    while (start < lexicon.size()) {
        std::size_t end = lexicon.find('\n', start);
        if (end == std::string::npos)
            end = lexicon.size();
        // The word ends at the first space or at the line's end, whichever comes first. With no
        // space left, find returns npos, the largest value, and min picks the line's end; a space
        // on a later line is cut off the same way.
        std::string word = lexicon.substr(start, std::min(lexicon.find(' ', start), end) - start);
        start = end + 1;
        for (char &c : word)
            c = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
        prepared += PreparedSyllableTable().find(word) != 0 ? 1 : 0;
        for (const std::string &w : {word, word + "s", word + "ing", "un" + word, word + "'s"})
            if (CountSyllables(w) != CountSyllables(w, CarriedSyllableTable()) && ++differing <= 5)
                ADD_FAILURE() << w << ": " << CountSyllables(w) << " instead of "
                              << CountSyllables(w, CarriedSyllableTable());
    }
    EXPECT_EQ(differing, 0u);
    // Shows that the prepared table really answered for many of these words; otherwise the
    // equality above could hold without it being used.
    EXPECT_GT(prepared, 10000u);
    // A dictionary word is never prepared: the dictionary's count comes first.
    EXPECT_EQ(PreparedSyllableTable().find("economy"), 0);
}

TEST(Syllables, RulesForWordsTheTableLacks)
{
    // A small table of known stems makes each result traceable to a rule. "stopped" stays at the 1
    // of "stop", "wanted" is "want" plus one, "happiest" is "happy" with 2 plus one, and
    // "smartphone" is 1 + 1. "www" is spelled out as three letters of three syllables, which makes
    // 9.
    const SyllableTable table = BuildSyllableTable({{"walk", 1},
                                                    {"bake", 1},
                                                    {"stop", 1},
                                                    {"want", 1},
                                                    {"box", 1},
                                                    {"happy", 2},
                                                    {"smart", 1},
                                                    {"phone", 1},
                                                    {"face", 1},
                                                    {"big", 1},
                                                    {"kind", 1},
                                                    {"follow", 2},
                                                    {"wish", 1}});
    const Case cases[] = {
        {"walked", 1},     {"baked", 1},    {"stopped", 1},  {"wanted", 2},   {"boxes", 2},     {"wishes", 2},
        {"faces", 2},      {"happily", 3},  {"happiest", 3}, {"happier", 3},  {"happiness", 3}, {"walking", 2},
        {"baking", 2},     {"stopping", 2}, {"biggest", 2},  {"kindness", 2}, {"unkind", 2},    {"unfollow", 3},
        {"smartphone", 2}, {"tv", 2},       {"www", 9},      {"mrs", 2},      {"st", 1},        {"blorf", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RuleSyllables(c.word, table.view()), c.syllables) << c.word;
    // The table itself answers for the words it holds, and only for them.
    EXPECT_EQ(table.view().find("happy"), 2);
    // Part of a held word must not count as found, and the empty word is simply absent.
    EXPECT_EQ(table.view().find("happ"), 0);
    EXPECT_EQ(table.view().find(""), 0);
}

TEST(Syllables, ContractionsAndPossessives)
{
    // The ending "n't" adds a syllable in "didn't" and "isn't" but not in "don't" or "aren't". A
    // possessive adds one only after a hissing sound: "boss's" has 2, "it's" has 1.
    const Case cases[] = {{"didn't", 2}, {"don't", 1},  {"can't", 1},  {"won't", 1},    {"isn't", 2},  {"haven't", 2},
                          {"aren't", 1}, {"it'll", 2},  {"you'll", 1}, {"would've", 2}, {"boss's", 2}, {"george's", 2},
                          {"it's", 1},   {"you're", 1}, {"i'm", 1},    {"o'clock", 2}};
    for (const auto &c : cases)
        EXPECT_EQ(CountSyllables(c.word), c.syllables) << c.word;
}

TEST(Syllables, WordsOfATitleWithNumbersAsSpoken)
{
    struct WordCase {
        const char16_t *word;
        int syllables;
    };
    // Numbers count as they are read aloud. 2024 is twenty twenty-four, 2 + 3 = 5, while 2005 is
    // two thousand five, 1 + 2 + 1 = 4, and 125 has no "and", so it makes 6. A leading zero has
    // the digits read singly: 007 is 2 + 2 + 2. So does great length: the digits 1 to 9 and 0 make
    // 12 syllables, and the last entry holds them twice, giving 24.
    const WordCase cases[] = {
        {u"7", 2},          {u"10", 1},         {u"2024", 5},      {u"1999", 5},   {u"1900", 4},
        {u"1905", 4},       {u"2005", 4},       {u"2000", 3},      {u"100", 3},    {u"125", 6},
        {u"10,000", 3},     {u"1,000,000", 3},  {u"3.5", 3},       {u"0", 2},      {u"007", 6},
        {u"2nd", 2},        {u"21st", 3},       {u"20th", 3},      {u"1990s", 4},  {u"24/7", 5},
        {u"mp3", 3},        {u"5g", 2},         {u"e.g", 2},       {u"u.s", 2},    {u"self-help", 2},
        {u"well-known", 2}, {u"don\u2019t", 1}, {u"caf\u00e9", 1}, {u"\u2605", 1}, {u"12345678901234567890", 24},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WordSyllables(c.word), c.syllables) << std::string(TextToAscii(c.word));
    EXPECT_EQ(SpokenNumberSyllables("6", "s"), 2); // sixes
}

} // namespace
} // namespace quillora
