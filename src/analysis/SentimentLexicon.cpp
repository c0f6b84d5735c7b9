#include "analysis/SentimentLexicon.h"

#include "common/Codecs.h"
#include "common/TextSpaces.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace quillora {
namespace {

// The phrase filter: 2^15 words of 64 bits (256 KiB). Every text that a group key ends with and
// that still holds a character of the key's first word (the key itself too) sets two "tail" bits
// of one word; each key sets two "key" bits of its own word as well. The search walks back from
// a space one character at a time while the text walked is such a tail, so that most words of
// a title are left after a step or two.
constexpr unsigned PhraseFilterWordBits = 15;
constexpr std::size_t PhraseFilterWords = std::size_t(1) << PhraseFilterWordBits;
struct FilterProbe {
    std::size_t word;
    std::uint64_t m;
    std::uint64_t bit(int shift) const { return std::uint64_t(1) << ((m >> shift) & 63); }
    std::uint64_t tail() const { return bit(20) | bit(26); }
    std::uint64_t key() const { return bit(32) | bit(38); }
};
FilterProbe FilterOf(std::uint64_t hash)
{
    const std::uint64_t m = hash * 0xD6E8FEB86659FD93ULL;
    return {std::size_t(m >> (64 - PhraseFilterWordBits)), m};
}

// Numbers in the group records, which are texts of 16-bit units.
void Append32(Text &out, std::uint32_t v)
{
    out.push_back(char16_t(v & 0xFFFF));
    out.push_back(char16_t(v >> 16));
}
std::uint32_t Read32(const char16_t *at)
{
    return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 16);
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

constexpr std::uint64_t ImageMagic = 0x3358444E49544E53ULL; // "SNTINDX3"
constexpr std::size_t ImageSections = 10;

// Counting sort of (key, value) pairs into begin/values arrays, keeping the order of the pairs
// with the same key.
template <class Value>
void BuildRows(const std::vector<std::pair<std::uint32_t, Value>> &pairs, std::size_t keys,
               std::vector<std::uint32_t> &begin, std::vector<Value> &values)
{
    begin.assign(keys + 1, 0);
    for (const auto &[k, v] : pairs)
        ++begin[k + 1];
    for (std::size_t i = 1; i < begin.size(); ++i)
        begin[i] += begin[i - 1];
    values.assign(pairs.size(), Value{});
    std::vector<std::uint32_t> fill(begin.begin(), begin.end() - 1);
    for (const auto &[k, v] : pairs)
        values[fill[k]++] = v;
}

constexpr int UnitBits = 16; // scores summed as whole numbers of 2^-16

// The score in units of 2^-16, when it is a whole number of them below 2^16 in size.
std::int64_t UnitsOf(const StoredScore &s)
{
    constexpr std::int64_t NotWhole = SentimentWordLines::NotWhole;
    const int exponent = s.signAndExponent & 0x7FFF;
    const bool negative = (s.signAndExponent & 0x8000) != 0;
    if (s.significand == 0)
        return exponent == 0 ? 0 : NotWhole;
    if (exponent == 0 || exponent == 0x7FFF || (s.significand >> 63) == 0)
        return NotWhole;
    const int unbiased = exponent - 16383; // value = significand * 2^(unbiased - 63)
    if (unbiased >= UnitBits)
        return NotWhole;
    const int shift = 63 - unbiased - UnitBits; // at least 32
    if (shift >= 64 || (s.significand & ((std::uint64_t(1) << shift) - 1)) != 0)
        return NotWhole;
    const auto units = std::int64_t(s.significand >> shift);
    return negative ? -units : units;
}

// Sums of units, or NotWhole once any part is.
struct UnitSum {
    std::int64_t units = 0;
    void add(std::int64_t u)
    {
        if (units == SentimentWordLines::NotWhole || u == SentimentWordLines::NotWhole)
            units = SentimentWordLines::NotWhole;
        else
            units += u;
    }
};

// Units of a score id's two values.
struct ScoreUnits {
    std::int64_t positive, negative;
};

void Append64(Text &out, std::uint64_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char16_t((v >> (16 * i)) & 0xFFFF));
}
std::uint64_t Read64(const char16_t *at)
{
    return std::uint64_t(at[0]) | (std::uint64_t(at[1]) << 16) | (std::uint64_t(at[2]) << 32) |
           (std::uint64_t(at[3]) << 48);
}

