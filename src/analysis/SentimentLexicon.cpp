#include "analysis/SentimentLexicon.h"

#include "common/Codecs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace quillora {
namespace {

constexpr unsigned GroupFilterBits = 18;
std::size_t FilterBit(std::uint64_t hash)
{
    return std::size_t((hash * 0xD6E8FEB86659FD93ULL) >> (64 - GroupFilterBits));
}

constexpr std::size_t MaxExactDigits = 19; // every 19-digit integer fits 64 bits and the mantissa
constexpr int MaxExactPowerOfTen = 27;     // 10^27 = 2^27 * 5^27 with 5^27 < 2^64: exact

Extended PowerOfTen(int e)
{
    Extended p(1);
    for (int i = 0; i < e; ++i)
        p *= 10;
    return p;
}

bool IsPartOfSpeechLetter(TextView m)
{
    return m.size() == 1 && (m[0] == u'n' || m[0] == u'v' || m[0] == u'a' || m[0] == u'r');
}

// Counting sort of (key, value) pairs into begin/values arrays, keeping the order of the pairs
// with the same key.
void BuildRows(const std::vector<std::pair<std::uint32_t, std::uint32_t>> &pairs, std::uint32_t keys,
               std::vector<std::uint32_t> &begin, std::vector<std::uint32_t> &values)
{
    begin.assign(std::size_t(keys) + 1, 0);
    for (const auto &[k, v] : pairs)
        ++begin[k + 1];
    for (std::size_t i = 1; i < begin.size(); ++i)
        begin[i] += begin[i - 1];
    values.assign(pairs.size(), 0);
    std::vector<std::uint32_t> fill(begin.begin(), begin.end() - 1);
    for (const auto &[k, v] : pairs)
        values[fill[k]++] = v;
}

} // namespace

std::optional<Extended> ParseScoreField(TextView field)
{
    std::size_t b = 0;
    std::size_t e = field.size();
    while (b < e && field[b] == u' ')
        ++b;
    while (e > b && field[e - 1] == u' ')
        --e;
    const TextView s = field.substr(b, e - b);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    // Significant digits (leading zeros dropped): the first 19 also as an integer, all of them
    // as text for the general conversion.
    std::uint64_t mantissa = 0;
    std::size_t significant = 0;
    std::string digits;
    long long exponent = 0;
    std::size_t digitCount = 0;
    constexpr std::size_t MaxKeptDigits = 4000;
    auto takeDigits = [&](bool fraction) {
        for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
            ++digitCount;
            if (significant == 0 && s[i] == u'0') {
                if (fraction)
                    --exponent;
                continue;
            }
            if (significant < MaxKeptDigits) {
                if (significant < MaxExactDigits)
                    mantissa = mantissa * 10 + std::uint64_t(s[i] - u'0');
                else {
                    if (digits.empty())
                        digits = std::to_string(mantissa);
                    digits.push_back(char(s[i]));
                }
                ++significant;
                if (fraction)
                    --exponent;
            } else if (!fraction) {
                ++exponent; // digits beyond any precision only scale the value
            }
        }
    };
    takeDigits(false);
    if (i < s.size() && s[i] == u'.') {
        ++i;
        takeDigits(true);
    }
    if (digitCount == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            expNegative = s[i++] == u'-';
        if (i >= s.size() || s[i] < u'0' || s[i] > u'9')
            return std::nullopt;
        long long written = 0;
        for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
            written = std::min(written * 10 + (s[i] - u'0'), 1000000000LL);
        exponent += expNegative ? -written : written;
    }
    if (i != s.size())
        return std::nullopt;
    if (significant == 0)
        return negative ? -Extended(0) : Extended(0);
    Extended value;
    if (significant <= MaxExactDigits && exponent >= -MaxExactPowerOfTen && exponent <= MaxExactPowerOfTen) {
        // One rounding of exact operands: the correctly rounded value, as the general path gives.
        const Extended m(mantissa);
        value = exponent < 0 ? m / PowerOfTen(int(-exponent)) : m * PowerOfTen(int(exponent));
    } else {
        if (digits.empty())
            digits = std::to_string(mantissa);
        const std::string text = digits + "e" + std::to_string(exponent);
        // A value beyond the format's range, too large or too small for a normal value, is no
        // score.
        const std::optional<Extended> parsed = ParseExtended(text);
        if (!parsed || !IsFinite(*parsed) || PartsOf(*parsed).biasedExponent == 0)
            return std::nullopt;
        value = *parsed;
    }
    return negative ? -value : value;
}

