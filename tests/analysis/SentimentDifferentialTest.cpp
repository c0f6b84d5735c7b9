/*
 * Compares the program's tagging and sentiment scoring with a reference that scans the lexicons
 * line by line, over random titles. Words collected from both lexicons feed a seeded generator,
 * which returns each title with bits recording how it was made. One test adds bits for the
 * outcome, picks a slice that covers every kind of title and compares that; the slow test compares
 * all titles. Both hand their titles to the same comparison, which spreads them over several
 * threads and gathers the differences for one report at the end.
 */
#include "analysis/LexiconCache.h"
#include "analysis/LexiconTestFiles.h"
#include "analysis/PosTagger.h"
#include "analysis/SentimentScore.h"
#include "common/Codecs.h"
#include "reference/PosTaggerReference.h"
#include "reference/SentimentReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quillora {
namespace {

// Counts the random titles only; with the two fixed ones the full set has 10002.
constexpr std::size_t TitleCount = 10000;
// Repeats the same titles from run to run, so that a failure can be reproduced. Another standard
// library may produce others, because the algorithm of uniform_int_distribution is not prescribed.
constexpr std::uint32_t Seed = 20240611;

// Words and lemmas taken from both lexicons, so that generated titles hit entries often.
struct Vocabulary {
    std::vector<Text> posWords;
    std::vector<Text> lemmas;
    std::vector<Text> phrases;
};

// Takes the first word of each tagger line, and from each sentiment line the terms between '#'
// marks. A line such as "n|1|0|#hot dog#rally#" adds "hot dog" to the phrases, because it contains
// a blank, and "rally" to the lemmas.
Vocabulary CollectVocabulary(const std::vector<Text> &lexiconLines, const std::vector<Text> &wordNetLines)
{
    Vocabulary v;
    for (const Text &line : lexiconLines)
        v.posWords.push_back(line.substr(0, line.find(u' ')));
    for (const Text &line : wordNetLines) {
        const auto hash = line.find(u'#');
        if (hash == Text::npos)
            continue;
        TextView terms = TextView(line).substr(hash + 1);
        while (!terms.empty()) {
            const auto sep = terms.find(u'#');
            const Text lemma(terms.substr(0, sep));
            if (!lemma.empty())
                (lemma.find(u' ') == Text::npos ? v.lemmas : v.phrases).push_back(lemma);
            // Has to come before remove_prefix: npos + 1 wraps round to 0, so nothing would be
            // removed and the loop would not end.
            if (sep == TextView::npos)
                break;
            terms.remove_prefix(sep + 1);
        }
    }
    return v;
}

// What a generated title is made of and what it scored: one bit each, so that a slice of the
// titles can be chosen to hold every kind.
enum Feature : std::uint64_t {
    Empty = 1u << 0,
    Blank = 1u << 1,
    Upper = 1u << 2,
    Padded = 1u << 3,
    Capitalized = 1u << 4,
    TrailingDot = 1u << 5,
    FirstOddSeparator = 1u << 6, // one bit for each of the odd separators
    FirstTokenKind = 1u << 16,   // one bit for each kind of token
    FirstScoreBand = 1u << 24,   // one bit for each sentiment score
    PhraseMatch = 1u << 31,
};
// The counts must fit the gaps between the first bits above. Separators use bits 6 to 14 with one
// spare, token kinds 16 to 22 with one spare, and score bands 24 to 30, which is full: an eighth
// band would run into PhraseMatch.
constexpr std::size_t OddSeparatorCount = 9;
constexpr std::size_t TokenKindCount = 7;
constexpr std::size_t ScoreBandCount = 7;

struct GeneratedTitle {
    Text text;
    // Zero marks a fixed title. A generated one has at least one bit set, from Empty, Blank or the
    // kind of its tokens.
    std::uint64_t features = 0;
};

// Builds titles by weighted random draws and notes each choice as a feature bit. It keeps a
// reference to the vocabulary, which therefore has to outlive it.
class TitleGenerator {
public:
    TitleGenerator(const Vocabulary &v, std::uint32_t seed) : v_(v), rng_(seed) {}