unsigned LetterIndex(char16_t m)
{
    return SentimentWordLines::LetterIndex(m);
}

// A score pair by the exact parts of its two values.
struct ScoreKey {
    StoredScore positive, negative;
    bool operator==(const ScoreKey &o) const
    {
        return positive.significand == o.positive.significand &&
               positive.signAndExponent == o.positive.signAndExponent &&
               negative.significand == o.negative.significand && negative.signAndExponent == o.negative.signAndExponent;
    }
};
struct ScoreKeyHash {
    std::size_t operator()(const ScoreKey &k) const
    {
        std::uint64_t h = k.positive.significand * 0x9E3779B97F4A7C15ULL ^ k.positive.signAndExponent;
        h = (h ^ k.negative.significand) * 0xC2B2AE3D27D4EB4FULL ^ k.negative.signAndExponent;
        return std::size_t(MixTextHash(h));
    }
};

// An upper bound of the lemma keys a text can hold: each ends at a "#".
std::size_t HashMarks(TextView text)
{
    return std::size_t(std::count(text.begin(), text.end(), u'#'));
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
        // A score is a finite number in the common double format as well: "9e999" fits the
        // extended format but is no score (it would make sums and texts of a thousand digits).
        if (*parsed >= 1) {
            double asDouble = 0;
            if (std::from_chars(text.data(), text.data() + text.size(), asDouble).ec == std::errc::result_out_of_range)
                return std::nullopt;
        }
        value = *parsed;
    }
    return negative ? -value : value;
}

