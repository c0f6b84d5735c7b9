/*
 * Holds the fast text cleaning routines against slower step-by-step versions in the reference
 * namespace. Random texts from small, loaded alphabets and an exhaustive set of bracket texts look
 * for differences, fixed examples tie both versions to known results, and very long inputs check
 * the fast routines at a size that calls for short run times. The generators have fixed seeds, so
 * a failure comes back on the next run, and Show makes the failing text readable in the message.
 */
#include "analysis/TextCleaning.h"
#include "common/TextRoutines.h"
#include "reference/TextCleaningReference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quillora {
namespace {

std::string Show(TextView t)
{
    std::string r;
    for (char16_t c : t) {
        // Printable ASCII is copied and the rest is written as a four-digit code, so tabs, breaks
        // and control codes stay visible in a failure message.
        if (c >= 32 && c < 127) {
            r.push_back(char(c));
        } else {
            // Sixteen bytes are ample: a backslash, a "u", at most four hexadecimal digits for a
            // 16-bit code and the closing zero take seven.
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
            r += buf;
        }
    }
    return r;
}

// Texts over an alphabet that provokes every rule: brackets, references, digits, hexadecimal
// prefixes, breaks, blanked and kept characters.
Text RandomText(std::mt19937 &rng, std::size_t maxLen)
{
    static const std::u16string alphabet = u"<>&#;x$0123456789aAbF  \r\n.'-!\u00e9\u2019\t,/";
    // Whole references and tags would seldom arise from codes drawn one by one, so they are also
    // offered as ready pieces, including malformed ones.
    static const std::u16string pieces[] = {u"&#",    u"&#38;", u"&#35;",  u"&#x26;",  u"&#x23;",
                                            u"<b>",   u"</b>",  u"     ",  u"&#0x41;", u"&#0X41;",
                                            u"&#-1;", u"&#65;", u"&#$3C;", u"&#62;"};
    std::uniform_int_distribution<std::size_t> len(0, maxLen);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> pickPiece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> coin(0, 3);
    Text t;
    const std::size_t n = len(rng);
    // A piece is added whole even when it passes n. The longest has seven codes, so a text can
    // exceed maxLen by up to six.
    while (t.size() < n) {
        // One step in four adds a piece, the others a single code, which lets stray codes fall
        // between and next to the pieces.
        if (coin(rng) == 0)
            t += pieces[pickPiece(rng)];
        else
            t.push_back(alphabet[pick(rng)]);
    }
    return t;
}

std::size_t Count(TextView s, char16_t c)
{
    std::size_t n = 0;
    for (const char16_t d : s)
        n += d == c ? 1 : 0;
    return n;
}

// Both cleanings at once give what each gives alone, say truly whether the lower-cased one is
// the plain one lower-cased, and count what they say they count.
void ExpectBothCleanings(TextView s)
{
    Text plain, lower;
    CleaningCounts counts;
    const bool lowerIsPlainLowered = MySpecialCleanBoth(s, plain, lower, counts);
    const Text expectedLower = reference::MySpecialClean(s, true);
    // A fatal assertion needs a function returning void and leaves only this helper, so the
    // caller's loop goes on with its next text.
    ASSERT_EQ(plain, reference::MySpecialClean(s, false)) << Show(s);
    ASSERT_EQ(lower, expectedLower) << Show(s);
    // The return value cannot simply be true each time. For "&#65;" the lower-casing cleaner gives
    // "A", since letters produced by references keep their case, while the plain result lowered is
    // "a". Code that lowers the plain text instead of using the second one has to respect this
    // answer.
    if (lowerIsPlainLowered) {
        ASSERT_EQ(lower, AsciiLower(plain)) << Show(s);
    }
    // The first count refers to the text before cleaning, the other two to the lower-cased result;
    // only the space itself is counted, not tabs.
    ASSERT_EQ(counts.inputSpaces, Count(s, u' ')) << Show(s);
    ASSERT_EQ(counts.cleanedSpaces, Count(expectedLower, u' ')) << Show(s);
    ASSERT_EQ(counts.cleanedStops, Count(expectedLower, u'.')) << Show(s);
}

TEST(TextCleaning, FastRoutinesMatchTheStepByStepOnes)
{
    std::mt19937 rng(20240601);
    for (int round = 0; round < 20000; ++round) {
        // Two rounds in three use short texts, whose failures are easy to read; the third allows
        // longer ones, where several rules meet in one text.
        const Text s = RandomText(rng, round % 3 == 0 ? 60 : 16);
        ASSERT_EQ(StripHTML(s), reference::StripHTML(s)) << Show(s);
        ASSERT_EQ(RemoveNewLines(s), reference::RemoveNewLines(s)) << Show(s);
        ASSERT_EQ(ReplaceHTMLCodes(s), reference::ReplaceHTMLCodes(s)) << Show(s);
        ASSERT_EQ(MySpecialClean(s, true), reference::MySpecialClean(s, true)) << Show(s);
        ASSERT_EQ(MySpecialClean(s, false), reference::MySpecialClean(s, false)) << Show(s);
        ExpectBothCleanings(s);
    }
}

// Cleans rounds texts of random codes of alphabet, of minLength to maxLength codes, both ways
// and both at once, against the step-by-step cleaner.
void ExpectCleaningOfRandomTexts(std::mt19937 &rng, std::u16string_view alphabet, std::size_t minLength,
                                 std::size_t maxLength, int rounds)
{
    std::uniform_int_distribution<std::size_t> len(minLength, maxLength);
    // Codes listed more than once are drawn more often, so an alphabet with six spaces gives many
    // runs of blanks. The alphabet must not be empty, as size() - 1 would wrap round.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < rounds; ++round) {
        Text s(len(rng), u' ');
        for (auto &c : s)
            c = alphabet[pick(rng)];
        ASSERT_EQ(MySpecialClean(s, true), reference::MySpecialClean(s, true)) << Show(s);
        ASSERT_EQ(MySpecialClean(s, false), reference::MySpecialClean(s, false)) << Show(s);
        ExpectBothCleanings(s);
    }
}

