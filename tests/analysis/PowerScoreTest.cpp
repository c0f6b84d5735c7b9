/*
 * Checks the power word score of a title: the number of list entries found in it, divided by its
 * number of words, times 100 and capped at 100, together with the record that reports them. Titles
 * are scored through a list file, an index built from bytes or the tagger's words, and the results
 * must equal worked values, a plain reference comparison, or both. Scores are compared exactly.
 * Some tests change the file between or during calls; others draw repeatable random titles and
 * lists to find cases where the ways of searching differ.
 */
#include "analysis/PowerScore.h"

#include "analysis/LexiconCache.h"
#include "analysis/LexiconTestFiles.h"
#include "analysis/PowerWordIndex.h"
#include "analysis/PowerWordListCache.h"
#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "analysis/TitleWords.h"
#include "common/Codecs.h"
#include "common/QuilloraError.h"
#include "powerwords/PowerWordStore.h"
#include "powerwords/PowerWordsFirstStart.h"
#include "powerwords/PowerWordsTestFiles.h"
#include "reference/PowerScoreReference.h"
#include "support/ExtendedLiteral.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

using namespace quillora;
using quillora::test::TempFolder;
using quillora::test::WriteInPlace;

namespace {

// The score picks the advice: in the cases below 50 still gets kFew, 66.7 gets kSome and 75 gets
// kMany.
constexpr TextView kFew = u"Your title could use some power words. Try re-writing your title to include power words "
                          u"that will induce emotional response.";
constexpr TextView kSome = u"Your title might perform better with more power words. Try inserting more powerful "
                           u"emotional words into your title.";
constexpr TextView kMany = u"Great! Your title contains a good density of power words.";

// Builds the expected record piece by piece. Nothing is escaped, and the found entries are passed
// in already joined by commas without spaces.
Text Record(TextView found, TextView count, TextView suggestion)
{
    return Text(u"<powerwords_found>") + Text(found) + u"</powerwords_found><powerwords_count>" + Text(count) +
           u"</powerwords_count><power_suggest>" + Text(suggestion) + u"</power_suggest>";
}

// The CRLF after the last line adds no blank entry: with only "free" listed an empty title scores
// 0. A blank line between others is an entry, and an empty title matches it.
std::string ListBytes(std::initializer_list<const char *> lines)
{
    std::string bytes;
    for (const char *l : lines)
        bytes += std::string(l) + "\r\n";
    return bytes;
}

struct Scored {
    Extended score;
    Text record;
};

Scored ScoreFile(TextView title, const std::filesystem::path &file)
{
    Scored s;
    // The scorer must replace this text; if it added to it, each expected record would fail to
    // match.
    s.record = u"left over";
    s.score = GetPowerScore(title, s.record, file);
    return s;
}

Scored ScoreIndexed(TextView title, std::string_view bytes)
{
    Scored s;
    // Goes round the file and its cache. The temporary index lives until the call has returned.
    s.score = GetPowerScoreWithIndex(title, s.record, PowerWordIndex(bytes));
    return s;
}

// The reference gets the same raw bytes, so the decoding and splitting of the list are compared
// along with the search.
Scored ScoreReference(TextView title, std::string_view bytes)
{
    Scored s;
    s.score = reference::PowerScoreReference(title, s.record, bytes);
    return s;
}

} // namespace