    GeneratedTitle next()
    {
        // make() and its helpers add their bits to this member as they go, so it is cleared before
        // each title and read only once the title is complete.
        features_ = 0;
        Text title = make();
        return {std::move(title), features_};
    }

private:
    Text make()
    {
        // One title in twenty is empty and one consists of one to four blanks; the rest get one to
        // twelve tokens.
        switch (pick(20)) {
        case 0:
            features_ |= Empty;
            return Text();
        case 1:
            features_ |= Blank;
            return Text(pick(4) + 1, u' ');
        default:
            break;
        }
        const std::size_t words = pick(12) + 1;
        Text title;
        for (std::size_t i = 0; i < words; ++i) {
            if (i > 0)
                title += separator();
            title += token();
        }
        // Applied to the finished title, so markup changes as well: "&amp;" becomes "&AMP;". One
        // title in eight is put in capitals and one is padded with blanks and a tab.
        switch (pick(8)) {
        case 0:
            features_ |= Upper;
            return AsciiUpper(title);
        case 1:
            features_ |= Padded;
            return u"  " + title + u" \t";
        default:
            return title;
        }
    }

    static Text AsciiUpper(Text s)
    {
        for (auto &c : s)
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - 32);
        return s;
    }

    // Uniform over 0 to n - 1. n must not be 0, since n - 1 would wrap round to the largest value;
    // every list passed to from() therefore needs an entry.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    template <class List> const Text &from(const List &list) { return list[pick(list.size())]; }

    Text separator()
    {
        // The position in this list decides the feature bit. The empty separator joins two tokens
        // into one word, and the long run of marks puts a wide gap between them.
        static const char16_t *const odd[] = {
            u"  ", u", ", u" - ", u"", u": ", u"\r\n", u"!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", u" &#32;", u"\t"};
        static_assert(std::size(odd) == OddSeparatorCount);
        // Five times in six a plain blank is used, which sets no bit.
        if (pick(6) != 0)
            return u" ";
        const std::size_t k = pick(OddSeparatorCount);
        features_ |= FirstOddSeparator << k;
        return odd[k];
    }

    Text token()
    {
        static const std::vector<Text> common = {
            u"the",      u"a",     u"best", u"free",     u"win",     u"love",   u"hot",     u"dog",   u"good",
            u"at",       u"first", u"that", u"would",    u"run",     u"market", u"stocks",  u"rally", u"news",
            u"terrible", u"ways",  u"to",   u"national", u"meeting", u"walked", u"quickly", u"U.S.",  u"today"};
        static const std::vector<Text> marks = {u"<b>",    u"</b>",   u"&#39;", u"&amp;", u"\u00E9t\u00E9",
                                                u"\u03A9", u"\u2014", u"10",    u"2024",  u"3.5",
                                                u"#",      u"|",      u"...",   u"'s",    u"?"};
        static const std::vector<Text> glued = {u"that first", u"hot dogs", u"at firstly", u"ready to hand"};
        Text t;
        const std::size_t kind = pick(10);
        // common, lemma, phrase, tagger word, mark, glued words, common word with a mark
        static constexpr std::size_t kindOf[10] = {0, 0, 1, 1, 2, 3, 4, 5, 6, 6};
        static_assert(kindOf[9] + 1 == TokenKindCount);
        // Turns the draw into a kind: 3 gives kind 1, a lemma, and sets bit 17. Common words,
        // lemmas and common words with a mark get two draws in ten, the other kinds one. The cases
        // below must stay in step with this table.
        features_ |= FirstTokenKind << kindOf[kind];
        switch (kind) {
        case 0:
        case 1:
            t = from(common);
            break;
        case 2:
        case 3:
            t = from(v_.lemmas);
            break;
        case 4:
            t = from(v_.phrases);
            break;
        case 5:
            t = from(v_.posWords);
            break;
        case 6:
            t = from(marks);
            break;
        case 7:
            t = from(glued);
            break;
        default:
            t = from(common) + from(marks);
            break;
        }
        switch (pick(6)) {
        case 0:
            // The bit is set only if a letter really changes, so a token such as "2024" or "U.S."
            // does not count as capitalised.
            if (!t.empty() && t[0] >= u'a' && t[0] <= u'z') {
                t[0] = char16_t(t[0] - 32);
                features_ |= Capitalized;
            }
            break;
        case 1:
            t += u".";
            features_ |= TrailingDot;
            break;
        default:
            break;
        }
        return t;
    }

    const Vocabulary &v_;
    std::mt19937 rng_;
    std::uint64_t features_ = 0;
};

std::string Show(const std::vector<Text> &items)
{
    std::string s;
    for (const Text &i : items)
        s += EncodeUtf8(i) + " ";
    return s;
}