SentimentLexiconIndex SentimentLexiconIndex::FromBytes(std::string_view bytes)
{
    const Text text = DecodeWindows1252(bytes);
    const auto lines = SplitLineViews(text);
    std::uint64_t counts[2] = {lines.size(), 0};

    // Score pairs by their parts: +0 and -0 count apart, which changes no sum, since every sum
    // starts at +0.
    std::unordered_map<ScoreKey, std::uint32_t, ScoreKeyHash> scoreIds;
    scoreIds.reserve(1024);
    std::vector<StoredScore> scores;
    std::vector<ScoreUnits> units;
    // (lemma id * 4 + letter, line entry), (phrase id, line entry), (group id, phrase id).
    std::vector<std::pair<std::uint32_t, std::uint64_t>> wordPairs, phrasePairs;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> groupPairs;
    // Every whole lemma where it stands, sorted by its hash after the pass, which gives each
    // lemma its id in the order its slot will have.
    struct Occurrence {
        std::uint64_t mixed;
        std::uint32_t offset, length; // in text
        std::uint64_t entry;
        unsigned letter;
    };
    std::vector<Occurrence> occurrences;
    TextHashTable phrases, groups;
    const std::size_t marks = HashMarks(text);
    occurrences.reserve(marks);
    wordPairs.reserve(marks);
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
        const ScoreKey key{StoreScore(*ps), StoreScore(*ns)};
        const auto [it, added] = scoreIds.try_emplace(key, std::uint32_t(scores.size() / 2));
        if (added) {
            scores.push_back(key.positive);
            scores.push_back(key.negative);
            units.push_back({UnitsOf(key.positive), UnitsOf(key.negative)});
        }
        const std::uint64_t entry = (std::uint64_t(lineNo) << 32) | it->second;
        const TextView m = TrimView(line.substr(0, bar1));
        const bool lettered = IsPartOfSpeechLetter(m);
        if (lettered)
            ++counts[1];
        if (bar3 == TextView::npos)
            continue; // no term list: neither a lemma nor a "#" can be found
        const TextView rest = line.substr(bar3 + 1);

        // Whole lemmas: with a letter before the first "|" and numbers in the next two fields,
        // every "#" of the line lies in the term list, so "#word#" is found exactly when the word
        // is the text between two neighbouring "#".
        if (lettered) {
            const unsigned letter = LetterIndex(m[0]);
            auto at = rest.find(u'#');
            while (at != TextView::npos) {
                const auto next = rest.find(u'#', at + 1);
                if (next == TextView::npos)
                    break;
                const TextView lemma = rest.substr(at + 1, next - at - 1);
                occurrences.push_back({MixTextHash(HashText(lemma)), std::uint32_t(lemma.data() - text.data()),
                                       std::uint32_t(lemma.size()), entry, letter});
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
                const auto before = phrases.size();
                const auto id = phrases.intern(lemma);
                phrasePairs.emplace_back(id, entry);
                if (id == before) {
                    const auto group = groups.intern(lemma.substr(0, space + 2));
                    groupPairs.emplace_back(group, id);
                }
            }
            if (sep == TextView::npos)
                break;
            terms.remove_prefix(sep + 1);
        }
    }

    // A list's sums in units, NotWhole unless every score is whole and the sizes of each kind
    // add up to less than 2^31 units.
    const auto listUnits = [&](auto first, auto last) {
        UnitSum positive, negative;
        std::int64_t positiveSize = 0, negativeSize = 0;
        for (auto it = first; it != last; ++it) {
            const ScoreUnits &u = units[std::uint32_t(*it)];
            positive.add(u.positive);
            negative.add(u.negative);
            if (positive.units == SentimentWordLines::NotWhole || negative.units == SentimentWordLines::NotWhole)
                break;
            positiveSize += u.positive < 0 ? -u.positive : u.positive;
            negativeSize += u.negative < 0 ? -u.negative : u.negative;
            if (positiveSize > INT32_MAX || negativeSize > INT32_MAX)
                return std::pair(SentimentWordLines::NotWhole, SentimentWordLines::NotWhole);
        }
        return std::pair(positive.units, negative.units);
    };

    // Lemma ids by hash; each lemma counts once per line.
    SortByMixedHash(occurrences);
    struct Lemma {
        std::uint64_t mixed;
        TextView text;
    };
    std::vector<Lemma> words;
    const auto textOf = [&](const Occurrence &o) { return TextView(text).substr(o.offset, o.length); };
    ForEachEqualKey(occurrences, textOf, [&](std::size_t first, std::size_t last) {
        const auto id = std::uint32_t(words.size());
        words.push_back({occurrences[first].mixed, textOf(occurrences[first])});
        std::uint64_t lastLine = UINT64_MAX;
        for (std::size_t j = first; j < last; ++j) {
            const Occurrence &o = occurrences[j];
            if (o.entry >> 32 != lastLine) {
                lastLine = o.entry >> 32;
                wordPairs.emplace_back(id * 4 + o.letter, o.entry);
            }
        }
    });

    // Each lemma's slot with its four letters' sums in units, and its record: the ends of its
    // letters' lists, then the lists.
    std::vector<std::uint32_t> begin;
    std::vector<std::uint64_t> sorted;
    BuildRows(wordPairs, std::size_t(words.size()) * 4, begin, sorted);
    std::vector<std::uint64_t> wordData;
    wordData.reserve(sorted.size() + 2 * std::size_t(words.size()));
    FlatTextTableData<SentimentSlot> wordTable(words.size());
    for (std::uint32_t id = 0; id < words.size(); ++id) {
        const std::uint32_t *b = &begin[std::size_t(id) * 4];
        const auto end = [&](unsigned k) { return std::uint64_t(b[k + 1] - b[0]); };
        if (wordData.size() > UINT32_MAX)
            throw std::length_error("sentiment lexicon too large");
        SentimentSlot &slot = wordTable.addMixed(words[id].text, words[id].mixed);
        slot.value = std::uint32_t(wordData.size());
        const auto word = [](std::int64_t sum) {
            return sum == SentimentWordLines::NotWhole ? SentimentWordLines::NotWholeWord : std::int32_t(sum);
        };
        for (unsigned k = 0; k < 4; ++k) {
            const auto [positive, negative] = listUnits(sorted.begin() + b[k], sorted.begin() + b[k + 1]);
            slot.words[k] = word(positive);
            slot.words[4 + k] = word(negative);
        }
        wordData.push_back(end(0) | (end(1) << 32));
        wordData.push_back(end(2) | (end(3) << 32));
        wordData.insert(wordData.end(), sorted.begin() + b[0], sorted.begin() + b[4]);
    }

    std::vector<std::uint64_t> phraseLines;
    BuildRows(phrasePairs, phrases.size(), begin, phraseLines);
    std::vector<std::uint32_t> phraseBegin;
    phraseBegin.swap(begin);

    // Each group's record: its phrase count, then per phrase its id, text length, lines' begin
    // and end, the lines' sums in units, and text, so that a hit reads the group's slot and one
    // record.
    std::vector<std::uint32_t> groupPhrases;
    BuildRows(groupPairs, groups.size(), begin, groupPhrases);
    Text groupData;
    FlatTextTableData<> groupTable(groups.size());
    std::vector<std::uint64_t> filter(PhraseFilterWords, 0);
    for (std::uint32_t g = 0; g < groups.size(); ++g) {
        const TextView key = groups.key(g);
        const std::uint64_t hash = HashText(key);
        if (groupData.size() > UINT32_MAX)
            throw std::length_error("sentiment phrases too long");
        groupTable.add(key, hash).value = std::uint32_t(groupData.size());
        Append32(groupData, begin[g + 1] - begin[g]);
        for (auto k = begin[g]; k < begin[g + 1]; ++k) {
            const auto id = groupPhrases[k];
            const TextView p = phrases.key(id);
            Append32(groupData, id);
            Append32(groupData, std::uint32_t(p.size()));
            Append32(groupData, phraseBegin[id]);
            Append32(groupData, phraseBegin[id + 1]);
            const auto [positive, negative] =
                listUnits(phraseLines.begin() + phraseBegin[id], phraseLines.begin() + phraseBegin[id + 1]);
            Append64(groupData, std::uint64_t(positive));
            Append64(groupData, std::uint64_t(negative));
            groupData.append(p);
        }
        const FilterProbe probe = FilterOf(hash);
        filter[probe.word] |= probe.key();
        // The key's first word ends one character before its last: the tails start in it.
        for (std::size_t j = 0; j + 2 < key.size(); ++j) {
            const FilterProbe tail = FilterOf(HashText(key.substr(j)));
            filter[tail.word] |= tail.tail();
        }
    }

    FlatImageWriter writer(ImageMagic);
    writer.add(std::span<const std::uint64_t>(counts));
    writer.add(scores);
    writer.add(wordTable.slotArray);
    writer.add(std::span<const char16_t>(wordTable.pool));
    writer.add(wordData);
    writer.add(phraseLines);
    writer.add(groupTable.slotArray);
    writer.add(std::span<const char16_t>(groupTable.pool));
    writer.add(std::span<const char16_t>(groupData));
    writer.add(filter);
    SentimentLexiconIndex index;
    index.storage_ = writer.finish();
    index.load(ImageBytes(index.storage_));
    return index;
}

