#include "analysis/PowerScore.h"

#include "analysis/PowerWordIndex.h"
#include "analysis/PowerWordListCache.h"
#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "common/NumberFormat.h"
#include "common/TextRoutines.h"

#include <algorithm>

namespace quillora {
namespace {

// The score is capped here: a phrase and its words can all be entries, so k can exceed w.
constexpr Extended kMaxPowerScore = 100;
// Up to this score the title could use power words; from kManyPowerWordsScore on it has enough.
constexpr Extended kFewPowerWordsScore = 50;
constexpr Extended kManyPowerWordsScore = 70;

// The title as the entries are compared with it, written into h: cleaned with lower-casing,
// every "." removed, and one space appended, so each word is followed by a space.
void PrepareTitle(TextView hd, Text &h)
{
    MySpecialClean(hd, true, h);
    if (h.find(u'.') != Text::npos)
        h = deletesub(u".", h);
    h += u' ';
}

// The count as the general number format writes it; the small counts every title has are
// formatted once.
TextView CountText(unsigned long long k)
{
    static constexpr unsigned kFormattedCounts = 64;
    static const std::vector<Text> formatted = [] {
        std::vector<Text> texts;
        for (unsigned i = 0; i < kFormattedCounts; ++i)
            texts.push_back(FormatGeneralText(Extended(i)));
        return texts;
    }();
    if (k < kFormattedCounts)
        return formatted[k];
    thread_local Text large;
    large = FormatGeneralText(Extended(k));
    return large;
}

// Buffers reused from call to call on each thread.
thread_local Text tPrepared;
thread_local std::vector<std::uint32_t> tPositions;
thread_local Text tFound;
thread_local Text tWithComma;

} // namespace

Extended GetPowerScoreWithIndex(TextView hd, Text &extra_data, const PowerWordIndex &index)
{
    extra_data.clear();
    Text &prepared = tPrepared;
    PrepareTitle(hd, prepared);
    const TextView h = prepared;
    const auto w = Extended(CountChar(h, u' '));

    std::vector<std::uint32_t> &positions = tPositions;
    positions.clear();
    index.FindMatches(h, positions);
    std::sort(positions.begin(), positions.end());

    // The found text is tested as plain text: an entry is not added when it and a comma already
    // stand in it, which is also the case when it ends an entry added before.
    Text &f = tFound;
    Text &withComma = tWithComma;
    f.clear();
    unsigned long long k = 0;
    for (const std::uint32_t pos : positions) {
        const TextView e = index.EntryAt(pos);
        withComma.assign(e);
        withComma += u',';
        if (f.find(withComma) == Text::npos) {
            f += withComma;
            ++k;
        }
    }

    Extended p = Extended(k) / w * 100;
    if (p > kMaxPowerScore)
        p = kMaxPowerScore;

    if (!f.empty())
        f.resize(f.rfind(u','));

    TextView suggestion = suggest::PowerMany;
    if (p <= kFewPowerWordsScore)
        suggestion = suggest::PowerFew;
    else if (p < kManyPowerWordsScore)
        suggestion = suggest::PowerSome;
    const TextView count = CountText(k);
    extra_data.reserve(f.size() + count.size() + suggestion.size() + 128);
    AppendElement(extra_data, tags::powerwords_found, f);
    AppendElement(extra_data, tags::powerwords_count, count);
    AppendElement(extra_data, tags::power_suggest, suggestion);
    return p;
}

Extended GetPowerScore(TextView hd, Text &extra_data, const std::filesystem::path &powerWordsFile)
{
    extra_data.clear();
    const std::shared_ptr<const PowerWordIndex> index = PowerWordListCache::Shared().Get(powerWordsFile);
    return GetPowerScoreWithIndex(hd, extra_data, *index);
}

} // namespace quillora