TEST(PowerScore, WorkedExamples)
{
    struct Case {
        const char *name;
        TextView title;
        // Bytes rather than text, because the encoding is part of the test. A lone 0x92 is read as
        // a Windows-1252 apostrophe, while E2 80 99 is read as UTF-8 even without a mark, unlike
        // in the tagger's lexicon.
        std::string list;
        Extended score;
        Text record;
    };
    // Found entries keep the order of the list, not of the title. "win a free holiday today" has 2
    // hits in 5 words, so 40; "Free gift" has 3 hits in 2 words, 150, cut to 100. In "carefree
    // free" the entry "free" is passed over because the found text already ends with it, which
    // leaves 1 of 2. Thirds are worked out in Extended, dividing first, since the comparison is
    // exact and another type or order could round differently.
    const Case cases[] = {
        {"list order gives found order", u"win a free holiday today", ListBytes({"win", "free"}), 40,
         Record(u"win,free", u"2", kFew)},
        {"other list order", u"win a free holiday today", ListBytes({"free", "win"}), 40,
         Record(u"free,win", u"2", kFew)},
        {"phrase and its words both count, capped", u"Free gift", ListBytes({"free", "gift", "free gift"}), 100,
         Record(u"free,gift,free gift", u"3", kMany)},
        {"entry ending an earlier one is not added", u"carefree free", ListBytes({"carefree", "free"}), 50,
         Record(u"carefree", u"1", kFew)},
        {"punctuation is blanked", u"Win now!", ListBytes({"now"}), 50, Record(u"now", u"1", kFew)},
        {"listed twice counts once", u"free free free", ListBytes({"free", "free"}), 1.0_x / 3.0_x * 100,
         Record(u"free", u"1", kFew)},
        {"a is not a word of the title", u"the secret", ListBytes({"secret", "the", "a"}), 100,
         Record(u"secret,the", u"2", kMany)},
        {"capitalised entry never found", u"Free FREE free", ListBytes({"Free"}), 0, Record(u"", u"0", kFew)},
        {"empty title and a blank line", u"", ListBytes({"free", "", "win"}), 100, Record(u"", u"1", kMany)},
        {"empty title, no blank line", u"", ListBytes({"free"}), 0, Record(u"", u"0", kFew)},
        {"single power word", u"Amazing", ListBytes({"amazing"}), 100, Record(u"amazing", u"1", kMany)},
        {"full stops removed", u"U.S. news", ListBytes({"us"}), 50, Record(u"us", u"1", kFew)},
        {"entry with a full stop never found", u"U.S. news", ListBytes({"u.s."}), 0, Record(u"", u"0", kFew)},
        {"whole words only", u"winner takes all", ListBytes({"win"}), 0, Record(u"", u"0", kFew)},
        {"phrase needs its words together", u"free and gift", ListBytes({"free gift"}), 0, Record(u"", u"0", kFew)},
        {"between 50 and 70", u"win a free", ListBytes({"win", "free"}), 2.0_x / 3.0_x * 100,
         Record(u"win,free", u"2", kSome)},
        {"70 or more", u"win free now today", ListBytes({"win", "free", "now"}), 75,
         Record(u"win,free,now", u"3", kMany)},
        {"trimmed lines", u"free gift", std::string("  free\t\r\n gift \r\n"), 100, Record(u"free,gift", u"2", kMany)},
        {"curly apostrophe is byte 0x92", u"It\u2019s here now", ListBytes({"it\x92s here"}), 1.0_x / 3.0_x * 100,
         Record(u"it\u2019s here", u"1", kFew)},
        {"UTF-8 byte-order mark is not part of the first line", u"amazing free",
         std::string("\xEF\xBB\xBF"
                     "amazing\r\nfree\r\n"),
         100, Record(u"amazing,free", u"2", kMany)},
        {"UTF-16 list with its mark", u"It\u2019s free",
         std::string("\xFF\xFE") + EncodeUtf16LE(u"it\u2019s\r\nfree\r\n"), 100,
         Record(u"it\u2019s,free", u"2", kMany)},
        {"UTF-8 without a mark", u"It\u2019s here now", std::string("it\xE2\x80\x99s here\r\n"), 1.0_x / 3.0_x * 100,
         Record(u"it\u2019s here", u"1", kFew)},
    };
    for (const Case &c : cases) {
        TempFolder dir;
        const auto file = dir / "PowerWordsData.txt";
        WriteInPlace(file, c.list);
        const Scored got = ScoreFile(c.title, file);
        EXPECT_EQ(got.score, c.score) << c.name;
        EXPECT_EQ(got.record, c.record) << c.name;
        const Scored ref = ScoreReference(c.title, c.list);
        // The reference must meet the worked values too, so that the two cannot merely share a
        // mistake.
        EXPECT_EQ(ref.score, c.score) << c.name << " (reference)";
        EXPECT_EQ(ref.record, c.record) << c.name << " (reference)";
    }
}