TEST(TextCleaning, TextsWithoutBreaksOrMarkupMatchTheStepByStepOnes)
{
    // No CR, LF, "<" or "&": the cleaner's one-pass route, with controls and spaces at the ends.
    std::mt19937 rng(20240612);
    // The three calls share one generator, so a change to the rounds or lengths of an earlier call
    // changes the texts of the later ones too.
    ExpectCleaningOfRandomTexts(rng, u"  \t\x01\x1f\x7f>#;aAzZ09.'-!\u00e9\u00ff\u0100\u2019", 0, 48, 20000);
    // Mostly blanks: runs around the longest that still become one space, anywhere in the text.
    ExpectCleaningOfRandomTexts(rng, u"      !!--\t\t\x01\u00e9aZ", 30, 140, 5000);
    // Mostly words with single blanks, so that whole blocks of eight codes go at once, with codes
    // at the edges of every class (the highest codes too).
    ExpectCleaningOfRandomTexts(rng, u"abcdefghijklmnopqrstuvwxyzAMZ@[`{09/:..'' \u00ff\u0100\u7fff\u8000\uffff-", 0,
                                70, 20000);
}

TEST(TextCleaning, BracketOnlyTextsMatchTheStepByStepOnes)
{
    // Every text of up to 10 brackets, which exercises the pass limit and the stuck state.
    for (std::size_t len = 0; len <= 10; ++len)
        for (std::size_t bits = 0; bits < (std::size_t(1) << len); ++bits) {
            // Bit k of the number decides the bracket at place k: length 2 with bits = 1 gives
            // "><". Over all lengths this makes 2047 texts, each tried again with a letter at the
            // end.
            Text s;
            for (std::size_t k = 0; k < len; ++k)
                s.push_back((bits >> k) & 1 ? u'>' : u'<');
            ASSERT_EQ(StripHTML(s), reference::StripHTML(s)) << Show(s);
            s.push_back(u'x');
            ASSERT_EQ(StripHTML(s), reference::StripHTML(s)) << Show(s);
        }
}

