#include "analysis/PowerScore.h"

#include "analysis/PowerWordIndex.h"
#include "analysis/PowerWordListCache.h"
#include "analysis/TextCleaning.h"
#include "analysis/TitleRecord.h"
#include "analysis/TitleWords.h"
#include "common/NumberFormat.h"
#include "common/TextRoutines.h"

#include <algorithm>
#include <unordered_map>

namespace quillora {
namespace {

// The score is capped here: a phrase and its words can all be entries, so k can exceed w.
constexpr Extended kMaxPowerScore = 100;
// Up to this score the title could use power words; from kManyPowerWordsScore on it has enough.
constexpr Extended kFewPowerWordsScore = 50;
constexpr Extended kManyPowerWordsScore = 70;

// The title as the entries are compared with it, written into h from the cleaned title
// (cleaned with lower-casing): every "." removed, and one space appended, so each word is
// followed by a space.
void PrepareTitle(TextView cleanedLower, std::size_t stops, Text &h)
{
    if (stops == 0) {
        h.assign(cleanedLower);
        h += u' ';
        return;
    }
    h.resize(cleanedLower.size() + 1);
    std::size_t n = 0;
    for (const char16_t c : cleanedLower) {
        h[n] = c;
        n += c != u'.';
    }
    h[n++] = u' ';
    h.resize(n);
}

// While the found text is shorter than this, an entry is looked for in it as text (at most a few
// hundred entries, each searched in a short text); past it the entries added so far go into
// EntryEndings, so that the work grows with the found text and not with its square.
constexpr std::size_t kPlainSearchLength = 256;

// The texts that end an entry of the found text, held as a trie of their characters read from
// the end. When no entry holds ",", an entry and a comma stand in the found text exactly when the
// entry ends one added before ("free" after "carefree"), or is one.
class EntryEndings {
public:
    void Clear()
    {
        edges_.clear();
        nodes_ = 1;
    }
    void Add(TextView entry)
    {
        std::uint32_t node = 0;
        for (std::size_t i = entry.size(); i-- > 0;) {
            const auto [it, added] = edges_.try_emplace(Key(node, entry[i]), nodes_);
            nodes_ += added ? 1 : 0;
            node = it->second;
        }
    }
    bool EndsAnEntry(TextView text) const
    {
        std::uint32_t node = 0;
        for (std::size_t i = text.size(); i-- > 0;) {
            const auto it = edges_.find(Key(node, text[i]));
            if (it == edges_.end())
                return false;
            node = it->second;
        }
        return true;
    }

private:
    static std::uint64_t Key(std::uint32_t node, char16_t c) { return (std::uint64_t(node) << 16) | c; }

    std::unordered_map<std::uint64_t, std::uint32_t> edges_;
    std::uint32_t nodes_ = 1;
};

// Buffers reused from call to call on each thread.
thread_local Text tCleaned;
thread_local Text tPrepared;
thread_local std::vector<std::uint32_t> tPositions;
thread_local Text tWithComma;
thread_local EntryEndings tEndings;

} // namespace

namespace {

// Whether the prepared title of cleanedLower is the lower-cased words of words, each followed by
// one space: no full stop, and as many non-empty words as the spaces part.
bool PreparedTitleIsWords(TextView cleanedLower, std::size_t stops, std::size_t spaces, const TitleWords &words)
{
    if (stops != 0 || cleanedLower.empty() || words.size() != spaces + 1 || words.plain.size() != cleanedLower.size())
        return false;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words.words[i].empty())
            return false;
    return true;
}

void ScoreFoundWords(TextView cleanedLower, std::size_t stops, std::size_t spaces, const TitleWords *words,
                     const PowerWordIndex &index, PowerValues &values)
{
    // Removing the full stops leaves the spaces, and one is appended.
    const auto w = Extended(spaces + 1);

    std::vector<std::uint32_t> &positions = tPositions;
    positions.clear();
    if (words && PreparedTitleIsWords(cleanedLower, stops, spaces, *words)) {
        index.FindMatchesOfWords(*words, positions);
    } else {
        Text &prepared = tPrepared;
        PrepareTitle(cleanedLower, stops, prepared);
        index.FindMatches(prepared, positions);
    }
    std::sort(positions.begin(), positions.end());

    // The found text is tested as plain text: an entry is not added when it and a comma already
    // stand in it, which is also the case when it ends an entry added before.
    bool commaInAnEntry = false;
    for (const std::uint32_t pos : positions)
        commaInAnEntry = commaInAnEntry || index.EntryAt(pos).find(u',') != TextView::npos;
    Text &f = values.found;
    Text &withComma = tWithComma;
    EntryEndings &endings = tEndings;
    bool endingsHeld = false;
    f.clear();
    unsigned long long k = 0;
    for (const std::uint32_t pos : positions) {
        const TextView e = index.EntryAt(pos);
        bool present = false;
        if (k == 0) {
            // Nothing stands in the found text yet.
        } else if (commaInAnEntry || f.size() < kPlainSearchLength) {
            withComma.assign(e);
            withComma += u',';
            present = f.find(withComma) != Text::npos;
        } else {
            if (!endingsHeld) {
                // The entries added so far, each followed by its comma.
                endings.Clear();
                for (std::size_t start = 0; start < f.size();) {
                    const std::size_t comma = f.find(u',', start);
                    endings.Add(TextView(f).substr(start, comma - start));
                    start = comma + 1;
                }
                endingsHeld = true;
            }
            present = endings.EndsAnEntry(e);
        }
        if (!present) {
            f += e;
            f += u',';
            ++k;
            if (endingsHeld)
                endings.Add(e);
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
    values.count = k;
    values.suggestion = suggestion;
    values.score = p;
}

} // namespace

void ScorePowerWords(TextView cleanedLower, const PowerWordIndex &index, PowerValues &values)
{
    ScorePowerWords(cleanedLower, CountChar(cleanedLower, u'.'), CountChar(cleanedLower, u' '), index, values);
}

void ScorePowerWords(TextView cleanedLower, std::size_t stops, std::size_t spaces, const PowerWordIndex &index,
                     PowerValues &values)
{
    ScoreFoundWords(cleanedLower, stops, spaces, nullptr, index, values);
}

void ScorePowerWords(TextView cleanedLower, std::size_t stops, std::size_t spaces, const TitleWords &words,
                     const PowerWordIndex &index, PowerValues &values)
{
    ScoreFoundWords(cleanedLower, stops, spaces, &words, index, values);
}

void AppendPowerPart(Text &part, const PowerValues &values)
{
    const Text count = RecordNumberText(values.count);
    part.reserve(part.size() + values.found.size() + count.size() + values.suggestion.size() + 128);
    AppendElement(part, tags::powerwords_found, values.found);
    AppendElement(part, tags::powerwords_count, count);
    AppendElement(part, tags::power_suggest, values.suggestion);
}

Extended GetPowerScoreWithIndex(TextView hd, Text &extra_data, const PowerWordIndex &index)
{
    extra_data.clear();
    MySpecialClean(hd, true, tCleaned);
    thread_local PowerValues values;
    ScorePowerWords(tCleaned, index, values);
    AppendPowerPart(extra_data, values);
    return values.score;
}

Extended GetPowerScore(TextView hd, Text &extra_data, const std::filesystem::path &powerWordsFile)
{
    extra_data.clear();
    const std::shared_ptr<const PowerWordIndex> index = PowerWordListCache::Shared().Get(powerWordsFile);
    return GetPowerScoreWithIndex(hd, extra_data, *index);
}

} // namespace quillora
