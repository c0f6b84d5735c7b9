#include "analysis/TitleAnalysis.h"

#include "analysis/LengthScore.h"
#include "analysis/PowerScore.h"
#include "analysis/PowerWordIndex.h"
#include "analysis/PowerWordListCache.h"
#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "analysis/TitleWords.h"
#include "common/FileChangeWatch.h"
#include "common/NumberFormat.h"
#include "common/TextRoutines.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace quillora {
namespace {

constexpr TextView BoldOpen = u"<b>";
constexpr TextView BoldClose = u"</b>";
constexpr char16_t EntrySeparator = u',';

enum class ScorePattern { Whole, TwoDecimals };

// Slots of the per-thread memo of formatted scores, for each pattern (a power of two).
constexpr unsigned kFormatSlotBits = 10;

struct FormattedScore {
    Extended value = 0;
    bool filled = false;
    Text text;
};

// The memo slot of a finite score: its significant bytes mixed, the top bits taken.
std::size_t FormatSlotOf(Extended v)
{
    const ExtendedParts parts = PartsOf(v);
    const std::uint64_t exponent = parts.biasedExponent | (parts.negative ? 0x8000u : 0u);
    const std::uint64_t mixed = (parts.significand ^ (exponent << 48)) * 0x9E3779B97F4A7C15ULL;
    return std::size_t(mixed >> (64 - kFormatSlotBits));
}

// FormatScore0(v) or FormatScore00(v), remembered per thread in a direct-mapped memo: a run
// meets the same few hundred score values again and again, and a copy of a short text costs
// less than formatting it.
Text FormatScoreCached(Extended v, ScorePattern pattern)
{
    const auto format = [pattern](Extended x) {
        return pattern == ScorePattern::Whole ? FormatScore0(x) : FormatScore00(x);
    };
    if (!IsFinite(v))
        return format(v);
    if (v == 0)
        v = 0; // -0 and +0 format alike and must share one slot
    thread_local std::vector<FormattedScore> memo[2];
    std::vector<FormattedScore> &slots = memo[pattern == ScorePattern::Whole ? 0 : 1];
    if (slots.empty())
        slots.resize(std::size_t(1) << kFormatSlotBits);
    FormattedScore &slot = slots[FormatSlotOf(v)];
    if (!slot.filled || slot.value != v) {
        slot.text = format(v);
        slot.value = v;
        slot.filled = true;
    }
    return slot.text;
}

// Calls take(entry) for every non-empty entry of the found text, in order; stops when it returns
// false, and returns false then.
template <class Take> bool ForEachEntry(TextView found, Take take)
{
    std::size_t start = 0;
    while (start <= found.size()) {
        std::size_t end = found.find(EntrySeparator, start);
        if (end == TextView::npos)
            end = found.size();
        const TextView entry = found.substr(start, end - start);
        if (!entry.empty() && !take(entry))
            return false;
        start = end + 1;
    }
    return true;
}

bool IsAscii(TextView t)
{
    char16_t seen = 0;
    for (const char16_t c : t)
        seen |= c;
    return seen < 0x80;
}

// myReplace(s, entry, BoldOpen + entry + BoldClose) for s and entry in ASCII, where upper-casing
// each code as myReplace does changes only a to z.
void BoldAsciiEntry(Text &s, TextView entry, Text &scratch)
{
    const std::size_t m = entry.size();
    if (m == 0 || s.size() < m)
        return;
    const auto upper = [](char16_t c) { return char16_t(c - u'a') < 26 ? char16_t(c - 32) : c; };
    const char16_t first = upper(entry[0]);
    scratch.clear();
    std::size_t pos = 0;
    for (std::size_t at = 0; at + m <= s.size();) {
        std::size_t j = 0;
        if (upper(s[at]) == first)
            for (j = 1; j < m && upper(s[at + j]) == upper(entry[j]); ++j) {
            }
        if (j == m) {
            scratch.append(s, pos, at - pos).append(BoldOpen).append(entry).append(BoldClose);
            at += m;
            pos = at;
        } else {
            ++at;
        }
    }
    if (pos == 0)
        return;
    scratch.append(s, pos);
    s.swap(scratch);
}

// The title with every found entry wrapped in bold marks, in the order the entries were found.
Text BoldPowerWords(TextView title, TextView found)
{
    Text bolded = AsciiLower(TrimView(title));
    if (IsAscii(bolded) && IsAscii(found)) {
        Text scratch;
        ForEachEntry(found, [&](TextView entry) {
            BoldAsciiEntry(bolded, entry, scratch);
            return true;
        });
        return bolded;
    }
    Text wrapped;
    ForEachEntry(found, [&](TextView entry) {
        wrapped.assign(BoldOpen).append(entry).append(BoldClose);
        bolded = myReplace(bolded, entry, wrapped);
        return true;
    });
    return bolded;
}

// The score cells, columns 5 to 8.
void FormatScoreCells(TitleAnalysis &a)
{
    a.cells[5] = FormatScoreCached(a.powerScore, ScorePattern::Whole);
    a.cells[6] = FormatScoreCached(a.lengthScore, ScorePattern::Whole);
    a.cells[7] = FormatScoreCached(a.sentimentScore, ScorePattern::Whole);
    a.cells[8] = FormatScoreCached(a.overallScore, ScorePattern::TwoDecimals);
}

} // namespace