TEST(TextCleaning, ReferenceChainsMatchTheStepByStepOnes)
{
    // Produced '&' and '#' characters chained in every order, with and without ";".
    static const std::u16string parts[] = {u"&", u"#", u"38", u"35", u";", u"&#", u"x23", u"65", u"a"};
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(parts) - 1);
    for (int round = 0; round < 20000; ++round) {
        Text s;
        // From 1 to 12 parts, so that chains of several references occur as well as single
        // unfinished ones.
        const int n = round % 12 + 1;
        for (int k = 0; k < n; ++k)
            s += parts[pick(rng)];
        ASSERT_EQ(ReplaceHTMLCodes(s), reference::ReplaceHTMLCodes(s)) << Show(s);
    }
}

struct Case {
    const char *name;
    Text input;
    Text expected;
};

TEST(TextCleaning, MySpecialCleanExamples)
{
    // The results show the order of the steps. A line break vanishes without a space, so two words
    // join, while a tab turns into one. "&#xE9;" first becomes a letter and is then blanked and
    // trimmed away. In "a > b <b>c</b>" the stray bracket ends tag removal, so the tag letters
    // survive and only the signs around them are blanked. Long runs of blanks need not shrink to
    // one: 39 leave two, 38 leave one.
    const Case cases[] = {
        {"exclamation", u"Win now!", u"win now"},
        {"questions", u"What? Why?", u"what why"},
        {"latin1 letter blanked", u"caf\u00e9", u"caf"},
        {"percent and brackets", u"50% off (today)", u"50 off today"},
        {"curly apostrophe kept", u"don\u2019t", u"don\u2019t"},
        {"line break joins", u"hello\r\nworld", u"helloworld"},
        {"bold mark-up", u"<b>free</b> stuff", u"free stuff"},
        {"stray bracket stops mark-up removal", u"a > b <b>c</b>", u"a b b c b"},
        {"reference letter keeps its case", u"&#65;", u"A"},
        {"hex reference blanked", u"&#xE9;", u""},
        {"39 spaces end as two", u"a" + Text(39, u' ') + u"b", u"a  b"},
        {"38 spaces end as one", u"a" + Text(38, u' ') + u"b", u"a b"},
        {"tab blanked", u"a\tb", u"a b"},
    };
    for (const auto &c : cases) {
        // Both versions are held to the written result, so the random comparisons rest on a
        // reference that is itself checked.
        EXPECT_EQ(MySpecialClean(c.input, true), c.expected) << c.name;
        EXPECT_EQ(reference::MySpecialClean(c.input, true), c.expected) << c.name;
    }
}