std::optional<SentimentLexiconIndex> SentimentLexiconIndex::FromImage(std::string_view image)
{
    SentimentLexiconIndex index;
    if (!index.load(image))
        return std::nullopt;
    return index;
}

bool SentimentLexiconIndex::load(std::string_view image)
{
    const FlatImageReader reader(image, ImageMagic, ImageSections);
    if (!reader.valid())
        return false;
    const auto isTable = [](auto s) { return !s.empty() && (s.size() & (s.size() - 1)) == 0; };
    counts_ = reader.section<std::uint64_t>(0);
    storedScores_ = reader.section<StoredScore>(1);
    wordSlots_ = reader.section<SentimentSlot>(2);
    wordPool_ = reader.section<char16_t>(3);
    wordData_ = reader.section<std::uint64_t>(4);
    phraseLines_ = reader.section<std::uint64_t>(5);
    groupSlots_ = reader.section<FlatSlot>(6);
    groupPool_ = reader.section<char16_t>(7);
    groupData_ = reader.section<char16_t>(8);
    phraseFilter_ = reader.section<std::uint64_t>(9);
    if (counts_.size() != 2 || !isTable(wordSlots_) || !isTable(groupSlots_) ||
        phraseFilter_.size() != PhraseFilterWords) {
        counts_ = NoLineCounts;
        return false;
    }
    words_ = FlatTextTable<SentimentSlot>(wordSlots_, wordPool_);
    groups_ = FlatTextTable<>(groupSlots_, groupPool_);
    positive_.resize(storedScores_.size() / 2);
    negative_.resize(storedScores_.size() / 2);
    for (std::size_t i = 0; i < positive_.size(); ++i) {
        positive_[i] = LoadScore(storedScores_[2 * i]);
        negative_[i] = LoadScore(storedScores_[2 * i + 1]);
    }
    return true;
}