Text TitleValues::Record() const
{
    Text record;
    record.reserve(power.found.size() + 1024);
    record += u"<Z>";
    AppendPowerPart(record, power);
    AppendLengthPart(record, length);
    AppendSentimentPart(record, sentiment);
    record += u"</Z>";
    return record;
}

bool TitleValues::RecordReadsBackPlainly() const
{
    // The other values are numbers and fixed texts.
    if (sentiment.stopped)
        return false;
    for (const char16_t c : power.found)
        if (c == u'<' || c == u'>')
            return false;
    return true;
}

Text TitleValues::FoundCell() const
{
    if (RecordReadsBackPlainly())
        return Text(TrimView(power.found));
    Text part;
    AppendPowerPart(part, power);
    return ParseITags(part, tags::powerwords_found);
}

Text TitleCell(TextView title, TextView foundCell)
{
    return foundCell.empty() ? Text(title) : BoldPowerWords(title, foundCell);
}

namespace {

// Whether c can stand in an entry that TitleCellStripsToLowerTitle accepts: what the cleaner
// keeps of ASCII in lower case, but the full stop.
bool IsPlainEntryChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ' || c == u'\'';
}

// The number of replacements myReplace makes of entry in t (entry in lower case, t ASCII), at
// most.
std::size_t ReplacementsAtMost(TextView t, TextView entry)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at + entry.size() <= t.size();) {
        std::size_t j = 0;
        while (j < entry.size() && AsciiLowerChar(t[at + j]) == entry[j])
            ++j;
        if (j == entry.size()) {
            ++count;
            at += entry.size();
        } else {
            ++at;
        }
    }
    return count;
}

} // namespace

bool TitleCellStripsToLowerTitle(TextView title, TextView foundCell)
{
    // The bolded title is the lower-cased title with "<b>" and "</b>" put around each
    // replacement. In a title of ASCII without "<" or ">", with entries of lower-case letters,
    // digits, spaces and apostrophes, a replacement is the entry's own text, and no entry but "b"
    // can meet a bold mark: each mark is then one span from "<" to ">" of its own, and StripHTML
    // removes them all unless its pass limit ends it first, which needs more removals than one
    // plus the characters that remain.
    const TextView t = TrimView(title);
    for (const char16_t c : t)
        if (c >= 0x80 || c == u'<' || c == u'>')
            return false;
    return EntriesStripToLowerTitle(t, foundCell);
}

bool EntriesStripToLowerTitle(TextView t, TextView foundCell)
{
    std::size_t bound = 0; // replacements at most, by the entries' lengths alone
    const bool plain = ForEachEntry(foundCell, [&](TextView entry) {
        if (entry == u"b")
            return false;
        for (const char16_t c : entry)
            if (!IsPlainEntryChar(c))
                return false;
        bound += t.size() / entry.size();
        return true;
    });
    if (!plain)
        return false;
    if (2 * bound <= t.size() + 1)
        return true;
    std::size_t replacements = 0;
    ForEachEntry(foundCell, [&](TextView entry) {
        replacements += ReplacementsAtMost(t, entry);
        return true;
    });
    return 2 * replacements <= t.size() + 1;
}

Extended OverallScore(Extended p, Extended l, Extended s)
{
    const Extended power = PowerWeight * p;
    const Extended length = LengthWeight * l;
    const Extended sentiment = SentimentWeight * s;
    return (power + length) + sentiment;
}

TitleAnalysis ComposeTitleAnalysis(TextView title, Extended p, TextView powerPart, Extended l, TextView lengthPart,
                                   Extended s, TextView sentimentPart)
{
    TitleAnalysis a;
    a.powerScore = p;
    a.lengthScore = l;
    a.sentimentScore = s;
    a.overallScore = OverallScore(p, l, s);
    a.cells[0] = JoinTitleRecord(powerPart, lengthPart, sentimentPart);

    Text found = ParseITags(powerPart, tags::powerwords_found);
    a.cells[1] = TitleCell(title, found);
    a.cells[2] = std::move(found);
    a.cells[3] = ParseITags(lengthPart, tags::char_count);
    a.cells[4] = ParseITags(lengthPart, tags::word_count);
    FormatScoreCells(a);
    return a;
}

