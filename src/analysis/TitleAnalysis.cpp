#include "analysis/TitleAnalysis.h"

#include "analysis/LengthScore.h"
#include "analysis/PowerScore.h"
#include "analysis/TitleRecord.h"
#include "common/FileChangeWatch.h"
#include "common/NumberFormat.h"
#include "common/TextRoutines.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace quillora {
namespace {

constexpr TextView BoldOpen = u"<b>";
constexpr TextView BoldClose = u"</b>";
constexpr char16_t EntrySeparator = u',';
constexpr std::size_t MaxCachedFormats = 16384;

struct ScoreHash {
    std::size_t operator()(long double v) const
    {
        std::uint64_t mantissa = 0;
        std::uint16_t exponent = 0;
        static_assert(sizeof(long double) >= 10);
        std::memcpy(&mantissa, &v, sizeof mantissa);
        std::memcpy(&exponent, reinterpret_cast<const char *>(&v) + sizeof mantissa, sizeof exponent);
        return std::hash<std::uint64_t>{}(mantissa ^ (std::uint64_t(exponent) << 48));
    }
};

enum class ScorePattern { Whole, TwoDecimals };

// FormatScore0(v) or FormatScore00(v), remembered per thread: formatting costs about a
// microsecond and a run meets the same few hundred score values again and again.
Text FormatScoreCached(long double v, ScorePattern pattern)
{
    const auto format = [pattern](long double x) {
        return pattern == ScorePattern::Whole ? FormatScore0(x) : FormatScore00(x);
    };
    if (!std::isfinite(v))
        return format(v);
    if (v == 0)
        v = 0; // -0 and +0 format alike and must share one key
    thread_local std::unordered_map<long double, Text, ScoreHash> cache[2];
    auto &map = cache[pattern == ScorePattern::Whole ? 0 : 1];
    if (const auto it = map.find(v); it != map.end())
        return it->second;
    if (map.size() >= MaxCachedFormats)
        map.clear();
    return map.emplace(v, format(v)).first->second;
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

long double OverallScore(long double p, long double l, long double s)
{
    const long double power = PowerWeight * p;
    const long double length = LengthWeight * l;
    const long double sentiment = SentimentWeight * s;
    return (power + length) + sentiment;
}

TitleAnalysis ComposeTitleAnalysis(TextView title, long double p, TextView powerPart, long double l,
                                   TextView lengthPart, long double s, TextView sentimentPart)
{
    TitleAnalysis a;
    a.powerScore = p;
    a.lengthScore = l;
    a.sentimentScore = s;
    a.overallScore = OverallScore(p, l, s);
    a.record = JoinTitleRecord(powerPart, lengthPart, sentimentPart);

    Text found = ParseITags(powerPart, tags::powerwords_found);
    a.cells[1] = found.empty() ? Text(title) : BoldPowerWords(title, found);
    a.cells[2] = std::move(found);
    a.cells[3] = ParseITags(lengthPart, tags::char_count);
    a.cells[4] = ParseITags(lengthPart, tags::word_count);
    a.cells[5] = FormatScoreCached(p, ScorePattern::Whole);
    a.cells[6] = FormatScoreCached(l, ScorePattern::Whole);
    a.cells[7] = FormatScoreCached(s, ScorePattern::Whole);
    a.cells[8] = FormatScoreCached(a.overallScore, ScorePattern::TwoDecimals);
    a.cells[0] = a.record;
    return a;
}

TitleAnalysis AnalyzeTitle(TextView title, const ScorerFiles &files)
{
    // The three files are checked for changes together, once for this title.
    const FileCheckScope oneCheck;
    // The parts' storage is kept from title to title.
    thread_local Text powerPart;
    thread_local Text lengthPart;
    thread_local Text sentimentPart;
    const long double p = GetPowerScore(title, powerPart, files.powerWordsFile);
    const long double l = GetLengthScore(title, lengthPart);
    const long double s = GetSentimentScore(title, sentimentPart, files.sentiment);
    return ComposeTitleAnalysis(title, p, powerPart, l, lengthPart, s, sentimentPart);
}

} // namespace quillora
