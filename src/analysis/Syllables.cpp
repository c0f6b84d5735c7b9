#include "analysis/Syllables.h"

#if QUILLORA_HAVE_HYPHEN
#include <hyphen.h>
#endif

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

namespace quillora {
namespace {

constexpr int kFallbackFromLength = 4;
// Words longer than this are not hyphenated (their buffer would be on the heap); they are
// counted by vowel groups.
constexpr std::size_t kLongestHyphenatedWord = 63;
// The per-thread memo is dropped when it grows past this many words.
constexpr std::size_t kMemoLimit = 1 << 16;

bool IsVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

bool IsLowerAsciiWord(std::string_view word)
{
    for (char c : word)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

#if QUILLORA_HAVE_HYPHEN
struct DictionaryDeleter {
    void operator()(HyphenDict *dict) const { hnj_hyphen_free(dict); }
};

// Loaded once for the program; the patterns are only read while hyphenating, so every thread
// may use them at once.
HyphenDict *Patterns()
{
    static const std::unique_ptr<HyphenDict, DictionaryDeleter> dict(
        hnj_hyphen_load(HyphenationDictionaryPath().c_str()));
    return dict.get();
}

int PatternSyllables(HyphenDict *dict, std::string_view word)
{
    std::array<char, kLongestHyphenatedWord + 5> hyphens{};
    std::string w(word);
    char **rep = nullptr;
    int *pos = nullptr;
    int *cut = nullptr;
    hnj_hyphen_hyphenate2(dict, w.c_str(), int(w.size()), hyphens.data(), nullptr, &rep, &pos, &cut);
    if (rep) {
        // Non-standard hyphenation is not used by the English patterns, but is freed if present.
        for (std::size_t i = 0; i < w.size(); ++i)
            std::free(rep[i]);
        std::free(rep);
        std::free(pos);
        std::free(cut);
    }
    int points = 0;
    for (std::size_t i = 0; i + 1 < w.size(); ++i)
        points += hyphens[i] & 1;
    return points + 1;
}
#else
struct HyphenDict;
HyphenDict *Patterns()
{
    return nullptr;
}
int PatternSyllables(HyphenDict *, std::string_view word)
{
    return CountVowelGroups(word);
}
#endif

} // namespace

std::filesystem::path HyphenationDictionaryPath()
{
    if (const char *custom = std::getenv("QUILLORA_HYPHEN_DICT"); custom && *custom)
        return custom;
    return "/usr/share/hyphen/hyph_en_US.dic";
}

bool HyphenationPatternsAvailable()
{
    return Patterns() != nullptr;
}

int CountVowelGroups(std::string_view word)
{
    int groups = 0;
    bool inVowels = false;
    for (char c : word) {
        const bool vowel = IsVowel(c);
        if (vowel && !inVowels)
            ++groups;
        inVowels = vowel;
    }
    const std::size_t n = word.size();
    // A final "e" is silent ("smile", "fire") unless it closes "le" after a consonant ("table").
    if (n >= 2 && word[n - 1] == 'e' && !IsVowel(word[n - 2]) &&
        !(word[n - 2] == 'l' && n >= 3 && !IsVowel(word[n - 3])))
        --groups;
    return groups < 1 ? 1 : groups;
}

int CountSyllables(std::string_view word)
{
    if (word.empty())
        return 0;
    if (!IsLowerAsciiWord(word))
        return 1;
    thread_local std::unordered_map<std::string, int> memo;
    if (const auto it = memo.find(std::string(word)); it != memo.end())
        return it->second;
    HyphenDict *dict = Patterns();
    int count = 0;
    if (dict && word.size() <= kLongestHyphenatedWord) {
        count = PatternSyllables(dict, word);
        if (count == 1 && word.size() >= kFallbackFromLength)
            count = CountVowelGroups(word);
    } else {
        count = CountVowelGroups(word);
    }
    if (memo.size() >= kMemoLimit)
        memo.clear();
    memo.emplace(word, count);
    return count;
}

} // namespace quillora