TitleAnalysis ComposeTitleAnalysis(TextView title, const TitleValues &values)
{
    TitleAnalysis a;
    a.powerScore = values.power.score;
    a.lengthScore = values.length.score;
    a.sentimentScore = values.sentiment.score;
    a.overallScore = values.overall;
    a.cells[0] = values.Record();
    a.cells[2] = values.FoundCell();
    a.cells[1] = TitleCell(title, a.cells[2]);
    // The length part holds digits in its counts, and no tag before char_count or word_count
    // begins with their names: ParseITags gives the counts as written.
    a.cells[3] = RecordNumberText(values.length.chars);
    a.cells[4] = RecordNumberText(values.length.words);
    FormatScoreCells(a);
    return a;
}

namespace {

// Scores a title in the scorers' order, with the hook after each, from the files as they are now.
std::optional<TitleAnalysis> ScoreWithHook(TextView title, const ScorerFiles &files, const AfterScorerHook &afterScorer)
{
    const auto carryOn = [&afterScorer](ScorerStep step) { return !afterScorer || afterScorer(step); };
    // The three files are checked for changes together, once for this title. The hook may let
    // window events run, and an event may score another title on this thread, so this title's
    // values and cleaning are its own.
    const FileCheckScope oneCheck;
    TitleValues values;
    const TextView t = TrimView(title);
    Text plain, lower;
    MySpecialCleanBoth(t, plain, lower);
    {
        const std::shared_ptr<const PowerWordIndex> index = PowerWordListCache::Shared().Get(files.powerWordsFile);
        ScorePowerWords(lower, *index, values.power);
    }
    if (!carryOn(ScorerStep::Power))
        return std::nullopt;
    values.length = ScoreLength(t, lower.size());
    if (!carryOn(ScorerStep::Length))
        return std::nullopt;
    values.sentiment = ScoreSentiment(t, plain, files.sentiment);
    if (!carryOn(ScorerStep::Sentiment))
        return std::nullopt;
    values.overall = OverallScore(values.power.score, values.length.score, values.sentiment.score);
    return ComposeTitleAnalysis(title, values);
}

} // namespace

std::optional<TitleAnalysis> AnalyzeTitle(TextView title, const ScorerFiles &files, const AfterScorerHook &afterScorer)
{
    return ScoreWithHook(title, files, afterScorer);
}

TitleAnalysis AnalyzeTitle(TextView title, const ScorerFiles &files)
{
    return *ScoreWithHook(title, files, AfterScorerHook());
}

void AnalyzeTitleValues(TextView title, const ScorerIndexes &indexes, TitleValues &values)
{
    thread_local TitleWords words;
    AnalyzeTitleValues(title, indexes, values, words);
}

void AnalyzeTitleValues(TextView title, const ScorerIndexes &indexes, TitleValues &values, TitleWords &words)
{
    PrepareTitleWords(title, indexes, words);
    PrefetchTitleEntries(indexes, words);
    AnalyzePreparedTitle(indexes, values, words);
}

void PrepareTitleWords(TextView title, const ScorerIndexes &indexes, TitleWords &words)
{
    const TextView t = TrimView(title);
    words.title = t;
    // The title is cleaned once for the three scorers: with lower-casing for the power and
    // length scorers, without for the tagger.
    words.counts = CleaningCounts();
    words.lowerIsPlainLowered = MySpecialCleanBoth(t, words.plain, words.lower, words.counts);
    if (!words.lowerIsPlainLowered) {
        words.plainInLowerCase.assign(words.plain);
        AsciiLowerInPlace(words.plainInLowerCase);
    }
    const TextView lowered = words.lowerIsPlainLowered ? TextView(words.lower) : TextView(words.plainInLowerCase);
    // The tagger's words are cut and hashed first: the power-word search takes them when they
    // are the words it would cut.
    words.cut(lowered, *indexes.sentiment, *indexes.partOfSpeech, indexes.powerWords.get());
}

void PrefetchTitleEntries(const ScorerIndexes &indexes, TitleWords &words)
{
    words.prefetchWordTexts(*indexes.sentiment, *indexes.partOfSpeech);
    indexes.sentiment->startPhraseSearch(words.title, words.gather);
}

void AnalyzePreparedTitle(const ScorerIndexes &indexes, TitleValues &values, TitleWords &words)
{
    words.lookUp(*indexes.sentiment, *indexes.partOfSpeech);
    const CleaningCounts &counts = words.counts;
    if (words.lowerIsPlainLowered)
        ScorePowerWords(words.lower, counts.cleanedStops, counts.cleanedSpaces, words, *indexes.powerWords,
                        values.power);
    else
        ScorePowerWords(words.lower, counts.cleanedStops, counts.cleanedSpaces, *indexes.powerWords, values.power);
    values.length = ScoreLengthOfCounts(counts.inputSpaces, words.lower.size());
    values.sentiment = ScoreTaggedSentiment(words.title, words, *indexes.sentiment);
    values.overall = OverallScore(values.power.score, values.length.score, values.sentiment.score);
}

TitleAnalysis AnalyzeTitle(TextView title, const ScorerIndexes &indexes)
{
    thread_local TitleValues values;
    AnalyzeTitleValues(title, indexes, values);
    return ComposeTitleAnalysis(title, values);
}

} // namespace quillora