std::vector<ImageBlock> SentimentLexiconIndex::image() const
{
    FlatImageWriter writer(ImageMagic);
    writer.add(counts_);
    writer.add(storedScores_);
    writer.add(wordSlots_);
    writer.add(wordPool_);
    writer.add(wordData_);
    writer.add(phraseLines_);
    writer.add(groupSlots_);
    writer.add(groupPool_);
    writer.add(groupData_);
    writer.add(phraseFilter_);
    return writer.finish();
}

void SentimentLexiconIndex::startPhraseSearch(TextView t, SentimentLineGather &gather) const
{
    std::vector<SentimentLineGather::PhraseCandidate> &candidates = gather.candidates;
    candidates.clear();
    gather.searched = t;
    gather.searchedWith = this;
    // A phrase holds a space, so a title needs one too, and a character after it.
    if (groupData_.empty() || t.size() < 3)
        return;
    // The group slots of the keys the filter lets through are started before any is read, then
    // their records.
    const std::size_t n = t.size();
    // A phrase starting at i has its first space at the first space s after i and one more
    // character: its group key is t[i, s + 2), and i lies in the word that ends at s. The key's
    // hash grows by one character at the front per step back: (c + 1) * base^length is added.
    std::size_t wordBegin = 0;
    // t is trimmed: its last character is no space, and a space before it has one after.
    ForEachSpace(t, n - 1, [&](std::size_t s) {
        const std::size_t begin = wordBegin;
        wordBegin = s + 1;
        std::uint64_t h = HashStep(HashStep(0, t[s]), t[s + 1]);
        std::uint64_t power = TextHashBase * TextHashBase;
        for (std::size_t i = s; i-- > begin;) {
            h += (std::uint64_t(t[i]) + 1) * power;
            power *= TextHashBase;
            const FilterProbe probe = FilterOf(h);
            const std::uint64_t bits = phraseFilter_[probe.word];
            const std::uint64_t tail = probe.tail();
            if ((bits & tail) != tail)
                break;
            const std::uint64_t key = probe.key();
            if ((bits & key) == key) {
                const MixedHash m{MixTextHash(h)};
                groups_.prefetch(m);
                candidates.push_back({i, s + 2, m, nullptr});
            }
        }
    });
}