TEST(PowerScore, MissingOrUnreadableFileThrowsWithTheReason)
{
    TempFolder dir;
    const auto file = dir / "PowerWordsData.txt";
    Text record = u"old";
    try {
        GetPowerScore(u"free gift", record, file);
        FAIL() << "no error";
    } catch (const QuilloraError &e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    // The record is emptied even though the call threw, so the result of an earlier title is not
    // left beside the error.
    EXPECT_TRUE(record.empty());
    // A directory of that name exists but cannot be read as a list, which is a different failure
    // from the missing file above.
    std::filesystem::create_directory(file);
    EXPECT_THROW(GetPowerScore(u"free gift", record, file), QuilloraError);
}

TEST(PowerScore, SeesEveryChangeOfTheFile)
{
    TempFolder dir;
    const auto file = dir / "PowerWordsData.txt";
    const TextView title = u"free gift now";
    // Same size, written in place, several times within one second.
    WriteInPlace(file, "free\r\n");
    EXPECT_EQ(ScoreFile(title, file).record, Record(u"free", u"1", kFew));
    WriteInPlace(file, "gift\r\n");
    EXPECT_EQ(ScoreFile(title, file).record, Record(u"gift", u"1", kFew));
    WriteInPlace(file, "free\r\n");
    EXPECT_EQ(ScoreFile(title, file).record, Record(u"free", u"1", kFew));
    // The program's own writers.
    SavePowerWords(file, {u"now"});
    EXPECT_EQ(ScoreFile(title, file).record, Record(u"now", u"1", kFew));
    AppendPowerWord(file, u"gift");
    // The appended entry comes last, and 2 of 3 words make 66.7, which moves the advice to kSome.
    EXPECT_EQ(ScoreFile(title, file).record, Record(u"now,gift", u"2", kSome));
    // Gone, then back.
    std::filesystem::remove(file);
    // With the file gone, the list read just before must not be used in its place.
    EXPECT_THROW(ScoreFile(title, file), QuilloraError);
    WriteInPlace(file, "free\r\n");
    EXPECT_EQ(ScoreFile(title, file).record, Record(u"free", u"1", kFew));
    // Another file.
    const auto other = dir / "Other.txt";
    WriteInPlace(other, "gift\r\n");
    EXPECT_EQ(ScoreFile(title, other).record, Record(u"gift", u"1", kFew));
    // Going back to the first path must give its own list, not that of the file scored last.
    EXPECT_EQ(ScoreFile(title, file).record, Record(u"free", u"1", kFew));
}

TEST(PowerScore, SeesAChangeOfAFileItAlreadyTrusts)
{
    TempFolder dir;
    const auto file = dir / "PowerWordsData.txt";
    WriteInPlace(file, "free\r\n");
    // Past the window in which the file's times cannot show a further change.
    std::this_thread::sleep_for(std::chrono::nanoseconds(PowerWordListCache::kRacyWindowNs) +
                                std::chrono::milliseconds(100));
    EXPECT_EQ(ScoreFile(u"free gift", file).record, Record(u"free", u"1", kFew));
    // The same question again, which may now be answered from the list kept by the first call.
    EXPECT_EQ(ScoreFile(u"free gift", file).record, Record(u"free", u"1", kFew));
    // As long as the old content, so the size cannot show the change.
    WriteInPlace(file, "gift\r\n");
    EXPECT_EQ(ScoreFile(u"free gift", file).record, Record(u"gift", u"1", kFew));
}

TEST(PowerScore, BuiltInListMatchesTheReference)
{
    TempFolder dir;
    const DataPaths paths = MakeDataPaths(dir.path());
    // The scorer reads the file that first start writes while the reference gets the bytes
    // directly, so a difference between those two would show here as well.
    WriteMissingPowerWordsFile(paths);
    const std::string bytes = FirstStartPowerWordsBytes();
    // The titles bring in markup, a character reference (&#65; is the letter A), both kinds of
    // apostrophe, one word in three mixes of case, and no text at all.
    const TextView titles[] = {
        u"This Is What Happens When You Win a Free Gift",
        u"The Truth About Sure Fire Savings: Last Chance!",
        u"While It\u2019s Fresh on Your Mind, it's here",
        u"10 Amazing Tips to Make You Smarter",
        u"Zinger zinger ZINGER",
        u"<b>Breakthrough</b> &#65;mazing discount... U.S.A. wins",
        u"how to make money in the world of high tech",
        u"",
    };
    for (const TextView t : titles) {
        const Scored got = ScoreFile(t, paths.PowerWordsFile);
        const Scored ref = ScoreReference(t, bytes);
        EXPECT_EQ(got.score, ref.score);
        EXPECT_EQ(got.record, ref.record);
    }
    // "what happens" and "what happens when" end entries found before them, so they add nothing.
    EXPECT_EQ(ScoreFile(u"This is what happens when you win", paths.PowerWordsFile).record,
              Record(u"is what happens when,this is,this is what,this is what happens,when you,win", u"6", kMany));
}

namespace {

// Random titles and lists drawn from pieces that exercise every odd corner of the comparison.
class CaseGenerator {
public:
    // A fixed seed repeats the same draws on each run, so a failing case can be found again by its
    // number. Standard libraries may implement uniform_int_distribution differently, so that
    // number holds for one library only.
    explicit CaseGenerator(unsigned seed) : rng_(seed) {}

    Text Title()
    {
        // Has words that end one another (ree, free, carefree) and character references that turn
        // into ordinary text: &#70;ree is Free, &#46; a full stop and &#32; a space.
        static const std::vector<Text> words = {
            u"free",      u"gift",        u"Free",      u"FREE",     u"win",   u"now",       u"the",
            u"a",         u"secret",      u"carefree",  u"care",     u"ree",   u"e",         u"us",
            u"U.S.",      u"u.s",         u"it\u2019s", u"it's",     u"here",  u"amazing!",  u"d\u0434",
            u"caf\u00E9", u"<b>free</b>", u"&#46;",     u"&#70;ree", u"...",   u".",         u"!",
            u",",         u"'",           u"\t",        u"\r\n",     u"0",     u"42",        u"\u20AC",
            u"\u2019",    u"o\u001Fer",   u"<",         u">",        u"&#32;", u"free-gift", u"gift."};
        // The single space is listed three times so that it is drawn more often. A run of 39
        // spaces leaves two after cleaning and so an empty word; the empty gap runs two words
        // together.
        static const std::vector<Text> gaps = {u" ",  u" ",   u" ", u"  ", u"   ", Text(39, u' '), Text(7, u' '),
                                               u". ", u" . ", u"",  u"-",  u"\t",  u" .",          u".."};
        Text t;
        // Up to 8 words, but up to 60 for about one title in ten. 0 gives an empty title.
        const int n = Pick(0, Chance(10) ? 60 : 8);
        for (int i = 0; i < n; ++i) {
            if (i > 0 || Chance(10))
                t += gaps[std::size_t(Pick(0, int(gaps.size()) - 1))];
            t += words[std::size_t(Pick(0, int(words.size()) - 1))];
        }
        return t;
    }

    std::string List()
    {
        // Single bytes such as 0x92, 0xE9 and 0x80 are characters in Windows-1252. The literal
        // before "er" is split because e is a hex digit and would be read as part of the escape.
        static const std::vector<std::string> entries = {"free",
                                                         "gift",
                                                         "free gift",
                                                         "win",
                                                         "",
                                                         "  ",
                                                         "free  gift",
                                                         " free ",
                                                         "Free",
                                                         "care free",
                                                         "carefree",
                                                         "ree",
                                                         "e",
                                                         "us",
                                                         "it\x92s",
                                                         "it's here",
                                                         "the",
                                                         "a",
                                                         "u.s.",
                                                         "free,",
                                                         "free gift win",
                                                         "\t",
                                                         "gift  free",
                                                         "free   gift",
                                                         "caf\xE9",
                                                         "\x80",
                                                         "o\x1F"
                                                         "er",
                                                         "now",
                                                         "win now",
                                                         "here",
                                                         "it's",
                                                         "free\tgift",
                                                         "42",
                                                         "0",
                                                         "a free",
                                                         "the secret",
                                                         "e e",
                                                         "free free",
                                                         "ree gift",
                                                         "\x1F"};
        // Uneven runs of CR and LF must be cut into the same lines by the index and by the
        // reference.
        static const std::vector<std::string> breaks = {"\r\n", "\r\n", "\n", "\r", "\r\r\n", "\n\r"};
        // The mark announces UTF-8, although the lone high bytes among the entries are not valid
        // in it; both sides must read them alike.
        std::string list = Chance(20) ? "\xEF\xBB\xBF" : "";
        const int n = Pick(0, 24);
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                list += breaks[std::size_t(Pick(0, int(breaks.size()) - 1))];
            list += entries[std::size_t(Pick(0, int(entries.size()) - 1))];
        }
        // About half the lists end in a line break and the rest straight after the last entry.
        if (Chance(2))
            list += "\r\n";
        return list;
    }

private:
    // Both ends are included, so callers pass size() - 1 and the tables must not be empty.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(int oneIn) { return Pick(1, oneIn) == 1; }
    std::mt19937 rng_;
};

} // namespace

