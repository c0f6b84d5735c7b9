#include "analysis/TitleAnalysis.h"

#include "analysis/LengthScore.h"
#include "analysis/PowerScore.h"
#include "analysis/PowerWordIndex.h"
#include "analysis/TitleRecord.h"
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

// The title with every found entry wrapped in bold marks, in the order the entries were found.
Text BoldPowerWords(TextView title, TextView found)
{
    Text bolded = AsciiLower(TrimView(title));
    thread_local Text wrapped;
    std::size_t start = 0;
    while (start <= found.size()) {
        std::size_t end = found.find(EntrySeparator, start);
        if (end == TextView::npos)
            end = found.size();
        const TextView entry = found.substr(start, end - start);
        if (!entry.empty()) {
            wrapped.assign(BoldOpen).append(entry).append(BoldClose);
            bolded = myReplace(bolded, entry, wrapped);
        }
        start = end + 1;
    }
    return bolded;
}

} // namespace

namespace {

std::optional<TitleAnalysis> ScoreParts(TextView title, const ScorerFiles &files, const AfterScorerHook &afterScorer,
                                        Text &powerPart, Text &lengthPart, Text &sentimentPart)
{
    const auto carryOn = [&afterScorer](ScorerStep step) { return !afterScorer || afterScorer(step); };
    // The three files are checked for changes together, once for this title.
    const FileCheckScope oneCheck;
    const Extended p = GetPowerScore(title, powerPart, files.powerWordsFile);
    if (!carryOn(ScorerStep::Power))
        return std::nullopt;
    const Extended l = GetLengthScore(title, lengthPart);
    if (!carryOn(ScorerStep::Length))
        return std::nullopt;
    const Extended s = GetSentimentScore(title, sentimentPart, files.sentiment);
    if (!carryOn(ScorerStep::Sentiment))
        return std::nullopt;
    return ComposeTitleAnalysis(title, p, powerPart, l, lengthPart, s, sentimentPart);
}

} // namespace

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
    a.cells[1] = found.empty() ? Text(title) : BoldPowerWords(title, found);
    a.cells[2] = std::move(found);
    a.cells[3] = ParseITags(lengthPart, tags::char_count);
    a.cells[4] = ParseITags(lengthPart, tags::word_count);
    a.cells[5] = FormatScoreCached(p, ScorePattern::Whole);
    a.cells[6] = FormatScoreCached(l, ScorePattern::Whole);
    a.cells[7] = FormatScoreCached(s, ScorePattern::Whole);
    a.cells[8] = FormatScoreCached(a.overallScore, ScorePattern::TwoDecimals);
    return a;
}

std::optional<TitleAnalysis> AnalyzeTitle(TextView title, const ScorerFiles &files, const AfterScorerHook &afterScorer)
{
    // The hook may let window events run, and an event may score another title on this thread,
    // so this title's parts are its own.
    Text powerPart, lengthPart, sentimentPart;
    return ScoreParts(title, files, afterScorer, powerPart, lengthPart, sentimentPart);
}

TitleAnalysis AnalyzeTitle(TextView title, const ScorerFiles &files)
{
    // Without a hook nothing can run in between, so the parts' storage is kept from title to title.
    thread_local Text powerPart;
    thread_local Text lengthPart;
    thread_local Text sentimentPart;
    return *ScoreParts(title, files, AfterScorerHook(), powerPart, lengthPart, sentimentPart);
}

} // namespace quillora

namespace quillora {

TitleAnalysis AnalyzeTitle(TextView title, const ScorerIndexes &indexes)
{
    thread_local Text powerPart;
    thread_local Text lengthPart;
    thread_local Text sentimentPart;
    const Extended p = GetPowerScoreWithIndex(title, powerPart, *indexes.powerWords);
    const Extended l = GetLengthScore(title, lengthPart);
    const Extended s = GetSentimentScoreWithIndexes(title, sentimentPart, *indexes.sentiment, *indexes.partOfSpeech);
    return ComposeTitleAnalysis(title, p, powerPart, l, lengthPart, s, sentimentPart);
}

} // namespace quillora