// The scores and the sentiment bit a title adds to its generated features.
std::uint64_t OutcomeFeatures(const GeneratedTitle &title, const SentimentFiles &files)
{
    // The position in the list gives the bit: a score of 80 is at 2 and sets bit 26. A score not
    // listed sets none. Exact comparison works because small whole numbers are exact in floating
    // point.
    static constexpr Extended bandScores[ScoreBandCount] = {100, 90, 80, 60, 75, 85, 95};
    Text extra;
    const Extended score = GetSentimentScore(title.text, extra, files);
    std::uint64_t features = title.features;
    for (std::size_t b = 0; b < ScoreBandCount; ++b)
        if (score == bandScores[b])
            features |= FirstScoreBand << b;
    const Text t = Trim(title.text);
    // With no tagged words passed in, a positive sum can only come from the title text itself,
    // which tells phrase matches from word matches.
    std::vector<TaggedWord> none;
    if (CachedSentimentLexicon(files.wordNetFile)->sum(t, none).positive != 0)
        features |= PhraseMatch;
    return features;
}

struct Lexicons {
    std::vector<Text> lexiconLines;
    std::vector<Text> wordNetLines;
};

const Lexicons &CarriedLexiconLines()
{
    // Loaded at the first call and kept until the program ends. Initialisation of a local static
    // is thread-safe, and the worker threads can share the lines because they are const.
    static const Lexicons lines = [] {
        const auto &files = test::CarriedLexiconFiles();
        return Lexicons{reference::LoadLexiconLines(files.lexiconFile), reference::LoadWordNetLines(files.wordNetFile)};
    }();
    return lines;
}

std::vector<GeneratedTitle> GeneratedTitles()
{
    const Lexicons &lines = CarriedLexiconLines();
    const Vocabulary vocabulary = CollectVocabulary(lines.lexiconLines, lines.wordNetLines);
    std::vector<GeneratedTitle> titles;
    TitleGenerator generator(vocabulary, Seed);
    for (std::size_t i = 0; i < TitleCount; ++i)
        titles.push_back(generator.next());
    // Fixed titles with no feature bits, which the slice takes regardless of what it already
    // holds.
    titles.push_back({u"I love hot dog", 0});
    titles.push_back({u"that first step", 0});
    return titles;
}

// Every title scored by the program and by the line-by-line scan, compared field by field: the
// tagger's items, the two sums, the score and the record part.
void ExpectSameAsLineByLineScan(const std::vector<GeneratedTitle> &titles)
{
    const auto &files = test::CarriedLexiconFiles();
    const Lexicons &lines = CarriedLexiconLines();
    // Shared by all threads as a queue: fetch_add hands out each index once, so a thread that
    // draws quick titles simply takes more of them, and an index past the end tells it to stop.
    std::atomic<std::size_t> nextTitle{0};
    std::atomic<std::size_t> withSentiment{0};
    std::atomic<std::size_t> withPhrase{0};
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    auto work = [&] {
        for (;;) {
            const std::size_t i = nextTitle.fetch_add(1);
            if (i >= titles.size())
                return;
            const Text &title = titles[i].text;
            // Collects every difference of one title, so that a single message shows whether the
            // tags, the sums or only the score went wrong.
            std::string fault;
            // The scan tags the trimmed title; every tenth title is also tagged as given.
            const auto ref = reference::ScoreSentiment(title, lines.wordNetLines, lines.lexiconLines);
            const Text t = Trim(title);
            const auto fastTagged = PartOfSpeechTagging(t, files.lexiconFile);
            if (fastTagged != ref.tagged)
                fault += " tagged [" + Show(fastTagged) + "] vs [" + Show(ref.tagged) + "]";
            if (i % 10 == 0 && PartOfSpeechTagging(title, files.lexiconFile) !=
                                   reference::PartOfSpeechTagging(title, lines.lexiconLines))
                fault += " untrimmed title tagged differently";

            std::vector<TaggedWord> words;
            // Tagged a second time because sum() needs the tagged words, not the texts compared
            // above. The sums are checked apart from the score, since different sums can lead to
            // the same score.
            TagTitle(t, *CachedPosLexicon(files.lexiconFile), words);
            const auto sums = CachedSentimentLexicon(files.wordNetFile)->sum(t, words);
            Text extra;
            const Extended score = GetSentimentScore(title, extra, files);
            if (sums.positive != ref.positive)
                fault += " positive sum differs";
            if (sums.negative != ref.negative)
                fault += " negative sum differs";
            // Compared without a tolerance: the program has to reach exactly the same value as the
            // scan.
            if (score != ref.score)
                fault += " score differs";
            if (extra != ref.extra)
                fault += " record [" + EncodeUtf8(extra) + "] vs [" + EncodeUtf8(ref.extra) + "]";
            if (ref.positive != 0 || ref.negative != 0)
                ++withSentiment;
            std::vector<TaggedWord> none;
            if (CachedSentimentLexicon(files.wordNetFile)->sum(t, none).positive != 0)
                ++withPhrase;
            if (!fault.empty()) {
                std::lock_guard lock(failuresMutex);
                failures.push_back("title [" + EncodeUtf8(title) + "]" + fault);
            }
        }
    };
    std::vector<std::thread> threads;
    // hardware_concurrency() may return 0 when the number is unknown, which becomes one thread; 64
    // becomes 16.
    const unsigned count = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    for (unsigned k = 0; k < count; ++k)
        threads.emplace_back(work);
    // After the joins no worker is left, so the failures can be read without the lock and reported
    // from the test's own thread.
    for (auto &thread : threads)
        thread.join();

    // Prints at most 20 titles; the check after the loop still reports how many failed in all.
    for (std::size_t k = 0; k < std::min<std::size_t>(failures.size(), 20); ++k)
        ADD_FAILURE() << failures[k];
    EXPECT_EQ(failures.size(), 0u);
    // The titles must exercise the matching paths, not only the empty ones.
    EXPECT_GT(withSentiment.load(), titles.size() / 2);
    // For the full set of 10002 titles this asks for more than 500 with a positive phrase match,
    // and the check above for more than 5001 with a sum other than zero.
    EXPECT_GT(withPhrase.load(), titles.size() / 20);
}