TEST(PowerScore, IndexAgreesWithThePlainComparison)
{
    CaseGenerator gen(20240601);
    for (int i = 0; i < 6000; ++i) {
        // List first, then title, each in its own statement: drawing them in another order, or as
        // arguments of one call, would change the cases that the seed gives.
        const std::string list = gen.List();
        const Text title = gen.Title();
        const Scored got = ScoreIndexed(title, list);
        const Scored ref = ScoreReference(title, list);
        ASSERT_EQ(got.score, ref.score) << "case " << i;
        ASSERT_EQ(got.record, ref.record) << "case " << i;
    }
}

// The search over the tagger's words, where they make up the prepared title, finds what the
// search over the prepared title finds.
TEST(PowerScore, SearchOverTaggedWordsAgreesWithThePlainComparison)
{
    const auto &files = test::CarriedLexiconFiles();
    const auto wordNet = CachedSentimentLexicon(files.wordNetFile);
    const auto lexicon = CachedPosLexicon(files.lexiconFile);
    CaseGenerator gen(20241221);
    // Used again for each case, so that something left over from an earlier title would show up as
    // a difference.
    TitleWords words;
    PowerValues values;
    for (int i = 0; i < 6000; ++i) {
        const std::string list = gen.List();
        const Text title = gen.Title();
        const PowerWordIndex index(list);
        CleaningCounts counts;
        // Fills both forms of the title and the counts. Titles it returns false for are skipped
        // only after both draws, so the later cases stay as they are.
        if (!MySpecialCleanBoth(TrimView(title), words.plain, words.lower, counts))
            continue;
        // Tagging reads the lower-case title that cleaning has just filled, and must come before
        // the search, which is handed the resulting words.
        words.tag(words.lower, *wordNet, *lexicon);
        ScorePowerWords(words.lower, counts.cleanedStops, counts.cleanedSpaces, words, index, values);
        Text record;
        AppendPowerPart(record, values);
        const Scored ref = ScoreReference(title, list);
        ASSERT_EQ(values.score, ref.score) << "case " << i;
        ASSERT_EQ(record, ref.record) << "case " << i;
    }
}

