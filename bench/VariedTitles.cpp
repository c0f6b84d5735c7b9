/*
 * Turns lexicon bytes into a word list and strings randomly drawn words into titles that depend
 * only on the count, the seed and the list. TitleWordsOf cuts the bytes into lines and KeepWord
 * filters them; ForEachVariedTitle then draws from one TitleRandom for the whole run, and the two
 * list-returning functions collect what it hands out. Because each draw advances the shared
 * generator state, adding, dropping or reordering a single draw changes everything that follows
 * it.
 */
#include "VariedTitles.h"

#include "app/FirstStart.h"
#include "carried/CarriedData.h"

#include <array>

namespace quillora::bench {
namespace {

// Mersenne Twister MT19937 seeded from an array of 32-bit words, with the draws built on it the
// way Python's random module builds them, so the script and this code draw the same numbers.
class TitleRandom {
public:
    explicit TitleRandom(std::uint32_t seed)
    {
        InitGenrand(19650218u);
        const std::uint32_t key = seed;
        // The key array has one word, so the key index that the general seeding adds is always 0
        // and is left out. Unsigned arithmetic wraps modulo 2^32, as the algorithm requires.
        std::size_t i = 1;
        for (std::size_t k = N; k != 0; --k) {
            state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1664525u)) + key;
            if (++i >= N) {
                // Index 0 takes a copy of the last word, because the next step at i = 1 mixes in
                // state_[i - 1].
                state_[0] = state_[N - 1];
                i = 1;
            }
        }
        for (std::size_t k = N - 1; k != 0; --k) {
            state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1566083941u)) - std::uint32_t(i);
            if (++i >= N) {
                state_[0] = state_[N - 1];
                i = 1;
            }
        }
        state_[0] = 0x80000000u;
        // Marks the state as used up, so the first Next() generates a fresh block before it
        // returns anything.
        next_ = N;
    }

    // A uniform integer in [0, n) for 0 < n < 2^32: k-bit draws (k the bit length of n) until one
    // is below n.
    std::uint32_t Below(std::uint32_t n)
    {
        // For n = 41, k becomes 6, and draws of 41 to 63 are thrown away. For a power of two such
        // as 64, k is 7, so about half the draws are repeated; the number of Next() calls
        // therefore varies.
        int k = 0;
        while (k < 32 && (std::uint64_t(1) << k) <= n)
            ++k;
        std::uint32_t r = Next() >> (32 - k);
        while (r >= n)
            r = Next() >> (32 - k);
        return r;
    }

    // A uniform double in [0, 1) from 53 random bits.
    double Unit()
    {
        // The upper 27 bits of the first draw and the upper 26 of the second form a * 2^26 + b,
        // which is then divided by 2^53. The high part must be drawn first.
        const std::uint32_t a = Next() >> 5;
        const std::uint32_t b = Next() >> 6;
        return (double(a) * 67108864.0 + double(b)) * (1.0 / 9007199254740992.0);
    }

private:
    static constexpr std::size_t N = 624;
    static constexpr std::size_t M = 397;

    void InitGenrand(std::uint32_t s)
    {
        state_[0] = s;
        for (std::size_t i = 1; i < N; ++i)
            state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + std::uint32_t(i);
    }

    std::uint32_t Next()
    {
        if (next_ >= N) {
            // The block is renewed in place, so later steps read words already renewed in this
            // pass: at i = 227, (i + M) % N is 0.
            for (std::size_t i = 0; i < N; ++i) {
                const std::uint32_t y = (state_[i] & 0x80000000u) | (state_[(i + 1) % N] & 0x7fffffffu);
                state_[i] = state_[(i + M) % N] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
            }
            next_ = 0;
        }
        std::uint32_t y = state_[next_++];
        // Tempering changes only the returned value, not the stored state, and its four steps must
        // keep this order.
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }

    std::array<std::uint32_t, N> state_{};
    std::size_t next_ = N;
};

// The characters Python's str.strip removes from a Latin-1 line.
constexpr bool IsStripped(char c)
{
    // Where char is signed, 0x85 and 0xa0 would be negative and never match without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= 0x09 && u <= 0x0d) || (u >= 0x1c && u <= 0x1f) || u == 0x85 || u == 0xa0;
}

constexpr bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void KeepWord(std::string_view line, std::vector<std::string> &words)
{
    // The cut comes before the stripping, so a line that starts with a space gives an empty word
    // and is dropped. "free JJ VB" gives "free".
    std::string_view w = line.substr(0, line.find(' '));
    while (!w.empty() && IsStripped(w.front()))
        w.remove_prefix(1);
    while (!w.empty() && IsStripped(w.back()))
        w.remove_suffix(1);
    if (w.size() < 2 || w.size() > 12)
        return;
    for (const char c : w)
        if (!IsAsciiLetter(c))
            return;
    words.emplace_back(w);
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

} // namespace

std::vector<std::string> TitleWordsOf(std::string_view lexiconBytes)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < lexiconBytes.size()) {
        // CR, LF and the pair CR LF each end a line, and a last line without a break is still
        // read.
        const std::size_t end = lexiconBytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            KeepWord(lexiconBytes.substr(start), words);
            break;
        }
        KeepWord(lexiconBytes.substr(start, end - start), words);
        start = end + 1;
        if (lexiconBytes[end] == '\r' && start < lexiconBytes.size() && lexiconBytes[start] == '\n')
            ++start;
    }
    return words;
}

const std::vector<std::string> &CarriedTitleWords()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<std::string> words = TitleWordsOf(CarriedDataFileBytes(CarriedPosLexicon()));
    return words;
}

void ForEachVariedTitle(std::size_t count, std::uint32_t seed, const std::vector<std::string> &words,
                        const std::function<void(std::string_view)> &take)
{
    // Below needs a number above 0, so an empty list yields no titles at all.
    if (words.empty())
        return;
    TitleRandom random(seed);
    std::string title;
    for (std::size_t n = 0; n < count; ++n) {
        title.clear();
        // Gives 40 to 80. It is the size at which adding words stops, so the last word may carry
        // size past it.
        const std::size_t target = 40 + random.Below(41);
        std::size_t size = 0;
        while (size < target) {
            const std::string &word = words[random.Below(std::uint32_t(words.size()))];
            if (!title.empty())
                title += ' ';
            // One draw is spent on every word, even when both branches would give the same
            // letters.
            if (random.Unit() < 0.5) {
                title += AsciiUpper(word[0]);
                for (std::size_t i = 1; i < word.size(); ++i)
                    title += AsciiLower(word[i]);
            } else {
                title += word;
            }
            // Counts a space after every word, the last included: words of 4 and 7 letters make
            // size 13 and a title of 12 characters.
            size += word.size() + 1;
        }
        // The view points into a buffer that the next title overwrites, so take must copy whatever
        // it wants to keep.
        take(title);
    }
}

std::vector<std::string> VariedTitles(std::size_t count, std::uint32_t seed)
{
    std::vector<std::string> titles;
    titles.reserve(count);
    ForEachVariedTitle(count, seed, CarriedTitleWords(), [&](std::string_view t) { titles.emplace_back(t); });
    return titles;
}

std::vector<Text> VariedTitleTexts(std::size_t count, std::uint32_t seed)
{
    std::vector<Text> texts;
    texts.reserve(count);
    for (const std::string &title : VariedTitles(count, seed))
        texts.push_back(Latin1ToText(title));
    return texts;
}

} // namespace quillora::bench
