/*
 * Holds ClassifyHeadline to the answers of reference::ClassifyHeadline for the same titles and
 * lexicon. SplitTitle cuts a title into its trimmed text, its typed words and its lower-cased
 * words; SameAsThePlainWay puts these to both functions, and ExpectSameAsThePlainWay repeats that
 * over a list of titles. The titles come from a table of edge cases, from sample files and from
 * generators that join words at random. Agreement alone would miss a mistake made in both
 * functions, so the edge table and the edited-lexicon test also compare types written out by hand.
 */
#include "analysis/HeadlineType.h"
#include "analysis/AwkwardTitles.h"
#include "analysis/HeadlineWords.h"
#include "analysis/HeadlineWordsOfTitle.h"
#include "analysis/LexiconCache.h"
#include "reference/HeadlineTypeReference.h"

#include <gtest/gtest.h>

#include "VariedTitles.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/Text.h"

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace quillora {
namespace {

using test::SplitTitle;

// The type a caller telling the types up to last apart is given: a later type is a statement.
HeadlineType UpTo(HeadlineType type, HeadlineType last)
{
    // Relies on the order in which HeadlineType declares its values. With last = HowTo, a List
    // stays a List while a Question becomes a Statement; a Statement comes out as a Statement on
    // either branch.
    return type <= last ? type : HeadlineType::Statement;
}

// Every way of asking gives the type the plain way gives: without a known entry; with the entry
// of the first word, of the first word made plain (typographic apostrophes), of the first word as
// typed with its first letter lowered (as the analysis knows it), of a word that differs from
// it in one code or of another word; and for each last type.
::testing::AssertionResult SameAsThePlainWay(TextView title, const PosLexiconIndex &lexicon, SplitTitle &s)
{
    // Refills the caller's s, so the views in s.typed and s.words from an earlier title end here.
    // The views used below point into s.trimmed and s.lower and hold until the next split.
    s.split(title);
    const TextView t = s.trimmed;
    // Worked out once, without a known entry or a last type, since neither may change the answer
    // beyond what UpTo describes.
    const HeadlineType expected = reference::ClassifyHeadline(t, s.typed, s.words, lexicon);
    const auto differ = [&](HeadlineType got, HeadlineType want, const char *how) {
        return ::testing::AssertionFailure() << EncodeUtf8(title) << " (" << how << "): " << HeadlineTypeName(got)
                                             << " instead of " << HeadlineTypeName(want);
    };
    if (const HeadlineType got = ClassifyHeadline(t, s.typed, s.words, lexicon); got != expected)
        return differ(got, expected, "no known entry");
    // The entry for "run" is there even when the title has no words, so the loop below also asks
    // about blank titles with a known entry. For most titles it belongs to another word and must
    // not be taken for that of the first word.
    std::vector<KnownPosEntry> knowns{{u"run", lexicon.find(u"run")}};
    // Declared outside the block that fills them, so that their text is still there when the loop
    // below uses the entries made from them.
    Text plain, typedLowered, middle;
    if (!s.words.empty()) {
        knowns.push_back({s.words[0], lexicon.find(s.words[0])});
        plain.assign(s.words[0]);
        // Turns "won’t" into "won't", the spelling with a plain apostrophe that a lexicon may
        // hold.
        std::replace(plain.begin(), plain.end(), char16_t(0x2019), u'\'');
        knowns.push_back({plain, lexicon.find(plain)});
        typedLowered.assign(s.typed[0]);
        // split keeps a token only if something is left between its end marks, so typed[0] has at
        // least one code. Only that first code changes: "DON'T" becomes "dON'T", and a word that
        // opens with a quote stays as typed.
        typedLowered[0] = AsciiLowerChar(typedLowered[0]);
        knowns.push_back({typedLowered, lexicon.find(typedLowered)});
        // A word of the same length that differs in its middle code only.
        middle.assign(s.words[0]);
        // The index is in range because words are never empty. For "run" it is 3 / 2 = 1, which
        // gives "rxn"; a code that is already x becomes y, so the result differs from the word in
        // each case. A comparison of length, first and last codes alone would wrongly accept this
        // entry.
        middle[middle.size() / 2] = middle[middle.size() / 2] == u'x' ? u'y' : u'x';
        knowns.push_back({middle, lexicon.find(middle)});
    }
    for (const KnownPosEntry &known : knowns) {
        // A known entry is a shortcut for a lookup, so the right one and a wrong one must both
        // leave the type as it was.
        if (const HeadlineType got = ClassifyHeadline(t, s.typed, s.words, lexicon, known); got != expected)
            return differ(got, expected, "known entry");
        // With a last type given, the expected type is cut down by UpTo. For "Run fast" under the
        // carried lexicon, that is a Statement for List, HowTo and Question, and a Command for
        // Command.
        for (const HeadlineType last :
             {HeadlineType::List, HeadlineType::HowTo, HeadlineType::Question, HeadlineType::Command})
            if (const HeadlineType got = ClassifyHeadline(t, s.typed, s.words, lexicon, known, last);
                got != UpTo(expected, last))
                return differ(got, UpTo(expected, last), HeadlineTypeName(last).data());
    }
    // Reached only when no entry and no last type gave a different answer; the first difference
    // returns early with its own message.
    return ::testing::AssertionSuccess();
}

// Reports disagreements without stopping at the first one, so that a run shows how widespread a
// fault is.
void ExpectSameAsThePlainWay(const std::vector<Text> &titles, const PosLexiconIndex &lexicon)
{
    // One object serves the whole list, so its strings and vectors can keep their storage from
    // title to title.
    SplitTitle s;
    // Counts each title that fails, but prints the first ten only; with 100000 titles a common
    // fault would otherwise flood the log. The comparison is run a second time for a printed title
    // to get its message.
    int failures = 0;
    for (const Text &title : titles)
        if (!SameAsThePlainWay(title, lexicon, s) && ++failures <= 10)
            ADD_FAILURE() << SameAsThePlainWay(title, lexicon, s).message();
    // Fails with the full number of differing titles, including those past the tenth.
    EXPECT_EQ(failures, 0);
}

// One title with the type it must get under the lexicon of the test that uses it. Plain pointers
// let the large table below be constexpr.
struct Case {
    const char *name;
    const char16_t *title;
    HeadlineType type;
};

// Titles at the edges of the rules, with their types under the carried lexicon.
constexpr Case kEdgeCases[] = {
    {"empty", u"", HeadlineType::Statement},
    {"blank", u"   ", HeadlineType::Statement},
    {"question mark alone", u"?", HeadlineType::Question},
    {"punctuation alone", u"-- !", HeadlineType::Statement},
    {"full-width question mark", u"Ｑuestion？", HeadlineType::Question},
    {"one inverting verb", u"Is", HeadlineType::Statement},
    {"one-word count", u"10", HeadlineType::List},
    {"one-word command", u"Run", HeadlineType::Command},
    {"number word", u"Seventeen Ways to Win", HeadlineType::List},
    {"longest number word", u"seventeen", HeadlineType::List},
    {"count with commas and plus", u"1,000+ ideas", HeadlineType::List},
    {"count with a comma of two digits", u"1,00 ideas", HeadlineType::List},
    {"count and a colon", u"12345: steps", HeadlineType::List},
    {"count and a full stop", u"10. Ways", HeadlineType::List},
    {"comma at the end of a count", u"7, then more", HeadlineType::List},
    {"doubled comma", u"1,,000 ideas", HeadlineType::Statement},
    {"comma first", u",5 ideas", HeadlineType::Statement},
    {"plus first", u"+5 ways", HeadlineType::Statement},
    {"count in brackets", u"(10) ways", HeadlineType::Statement},
    {"year", u"2024 plans", HeadlineType::Statement},
    {"year of the last century", u"1999 was fun", HeadlineType::Statement},
    {"four digits before 1900", u"1899 plans", HeadlineType::List},
    {"four digits after 2099", u"2100 plans", HeadlineType::List},
    {"five digits", u"20245 plans", HeadlineType::List},
    {"the top count", u"The Top 10 Tips", HeadlineType::List},
    {"the count", u"The 7 Habits", HeadlineType::List},
    {"top count", u"Top 5 Apps", HeadlineType::List},
    {"the top number word", u"the top ten tips", HeadlineType::List},
    {"the twice", u"the the 5", HeadlineType::Statement},
    {"top twice", u"top top 5", HeadlineType::Statement},
    {"the top year", u"The Top 2024 Trends", HeadlineType::Statement},
    {"count before how to", u"10 ways how to win", HeadlineType::List},
    {"how to first", u"How to Win Friends", HeadlineType::HowTo},
    {"how to alone", u"How To", HeadlineType::HowTo},
    {"how to late", u"Simple words that show you exactly how to win", HeadlineType::HowTo},
    {"how to last of five", u"learn here and how to", HeadlineType::HowTo},
    {"how to last of eight", u"learn here and now the ways of how to", HeadlineType::HowTo},
    {"how to over punctuation", u"Learn how... to “win”", HeadlineType::HowTo},
    {"how-to as one word", u"A how-to guide for everyone", HeadlineType::Statement},
    {"how to before a question mark", u"How to win?", HeadlineType::HowTo},
    {"question mark", u"Is this the end?", HeadlineType::Question},
    {"inverting verb", u"Are We Ready", HeadlineType::Question},
    {"do before a person", u"Do You Know", HeadlineType::Question},
    {"do before another word", u"Do it now", HeadlineType::Command},
    {"do not", u"do NOT disturb", HeadlineType::Command},
    {"do alone", u"do", HeadlineType::Command},
    {"have before a person", u"Have they left", HeadlineType::Question},
    {"have before another word", u"have fun", HeadlineType::Command},
    {"had before any word", u"had we known", HeadlineType::Question},
    {"contraction of do before a person", u"Didn’t you hear", HeadlineType::Question},
    {"subject verb before it", u"may it rain", HeadlineType::Question},
    {"subject verb before there", u"couldn’t there be more", HeadlineType::Question},
    {"subject verb before another word", u"Must Read", HeadlineType::Statement},
    {"longest subject verb", u"Shouldn't we go", HeadlineType::Question},
    {"contraction on no list", u"Shan't we", HeadlineType::Statement},
    {"question word before a verb", u"Why Is Nobody Talking", HeadlineType::Question},
    {"question word before another word", u"Why it matters", HeadlineType::Statement},
    {"how much before a verb", u"How much is it", HeadlineType::Question},
    {"how many before a verb", u"how MANY are there", HeadlineType::Question},
    {"how long alone", u"How Long", HeadlineType::Statement},
    {"how before a verb", u"How does it work", HeadlineType::Question},
    {"question word contraction", u"What’s New", HeadlineType::Question},
    {"question word contraction in capitals", u"WHO’S there", HeadlineType::Question},
    {"which contraction", u"Which’s best", HeadlineType::Question},
    {"don't", u"Don’t Miss It", HeadlineType::Command},
    {"don't in capitals", u"DON'T stop", HeadlineType::Command},
    {"never", u"Never give up", HeadlineType::Command},
    {"never in a longer word", u"Nevermore", HeadlineType::Statement},
    {"base verb", u"Run fast", HeadlineType::Command},
    {"base verb after a quote", u"“Run” fast", HeadlineType::Command},
    {"no base verb", u"Terrible news about the disaster", HeadlineType::Statement},
    {"do not alone", u"Do not", HeadlineType::Command},
    {"never before another word", u"never ever", HeadlineType::Command},
    {"the top count in lower case", u"the top 10", HeadlineType::List},
    {"have before a person alone", u"Have they", HeadlineType::Question},
    {"contraction of a subject verb", u"Mightn’t they", HeadlineType::Question},
    {"whose before a verb", u"Whose is it", HeadlineType::Question},
    {"non-ASCII word alone", u"été", HeadlineType::Statement},
    {"first word longer than any on the lists", u"Understanding understandings", HeadlineType::Statement},
    {"very long first word", u"supercalifragilisticexpialidocious words", HeadlineType::Statement},
    {"non-ASCII first word", u"été indien", HeadlineType::Statement},
};

// Checks in two steps: the reference against the type in the table, then ClassifyHeadline against
// the reference. A failure of the first alone points to the reference or the table.
TEST(HeadlineType, EdgesOfTheRulesTheFastAndThePlainWay)
{
    const auto lexicon = CachedPosLexicon(test::CarriedLexiconFiles().lexiconFile);
    SplitTitle s;
    for (const Case &c : kEdgeCases) {
        // Needed for the direct call to the reference on the next line; SameAsThePlainWay splits
        // the title again for itself.
        s.split(c.title);
        // Names are compared instead of enum values, so that a failure prints readable types.
        EXPECT_EQ(HeadlineTypeName(reference::ClassifyHeadline(s.trimmed, s.typed, s.words, *lexicon)),
                  HeadlineTypeName(c.type))
            << c.name;
        EXPECT_TRUE(SameAsThePlainWay(c.title, *lexicon, s)) << c.name;
    }
}

TEST(HeadlineType, SameAsThePlainWayWithAndWithoutAKnownEntry)
{
    // The awkward titles, the edge cases, and the carried sample titles.
    const auto lexicon = CachedPosLexicon(test::CarriedLexiconFiles().lexiconFile);
    // The list starts with the awkward titles, which include an empty and a blank one, and grows
    // from there; expected types come from the reference.
    std::vector<Text> titles = test::AwkwardTitles();
    for (const Case &c : kEdgeCases)
        titles.push_back(c.title);
    // Climbs two folders from the test data folder, so the samples folder must keep its place
    // relative to it.
    const std::string samples = QUILLORA_TEST_DATA_DIR "/../../samples/";
    for (const Text &line : SplitLines(DecodeUtf8(ReadFileBytes(samples + "titles.txt"))))
        titles.push_back(line);
    // The subjects of the sample history, its first column.
    const std::vector<Text> history = SplitLines(DecodeUtf8(ReadFileBytes(samples + "newsletter-history.csv")));
    // Starts at 1 to pass over the first line of the history. Each later line is cut at its first
    // comma; a line without one is taken whole, since find then gives npos. A subject shortened by
    // a comma of its own still serves as a title.
    for (std::size_t i = 1; i < history.size(); ++i)
        titles.push_back(history[i].substr(0, history[i].find(u',')));
    // Stops the test if the sources give too few titles, since a comparison over a nearly empty
    // list would pass and prove little.
    ASSERT_GT(titles.size(), 400u);
    ExpectSameAsThePlainWay(titles, *lexicon);
}

TEST(HeadlineType, SameAsThePlainWayOnVariedTitles)
{
    // The pointer from CachedPosLexicon is a temporary that lives to the end of this statement, so
    // the lexicon reference stays usable for the whole call.
    ExpectSameAsThePlainWay(bench::VariedTitleTexts(100000),
                            *CachedPosLexicon(test::CarriedLexiconFiles().lexiconFile));
}

// Headlines filled into templates from word lists: counts, how-to, question words, "The" and
// commands first, and "to" often inside.
std::vector<Text> TemplatedTitles(std::size_t count)
{
    // Counts of one, two and three digits. None has four, so the year rule is left to the edge
    // table and to the titles of listed words.
    const std::vector<std::string> nums{"3", "5", "7", "10", "12", "15", "21", "25", "50", "101"};
    const std::vector<std::string> adjs{"Proven", "Simple",    "Shocking", "Easy",         "Powerful", "Surprising",
                                        "Free",   "Essential", "Secret",   "Little-Known", "Smart",    "Best"};
    const std::vector<std::string> nouns{"Ways", "Tips", "Mistakes", "Secrets", "Habits", "Ideas", "Lessons", "Hacks"};
    const std::vector<std::string> verbs{"Boost", "Double", "Improve", "Grow", "Fix", "Save", "Protect", "Master"};
    const std::vector<std::string> objs{"Your Blog Traffic", "Your Morning Routine", "Your Small Business",
                                        "Your Garden",       "Your Sleep",           "Your Career"};
    const std::vector<std::string> topics{"Remote Work", "Coffee",  "Electric Cars",  "Index Funds",
                                          "Sourdough",   "Running", "Public Speaking"};
    // Some tails carry a rule's words late in the title, such as "How to" inside brackets or a
    // second number in "in 30 Days", where they compete with what the title starts with.
    const std::vector<std::string> tails{"Today",
                                         "This Year",
                                         "in 30 Days",
                                         "Before It's Too Late",
                                         "(And How to Avoid Them)",
                                         "That Actually Work",
                                         "for Beginners",
                                         "Right Now"};
    // A fixed seed gives the same titles on each run of a build, so a title that fails can be met
    // again.
    std::mt19937 random(20240501);
    const auto pick = [&random](const std::vector<std::string> &list) { return list[random() % list.size()]; };
    std::vector<Text> titles;
    for (std::size_t i = 0; i < count; ++i) {
        std::string t;
        // Gives 0 to 8 with about equal chances; the ninth value takes the default branch.
        switch (random() % 9) {
        case 0:
            // Starts with a count and goes on with "to" and a verb, as in "7 Easy Tips to Fix Your
            // Sleep Today", so the word "to" without "how" before it must not turn it into a
            // how-to.
            t = pick(nums) + " " + pick(adjs) + " " + pick(nouns) + " to " + pick(verbs) + " " + pick(objs) + " " +
                pick(tails);
            break;
        case 1:
            // The question word is followed by a topic and the verb comes later, unlike "Why Is
            // Nobody Talking" in the edge table.
            t = "Why " + pick(topics) + " Is the " + pick(adjs) + " Key to " + pick(objs);
            break;
        case 2:
            // An article with no count after it, so the rule that accepts "The 7 Habits" must look
            // further and give up.
            t = "The " + pick(adjs) + " Truth About " + pick(topics);
            break;
        case 3:
            t = "How to " + pick(verbs) + " " + pick(objs) + " " + pick(tails);
            break;
        case 4:
            t = pick(adjs) + " " + pick(topics) + " " + pick(nouns) + " You Need to Know";
            break;
        case 5:
            t = "What Nobody Tells You About " + pick(topics);
            break;
        case 6:
            // Puts the count in fourth place, behind a verb, where it does not open the title.
            t = "Stop Making These " + pick(nums) + " " + pick(topics) + " " + pick(nouns);
            break;
        case 7:
            // Opens with a verb and ends with a question mark, so the order in which the rules are
            // tried matters.
            t = pick(verbs) + " " + pick(objs) + " " + pick(tails) + "?";
            break;
        default:
            t = "Can " + pick(topics) + " " + pick(verbs) + " " + pick(objs);
            break;
        }
        // The words above are plain ASCII, so each byte becomes one code.
        titles.push_back(Latin1ToText(t));
    }
    return titles;
}

TEST(HeadlineType, SameAsThePlainWayOnTemplatedTitles)
{
    // Both functions get the same generated titles; the types are not written down, only required
    // to agree.
    ExpectSameAsThePlainWay(TemplatedTitles(100000), *CachedPosLexicon(test::CarriedLexiconFiles().lexiconFile));
}

// Titles of the words the rules look for and of near misses, in capitals or not, with
// typographic apostrophes and punctuation, and often a question mark at the end.
std::vector<Text> TitlesOfListedWords(std::size_t count)
{
    // The pool of words that titles are drawn from. A word that stands on two lists is in it twice
    // and simply comes up more often.
    std::vector<Text> pieces;
    // Takes the lists from HeadlineWords.h themselves, so a word added to one of them is tried
    // here without a change to this test.
    for (const auto &list :
         {std::span<const std::u16string_view>(kNumberWords), std::span<const std::u16string_view>(kInvertingVerbs),
          std::span<const std::u16string_view>(kDoVerbs), std::span<const std::u16string_view>(kPersons),
          std::span<const std::u16string_view>(kSubjectVerbs), std::span<const std::u16string_view>(kSubjects),
          std::span<const std::u16string_view>(kQuestionWords), std::span<const std::u16string_view>(kHowMuch),
          std::span<const std::u16string_view>(kQuestionContractions)})
        for (const std::u16string_view w : list)
            pieces.emplace_back(w);
    // Function words, verbs, counts and near misses. "abcdefghi" has the nine letters of
    // "seventeen" but is no number word, and "seventeens" is one letter longer, so matching by
    // length or by beginning alone would show up.
    for (const char16_t *w :
         {u"the",  u"top",       u"to",         u"not",        u"never", u"run",    u"win",  u"stop",
          u"10",   u"1,000+",    u"2024",       u"1899",       u"(10)",  u"12345:", u"+5",   u"7,",
          u"?",    u"？",        u"...",        u"“how",       u"to”",   u"how-to", u"été",  u"—",
          u"’tis", u"abcdefghi", u"seventeens", u"understand", u"a",     u"x",      u"it's", u"ourselves"})
        pieces.emplace_back(w);
    // Changes a to z only; digits, marks, "é" and typographic apostrophes pass through unchanged.
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; };
    std::mt19937 random(2027);
    std::vector<Text> titles;
    for (std::size_t i = 0; i < count; ++i) {
        Text t;
        // Draws 1 to 9 words, so titles both shorter and longer than the listed phrases come up.
        for (std::size_t n = 1 + random() % 9; n > 0; --n) {
            // A copy, so the changes below leave the pool as it was.
            Text w = pieces[random() % pieces.size()];
            // Of 20 draws, 0 to 3 capitalise the first code, 4 capitalises the whole word and the
            // other 15 leave it as it is.
            if (const unsigned r = random() % 20; r < 4)
                w[0] = upper(w[0]);
            else if (r == 4)
                std::transform(w.begin(), w.end(), w.begin(), upper);
            // About one word in seven gets typographic apostrophes, so "don't" is also met as
            // "don’t".
            if (random() % 7 == 0)
                std::replace(w.begin(), w.end(), u'\'', char16_t(0x2019));
            // The literal holds seven marks, so the index runs from 0 to 6 and never reaches the
            // closing null. A mark added to it needs the 7 raised as well.
            if (random() % 12 == 0)
                w += u",.!?:\"”"[random() % 7];
            // The first word goes in without a space before it, so the title has no blank at its
            // start.
            t += t.empty() ? w : u' ' + w;
        }
        // Comes on top of any mark the last word already has, which gives ends such as "win,?".
        if (random() % 10 == 0)
            t += u'?';
        titles.push_back(std::move(t));
    }
    return titles;
}

TEST(HeadlineType, SameAsThePlainWayOnTitlesOfListedWords)
{
    // Random order puts listed words next to each other in ways no template would, such as a
    // person after a number word.
    ExpectSameAsThePlainWay(TitlesOfListedWords(100000), *CachedPosLexicon(test::CarriedLexiconFiles().lexiconFile));
}

TEST(HeadlineType, CommandsFollowAnEditedLexiconAskedWithPlainApostrophes)
{
    // Contractions, a question word, an article and a year made base verbs.
    const test::LexiconFolder folder;
    // VB and VBP make a word a base verb here, while "run" is a noun and "fast" an adverb. The
    // contractions are written with plain apostrophes, so "Won’t Stop" can be a Command only if
    // the typographic one is made plain before the lookup.
    const auto lexicon = CachedPosLexicon(
        folder.write("lexicon.txt", "won't VB\r\nshan't VBP\r\nhow VB\r\nthe VBP\r\n2024 VB\r\nrun NN\r\nfast RB\r\n"));
    // Several types differ from those under the carried lexicon: "How Long" and "2024 plans" turn
    // from Statement to Command, and "Run fast" from Command to Statement. "How to run" stays a
    // HowTo although "how" is now a verb, because the lexicon is asked after the word rules.
    const Case cases[] = {
        {"typographic apostrophe", u"Won’t Stop", HeadlineType::Command},
        {"plain apostrophe", u"shan't we", HeadlineType::Command},
        {"question word before no verb", u"How Long", HeadlineType::Command},
        {"article before no count", u"The Best", HeadlineType::Command},
        {"year", u"2024 plans", HeadlineType::Command},
        {"no base verb", u"Run fast", HeadlineType::Statement},
        {"rules before the lexicon", u"How to run", HeadlineType::HowTo},
    };
    SplitTitle s;
    std::vector<Text> titles = test::AwkwardTitles();
    for (const Case &c : cases) {
        s.split(c.title);
        // Checks ClassifyHeadline directly against the table; the reference is compared with it
        // for the same titles at the end.
        EXPECT_EQ(HeadlineTypeName(ClassifyHeadline(s.trimmed, s.typed, s.words, *lexicon)), HeadlineTypeName(c.type))
            << c.name;
        titles.push_back(c.title);
    }
    // The types in kEdgeCases hold for the carried lexicon, so they are not checked here; under
    // this one the two functions need only agree.
    for (const Case &c : kEdgeCases)
        titles.push_back(c.title);
    ExpectSameAsThePlainWay(titles, *lexicon);
}

} // namespace
} // namespace quillora