TEST(PowerScore, IndexAgreesOnTitlesMadeOfBuiltInEntries)
{
    const std::string bytes = FirstStartPowerWordsBytes();
    // One index serves all 1500 titles, so a search must not leave anything behind that alters the
    // next.
    const PowerWordIndex index(bytes);
    const std::vector<Text> lines = SplitLines(DecodeTextFile(bytes).text);
    // The standard fixes the output of mt19937, and taking remainders directly keeps the titles
    // the same with each library.
    std::mt19937 rng(7);
    for (int i = 0; i < 1500; ++i) {
        Text title;
        const int n = int(rng() % 12);
        for (int j = 0; j < n; ++j) {
            Text piece = lines[rng() % lines.size()];
            if (rng() % 4 == 0)
                AsciiLowerInPlace(piece); // already lower case: stays found
            // "free" becomes "Xfree", which still ends like the entry but is no longer that whole
            // word.
            if (rng() % 6 == 0)
                piece = u"X" + piece;
            // About one gap in nine is 39 spaces, which leaves an empty word between two pieces.
            title += (j ? (rng() % 9 == 0 ? Text(39, u' ') : Text(u" ")) : Text()) + piece;
        }
        Scored got;
        got.score = GetPowerScoreWithIndex(title, got.record, index);
        const Scored ref = ScoreReference(title, bytes);
        ASSERT_EQ(got.score, ref.score) << "case " << i;
        ASSERT_EQ(got.record, ref.record) << "case " << i;
    }
}