void SentimentLexiconIndex::collectPhraseLines(TextView t, SentimentLineGather &gather) const
{
    // The candidates stand for t only when this index picked them from this very text.
    if (gather.searchedWith != this || gather.searched.data() != t.data() || gather.searched.size() != t.size())
        startPhraseSearch(t, gather);
    gather.searchedWith = nullptr;
    std::vector<SentimentLineGather::PhraseCandidate> &candidates = gather.candidates;
    std::vector<SentimentLineGather::FoundPhrase> &found = gather.foundPhrases;
    found.clear();
    const std::size_t n = t.size();
    const std::size_t passed = candidates.size();
    std::size_t hits = 0;
    for (std::size_t k = 0; k < passed; ++k) {
        SentimentLineGather::PhraseCandidate c = candidates[k];
        c.group = groups_.find(t.substr(c.begin, c.end - c.begin), c.mixed);
        if (c.group) {
            PrefetchLine(groupData_.data() + c.group->value);
            candidates[hits++] = c;
        }
    }
    for (std::size_t k = 0; k < hits; ++k) {
        const std::size_t i = candidates[k].begin;
        const FlatSlot *group = candidates[k].group;
        const char16_t *at = groupData_.data() + group->value;
        const std::uint32_t count = Read32(at);
        at += 2;
        for (std::uint32_t g = 0; g < count; ++g) {
            const SentimentLineGather::FoundPhrase phrase{Read32(at), at};
            const TextView p(at + 16, Read32(at + 2));
            at += 16 + p.size();
            if (p.size() > n - i || t.compare(i, p.size(), p) != 0)
                continue;
            const std::size_t end = i + p.size();
            const bool spaceAfter = end < n && t[end] == u' ';
            const bool spaceBefore = i > 0 && t[i - 1] == u' ';
            const bool whole = i == 0 && end == n;
            if ((spaceAfter || spaceBefore || whole) &&
                std::none_of(found.begin(), found.end(),
                             [&](const SentimentLineGather::FoundPhrase &f) { return f.id == phrase.id; }))
                found.push_back(phrase);
        }
    }
    for (const SentimentLineGather::FoundPhrase &f : found)
        gather.addPhrase({phraseLines_.data() + Read32(f.record + 4), phraseLines_.data() + Read32(f.record + 6)},
                         std::int64_t(Read64(f.record + 8)), std::int64_t(Read64(f.record + 12)));
    candidates.clear();
}

SentimentSums SentimentLexiconIndex::sumOf(const SentimentLineGather &gather) const
{
    SentimentSums sums;
    if (gather.whole && gather.words.size() + gather.phrases.size() < (std::uint64_t(1) << 32)) {
        // Whole numbers below 2^64 times a power of two: exact, with no call to scale them.
        static const Extended unit = ScaleB(Extended(1), -UnitBits);
        sums.positive = Extended(gather.positiveUnits) * unit;
        sums.negative = Extended(gather.negativeUnits) * unit;
        return sums;
    }
    // Every match on one line adds that line's two scores, so adding them line by line in file
    // order repeats the scan's additions exactly (the line number is the entry's high half).
    thread_local std::vector<std::uint64_t> lines;
    lines.clear();
    for (const auto &[word, letter] : gather.words) {
        const auto list = word.of(letter);
        lines.insert(lines.end(), list.begin(), list.end());
    }
    for (const auto list : gather.phrases)
        lines.insert(lines.end(), list.begin(), list.end());
    std::sort(lines.begin(), lines.end());
    for (const auto entry : lines) {
        const auto s = std::uint32_t(entry);
        sums.positive += positive_[s];
        sums.negative += negative_[s];
    }
    return sums;
}

SentimentSums SentimentLexiconIndex::sumLines(TextView t, SentimentLineGather &gather) const
{
    collectPhraseLines(t, gather);
    return sumOf(gather);
}

SentimentSums SentimentLexiconIndex::sum(TextView t, const std::vector<TaggedWord> &words) const
{
    thread_local std::vector<std::uint64_t> hashes;
    thread_local SentimentLineGather gather;
    hashes.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        hashes[i] = HashText(words[i].word);
        prefetchWord(hashes[i]);
    }
    gather.clear();
    for (std::size_t i = 0; i < words.size(); ++i)
        if (const SentimentWordLines found = findWord(words[i].word, hashes[i]))
            gather.add(found, words[i].letter);
    return sumLines(t, gather);
}

SentimentSums SentimentLexiconIndex::wordSums(const TaggedWord &word) const
{
    SentimentLineGather gather;
    if (const SentimentWordLines found = findWord(word.word, HashText(word.word)))
        gather.add(found, word.letter);
    return sumOf(gather);
}

std::size_t SentimentLexiconIndex::memoryBytes() const
{
    return counts_.size_bytes() + storedScores_.size_bytes() + wordSlots_.size_bytes() + wordPool_.size_bytes() +
           wordData_.size_bytes() + phraseLines_.size_bytes() + groupSlots_.size_bytes() + groupPool_.size_bytes() +
           groupData_.size_bytes() + phraseFilter_.size_bytes() +
           (positive_.capacity() + negative_.capacity()) * sizeof(Extended);
}

} // namespace quillora