// A few hundred of the generated titles, taken in order while they add a kind of title or a
// score not yet seen kPerFeature times: every way of building a title and every score band.
TEST(SentimentDifferential, RepresentativeSliceEqualsLineByLineScan)
{
    constexpr std::size_t kPerFeature = 24;
    const auto &files = test::CarriedLexiconFiles();
    // For each bit, how many titles already in the slice have it. A title counts for all its bits,
    // so common ones can go past kPerFeature.
    std::vector<std::size_t> seen(64, 0);
    std::vector<GeneratedTitle> slice;
    std::uint64_t covered = 0;
    for (GeneratedTitle &title : GeneratedTitles()) {
        const std::uint64_t features = OutcomeFeatures(title, files);
        // A title is taken if at least one of its bits is still short of 24. With 30 bits in use
        // that bounds the slice at 30 * 24 = 720 titles plus the two fixed ones.
        bool adds = title.features == 0; // the fixed titles
        for (std::size_t b = 0; b < 64; ++b)
            adds = adds || ((features >> b & 1) != 0 && seen[b] < kPerFeature);
        if (!adds)
            continue;
        covered |= features;
        for (std::size_t b = 0; b < 64; ++b)
            seen[b] += features >> b & 1;
        slice.push_back(std::move(title));
    }
    // Shifting a group's first bit by its count and subtracting the first bit leaves a run of
    // ones: for the token kinds, bit 23 minus bit 16 gives bits 16 to 22.
    const std::uint64_t everyKind = ((FirstOddSeparator << OddSeparatorCount) - FirstOddSeparator) |
                                    ((FirstTokenKind << TokenKindCount) - FirstTokenKind) |
                                    ((FirstScoreBand << ScoreBandCount) - FirstScoreBand) | Empty | Blank | Upper |
                                    Padded | Capitalized | TrailingDot | PhraseMatch;
    // Fails when a changed seed, vocabulary or scoring no longer produces some kind, which would
    // otherwise shrink the coverage unnoticed.
    EXPECT_EQ(covered & everyKind, everyKind) << "a kind of title or score is missing from the slice";
    std::printf("%zu titles in the slice\n", slice.size());
    ExpectSameAsLineByLineScan(slice);
}

// All generated titles; ten minutes of processor time, run by the slow tests.
TEST(SentimentDifferentialSlow, AllGeneratedTitlesEqualLineByLineScan)
{
    ExpectSameAsLineByLineScan(GeneratedTitles());
}

} // namespace
} // namespace quillora