TEST(PowerScore, ScoresOnSeveralThreadsWhileTheFileChanges)
{
    TempFolder dir;
    const auto file = dir / "PowerWordsData.txt";
    const std::string listA = "free\r\ngift\r\n";
    const std::string listB = "now\r\nfree gift\r\n";
    WriteInPlace(file, listA);
    // "free gift now" scores 2 of 3 with either list, so only the record, "free,gift" or "now,free
    // gift", shows which list was used.
    const TextView titles[] = {u"free gift now", u"Free Gift", u"now or never", u"gift"};
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> scorers;
    for (int t = 0; t < 6; ++t) {
        // t is copied because the loop changes it; the rest is shared and outlives the threads,
        // which are joined below. An exception leaving this function would end the whole program,
        // so the file must stay readable throughout each save.
        scorers.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                const TextView title = titles[std::size_t(t + i) % std::size(titles)];
                const Scored got = ScoreFile(title, file);
                const Scored a = ScoreReference(title, listA);
                const Scored b = ScoreReference(title, listB);
                // Either list may be current, but record and score are tested together against one
                // list at a time.
                if (!(got.record == a.record && got.score == a.score) &&
                    !(got.record == b.record && got.score == b.score))
                    ++failures;
            }
        });
    }
    // Saves at most 200 times and stops sooner once the scorers are done, as stop is set only
    // after they are joined. The first save, at i = 0, brings in the second list.
    std::thread writer([&] {
        for (int i = 0; !stop && i < 200; ++i)
            SavePowerWords(file, i % 2 ? std::vector<Text>{u"free", u"gift"} : std::vector<Text>{u"now", u"free gift"});
    });
    for (auto &s : scorers)
        s.join();
    stop = true;
    writer.join();
    EXPECT_EQ(failures, 0);
}

