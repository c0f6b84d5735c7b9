#pragma once
// Distinct, varied titles for the benchmarks: random real words of the part-of-speech lexicon,
// each capitalised or not at random, 40 to 80 characters a title, from a fixed seed. The titles
// are the same, byte for byte, as scripts/varied-titles.py gives for the same count and seed, so
// the in-process benchmarks and the command-line runs measure the same input.

#include "common/Text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::bench {

inline constexpr std::uint32_t DefaultTitleSeed = 7;

// The words titles are made of: the first field (up to the first space) of every line of the
// lexicon bytes, kept when it is 2 to 12 ASCII letters, in file order, repeats included.
std::vector<std::string> TitleWordsOf(std::string_view lexiconBytes);

// The words of the part-of-speech lexicon the program carries.
const std::vector<std::string> &CarriedTitleWords();

// Hands each of count titles drawn from words with the given seed (ASCII, no line breaks) to
// take, one after the other, without keeping them.
void ForEachVariedTitle(std::size_t count, std::uint32_t seed, const std::vector<std::string> &words,
                        const std::function<void(std::string_view)> &take);

// count titles from the carried lexicon's words.
std::vector<std::string> VariedTitles(std::size_t count, std::uint32_t seed = DefaultTitleSeed);

// The same titles as program text.
std::vector<Text> VariedTitleTexts(std::size_t count, std::uint32_t seed = DefaultTitleSeed);

} // namespace quillora::bench