TEST(TextCleaning, StepExamples)
{
    // Plain function pointers let one table cover three routines, which must share the signature
    // Text(TextView). Cleaning itself takes a further flag and so has its own table.
    struct StepCase {
        const char *name;
        Text (*fast)(TextView);
        Text (*slow)(TextView);
        Text input;
        Text expected;
    };
    // References keep the low 16 bits: 65601 - 65536 = 65 gives "A", and so does -65471 + 65536 =
    // 65. 2147483648 is one more than a signed 32-bit number holds, so that reference is dropped
    // like any invalid one. Without a semicolon only the "&#" goes and the digits stay. In
    // "&#38;#65;" the first reference yields an ampersand, which forms a new reference with the
    // text behind it.
    const StepCase cases[] = {
        {"stray opening stays", StripHTML, reference::StripHTML, u"x <y", u"x <y"},
        {"pass limit keeps the last span", StripHTML, reference::StripHTML, u"<><><><><>", u"<>"},
        {"closing first stops", StripHTML, reference::StripHTML, u"a>b<c>d", u"a>b<c>d"},
        {"spans removed left to right", StripHTML, reference::StripHTML, u"<i>a</i> <<b>c", u"a c"},
        {"hex reference", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&#xE9;", u"\u00e9"},
        {"0X is no prefix", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&#0X67;ood", u"ood"},
        {"invalid number removed", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"a&#abc;b", u"ab"},
        {"no semicolon drops the marker", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"a&#12", u"a12"},
        {"produced ampersand chains", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&#38;#65;", u"A"},
        {"produced hash chains", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&&#35;65;", u"A"},
        {"dollar prefix", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&#$41;", u"A"},
        {"0x prefix", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&#0x41;", u"A"},
        {"leading spaces", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&#  65;", u"A"},
        {"low 16 bits", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&#65601;", u"A"},
        {"negative wraps", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&#-65471;", u"A"},
        {"trailing space invalid", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&#65 ;", u""},
        {"out of range invalid", ReplaceHTMLCodes, reference::ReplaceHTMLCodes, u"&#2147483648;", u""},
        {"breaks removed then trimmed", RemoveNewLines, reference::RemoveNewLines, u" a\n\rb\r\n\rc\n ", u"abc"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.fast(c.input), c.expected) << c.name;
        EXPECT_EQ(c.slow(c.input), c.expected) << c.name;
    }
}

// Except for the run of 100,000 signs, these inputs go to the fast routines alone; at 2 to the
// power of 20 codes, work growing with the square of the length would take far too long.
TEST(TextCleaning, HostileInputsGiveTheStepByStepResult)
{
    constexpr std::size_t kMegabyte = 1 << 20;
    // Each produced '&' forms the next reference with what follows it.
    Text chain = u"&";
    while (chain.size() < kMegabyte)
        chain += u"#38;";
    // The final reference turns the whole chain into a single "A". It stays a capital in the
    // lower-casing cleaner as well, because the letter comes from a reference.
    chain += u"#65;";
    EXPECT_EQ(ReplaceHTMLCodes(chain), u"A");
    EXPECT_EQ(MySpecialClean(chain, true), u"A");

    // With no closing bracket there is no span to remove, so the text comes back unchanged; the
    // full cleaner then blanks every bracket and trims the rest to nothing.
    const Text opens(kMegabyte, u'<');
    EXPECT_EQ(StripHTML(opens), opens);
    EXPECT_EQ(MySpecialClean(opens, true), u"");

    Text pairs;
    for (std::size_t k = 0; k < kMegabyte / 2; ++k)
        pairs += u"<>";
    // After k removals the pass counter k - 1 exceeds the remaining length n - 2k once 3k > n + 1.
    const std::size_t kept = kMegabyte - 2 * ((kMegabyte + 1) / 3 + 1);
    // For n = 1048576 the first k with 3k > n + 1 is 349526, which leaves 1048576 - 699052 =
    // 349524 codes. The small example "<><><><><>" follows the same rule: n = 10 stops at k = 4
    // and keeps two codes.
    EXPECT_EQ(StripHTML(pairs).size(), kept);

    const Text punctuation(100000, u'!');
    // 100,000 blanked characters make one run, which the four passes shorten to 834 spaces.
    EXPECT_EQ(MySpecialClean(u"a" + punctuation + u"b", true), u"a" + Text(834, u' ') + u"b");
    EXPECT_EQ(MySpecialClean(u"a" + punctuation + u"b", true),
              reference::MySpecialClean(u"a" + punctuation + u"b", true));

    const Text noSemicolon = [] {
        Text t;
        while (t.size() < kMegabyte)
            t += u"&#1";
        return t;
    }();
    // Each three-code piece loses its "&#" and keeps the "1". The length is not a multiple of
    // three, so the loop adds one piece more than the division gives: 349525 + 1.
    EXPECT_EQ(ReplaceHTMLCodes(noSemicolon), Text(kMegabyte / 3 + 1, u'1'));
}

TEST(TextRoutines, DifferentialAgainstStepByStep)
{
    std::mt19937 rng(99);
    // So few different codes make short searched texts occur often, and letters in both cases show
    // whether a routine tells them apart.
    static const std::u16string alphabet = u"aAbB,?xX";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> len(0, 20);
    auto make = [&](std::size_t n) {
        Text t;
        for (std::size_t k = 0; k < n; ++k)
            t.push_back(alphabet[pick(rng)]);
        return t;
    };
    for (int round = 0; round < 20000; ++round) {
        const Text s = make(len(rng));
        // The searched text has 0 to 3 codes, so the empty one comes up in every fourth round.
        const Text sub = make(round % 4);
        ASSERT_EQ(deletesub(sub, s), reference::deletesub(sub, s)) << Show(sub) << " / " << Show(s);
        ASSERT_EQ(LastPos(sub, s), reference::LastPos(sub, s)) << Show(sub) << " / " << Show(s);
        ASSERT_EQ(myReplace(s, sub, u"_"), reference::myReplace(s, sub, u"_")) << Show(sub) << " / " << Show(s);
        ASSERT_EQ(InsertNumberCommas(s), reference::InsertNumberCommas(s)) << Show(s);
    }
}

} // namespace
} // namespace quillora