// Lists of nested phrases and of entries that end one another, found in long titles, so that
// the found text grows long and its test for an entry runs past the first few hundred characters.
TEST(PowerScore, NestedPhrasesAndEntryEndingsAgreeWithThePlainComparison)
{
    struct Case {
        const char *name;
        std::string list;
        Text title;
    };
    std::string nested, nestedLongestFirst, endings;
    std::string entry;
    // An entry of n words has 2n - 1 characters, up to 239. Shortest first, all 120 are found in
    // the 200-word title; longest first, each later entry ends the first one and is passed over,
    // so 1 counts.
    for (int n = 1; n <= 120; ++n) {
        entry += n == 1 ? "a" : " a";
        nested += entry + "\r\n";
        nestedLongestFirst.insert(0, entry + "\r\n");
    }
    // Words that end one another ("free" ends "carefree"), in phrases of one to four words.
    const char *words[] = {"free", "carefree", "ree", "e", "care", "are", "x"};
    // Unsigned arithmetic wraps at 32 bits by definition, so the draws are the same on each
    // platform. The shift drops the low bits, which repeat soonest in such a generator.
    std::uint32_t state = 12345;
    const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    Text wordTitle;
    // Seven words in one to four places give 7 + 49 + 343 + 2401 = 2800 phrases, so 3000 draws
    // must repeat some. Every fifth entry has a space after it and then a blank line.
    for (int i = 0; i < 3000; ++i) {
        std::string phrase;
        for (std::uint32_t w = 0, n = 1 + next() % 4; w < n; ++w)
            phrase += std::string(w ? " " : "") + words[next() % 7];
        endings += phrase + (i % 5 ? "\r\n" : " \r\n\r\n");
    }
    for (int i = 0; i < 600; ++i)
        wordTitle += Latin1ToText(words[next() % 7]) + u" ";
    Text aTitle;
    for (int i = 0; i < 200; ++i)
        aTitle += u"a ";
    const Case cases[] = {
        {"nested phrases, shortest first", nested, aTitle},
        {"nested phrases, longest first", nestedLongestFirst, aTitle},
        {"entries that end one another", endings, wordTitle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Scored got = ScoreIndexed(c.title, c.list);
        const Scored ref = ScoreReference(c.title, c.list);
        EXPECT_EQ(got.score, ref.score);
        EXPECT_EQ(got.record, ref.record);
    }
}

// 3,000 nested phrases in a title of 5,000 "a": each is found and added once, so the found text
// holds them all (9 million characters); the work grows with it.
TEST(PowerScore, ThousandsOfNestedPhrasesAreAllFound)
{
    constexpr int kPhrases = 3000;
    std::string list;
    std::string entry;
    std::size_t foundLength = 0;
    for (int n = 1; n <= kPhrases; ++n) {
        entry += n == 1 ? "a" : " a";
        list += entry;
        list += "\r\n";
        // Counts the entry and a comma, 2n characters for n words, so 3000 * 3001 = 9,003,000 in
        // all. No comma follows the last entry, hence the 1 taken off below.
        foundLength += entry.size() + 1;
    }
    Text title;
    for (int i = 0; i < 5000; ++i)
        title += u"a ";
    PowerValues values;
    ScorePowerWords(TrimView(title), PowerWordIndex(list), values);
    EXPECT_EQ(values.count, static_cast<unsigned long long>(kPhrases));
    // 3000 / 5000 * 100 is 60, worked out in Extended and dividing first so that it rounds as the
    // scorer does.
    EXPECT_EQ(values.score, Extended(kPhrases) / 5000 * 100);
    EXPECT_EQ(values.found.size(), foundLength - 1);
    // The start shows that the order of the list was kept, the end that the longest phrase, 5999
    // characters, was added last.
    EXPECT_TRUE(values.found.starts_with(u"a,a a,a a a,"));
    EXPECT_TRUE(values.found.ends_with(u"a a," + Latin1ToText(entry)));
}

TEST(PowerScore, LongTitlesAndChainedPhrasesAgreeWithThePlainComparison)
{
    // Every run of a title of one repeated word is a prefix of a longer entry.
    std::string list = "\r\n";
    // Entries run from 40 words down to 1 and every seventh join is a double space. From 8 words
    // on, an entry can therefore match only where the title has a double space too.
    for (int n = 40; n >= 1; --n) {
        std::string entry = "a";
        for (int i = 1; i < n; ++i)
            entry += (i % 7 ? " a" : "  a");
        list += entry + "\r\n";
    }
    Text title;
    // Every 97th word, the first included, is followed by 39 spaces, which cleaning leaves as two.
    // Entries of 15 words or more need two double spaces seven words apart and so are not found.
    for (int i = 0; i < 4000; ++i)
        title += (i % 97 ? u"a " : u"a" + Text(39, u' '));
    // Ends the run of single letters with a full stop written as a character reference, letters
    // with full stops between them, and an apostrophe inside a word.
    title += u"&#46; A.A. a\u2019a";
    const Scored got = ScoreIndexed(title, list);
    const Scored ref = ScoreReference(title, list);
    EXPECT_EQ(got.score, ref.score);
    EXPECT_EQ(got.record, ref.record);
}