SentimentLexiconIndex SentimentLexiconIndex::FromBytes(std::string_view bytes)
{
    SentimentLexiconIndex index;
    const Text text = DecodeWindows1252(bytes);
    const auto lines = SplitLineViews(text);
    index.lineCount_ = lines.size();
    index.lineScore_.assign(lines.size(), 0);

    std::map<std::pair<Extended, Extended>, std::uint32_t> scoreIds;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> wordPairs, phrasePairs, groupPairs;
    std::vector<std::uint32_t> lastLineOfWord;
    wordPairs.reserve(lines.size() * 2);
    Text key;
    for (std::uint32_t lineNo = 0; lineNo < lines.size(); ++lineNo) {
        const TextView line = lines[lineNo];
        const auto bar1 = line.find(u'|');
        if (bar1 == TextView::npos)
            continue;
        const auto bar2 = line.find(u'|', bar1 + 1);
        if (bar2 == TextView::npos)
            continue;
        const auto bar3 = line.find(u'|', bar2 + 1);
        const auto ps = ParseScoreField(line.substr(bar1 + 1, bar2 - bar1 - 1));
        const auto ns =
            ParseScoreField(line.substr(bar2 + 1, bar3 == TextView::npos ? TextView::npos : bar3 - bar2 - 1));
        if (!ps || !ns)
            continue;
        const auto [it, added] = scoreIds.try_emplace({*ps, *ns}, std::uint32_t(index.positive_.size()));
        if (added) {
            index.positive_.push_back(*ps);
            index.negative_.push_back(*ns);
        }
        index.lineScore_[lineNo] = it->second;
        const TextView m = TrimView(line.substr(0, bar1));
        if (IsPartOfSpeechLetter(m))
            ++index.validLines_;
        if (bar3 == TextView::npos)
            continue; // no term list: neither a lemma nor a "#" can be found
        const TextView rest = line.substr(bar3 + 1);

        // Whole lemmas: with a letter before the first "|" and numbers in the next two fields,
        // every "#" of the line lies in the term list, so "#word#" is found exactly when the word
        // is the text between two neighbouring "#".
        if (IsPartOfSpeechLetter(m)) {
            auto at = rest.find(u'#');
            while (at != TextView::npos) {
                const auto next = rest.find(u'#', at + 1);
                if (next == TextView::npos)
                    break;
                key.assign(1, m[0]);
                key.append(rest.substr(at + 1, next - at - 1));
                const auto id = index.words_.intern(key);
                if (id >= lastLineOfWord.size())
                    lastLineOfWord.resize(id + 1, UINT32_MAX);
                if (lastLineOfWord[id] != lineNo) {
                    lastLineOfWord[id] = lineNo;
                    wordPairs.emplace_back(id, lineNo);
                }
                at = next;
            }
        }

        // Phrase lemmas of the trimmed term list after its first character.
        TextView terms = TrimView(rest);
        if (!terms.empty())
            terms.remove_prefix(1);
        for (;;) {
            const auto sep = terms.find(u'#');
            const TextView lemma = TrimView(terms.substr(0, sep));
            const auto space = lemma.find(u' ');
            if (space != TextView::npos) {
                const auto before = index.phrases_.size();
                const auto id = index.phrases_.intern(lemma);
                phrasePairs.emplace_back(id, lineNo);
                if (id == before) {
                    const auto group = index.groups_.intern(lemma.substr(0, space + 2));
                    groupPairs.emplace_back(group, id);
                }
            }
            if (sep == TextView::npos)
                break;
            terms.remove_prefix(sep + 1);
        }
    }
    BuildRows(wordPairs, index.words_.size(), index.wordBegin_, index.wordLines_);
    BuildRows(phrasePairs, index.phrases_.size(), index.phraseBegin_, index.phraseLines_);
    BuildRows(groupPairs, index.groups_.size(), index.groupBegin_, index.groupPhrases_);
    index.groupFilter_.assign((std::size_t(1) << GroupFilterBits) / 64, 0);
    for (std::uint32_t g = 0; g < index.groups_.size(); ++g) {
        const auto bit = FilterBit(HashText(index.groups_.key(g)));
        index.groupFilter_[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    index.words_.shrink();
    index.phrases_.shrink();
    index.groups_.shrink();
    return index;
}

void SentimentLexiconIndex::collectPhraseLines(TextView t, std::vector<std::uint32_t> &lines) const
{
    if (groups_.size() == 0 || t.find(u' ') == TextView::npos)
        return;
    thread_local RollingHash hash;
    thread_local std::vector<std::uint32_t> found;
    hash.reset(t);
    found.clear();
    const std::size_t n = t.size();
    std::size_t nextSpace = TextView::npos;
    for (std::size_t i = n; i-- > 0;) {
        if (t[i] == u' ') {
            nextSpace = i;
            continue;
        }
        // A phrase starting at i has its first space at nextSpace and one more character.
        if (nextSpace == TextView::npos || nextSpace + 2 > n)
            continue;
        const std::uint64_t h = hash.hashOf(i, nextSpace + 2);
        const auto bit = FilterBit(h);
        if ((groupFilter_[bit / 64] & (std::uint64_t(1) << (bit % 64))) == 0)
            continue;
        const auto group = groups_.find(t.substr(i, nextSpace + 2 - i), h);
        if (group == TextHashTable::npos)
            continue;
        for (auto g = groupBegin_[group]; g < groupBegin_[group + 1]; ++g) {
            const auto id = groupPhrases_[g];
            const TextView p = phrases_.key(id);
            if (p.size() > n - i || t.compare(i, p.size(), p) != 0)
                continue;
            const std::size_t end = i + p.size();
            const bool spaceAfter = end < n && t[end] == u' ';
            const bool spaceBefore = i > 0 && t[i - 1] == u' ';
            const bool whole = i == 0 && end == n;
            if ((spaceAfter || spaceBefore || whole) && std::find(found.begin(), found.end(), id) == found.end())
                found.push_back(id);
        }
    }
    for (const auto id : found)
        lines.insert(lines.end(), phraseLines_.begin() + phraseBegin_[id], phraseLines_.begin() + phraseBegin_[id + 1]);
}

SentimentSums SentimentLexiconIndex::sum(TextView t, const std::vector<TaggedWord> &words) const
{
    thread_local std::vector<std::uint32_t> lines;
    lines.clear();
    for (const TaggedWord &w : words)
        words_.prefetchJoined(w.letter, w.word);
    for (const TaggedWord &w : words) {
        const auto id = words_.findJoined(w.letter, w.word);
        if (id != TextHashTable::npos)
            lines.insert(lines.end(), wordLines_.begin() + wordBegin_[id], wordLines_.begin() + wordBegin_[id + 1]);
    }
    collectPhraseLines(t, lines);
    // Every match on one line adds that line's two scores, so adding them line by line in file
    // order repeats the scan's additions exactly.
    std::sort(lines.begin(), lines.end());
    SentimentSums sums;
    for (const auto line : lines) {
        const auto s = lineScore_[line];
        sums.positive += positive_[s];
        sums.negative += negative_[s];
    }
    return sums;
}

SentimentSums SentimentLexiconIndex::wordSums(const TaggedWord &word) const
{
    SentimentSums sums;
    const auto id = words_.findJoined(word.letter, word.word);
    if (id == TextHashTable::npos)
        return sums;
    // A word's lines are kept in file order.
    for (auto i = wordBegin_[id]; i < wordBegin_[id + 1]; ++i) {
        const auto s = lineScore_[wordLines_[i]];
        sums.positive += positive_[s];
        sums.negative += negative_[s];
    }
    return sums;
}

std::size_t SentimentLexiconIndex::memoryBytes() const
{
    auto bytes = [](const std::vector<std::uint32_t> &v) { return v.capacity() * sizeof(std::uint32_t); };
    return words_.memoryBytes() + phrases_.memoryBytes() + groups_.memoryBytes() + bytes(wordBegin_) +
           bytes(wordLines_) + bytes(phraseBegin_) + bytes(phraseLines_) + bytes(groupBegin_) + bytes(groupPhrases_) +
           bytes(lineScore_) + groupFilter_.capacity() * sizeof(std::uint64_t) +
           (positive_.capacity() + negative_.capacity()) * sizeof(Extended);
}

} // namespace quillora
