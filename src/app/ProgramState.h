#pragma once
// Program-wide constants and state that every unit reads: version, name, data file names,
// colour palette and the stop flag.

#include <atomic>
#include <cstdint>
#include <string_view>

namespace quillora {

inline constexpr std::string_view SOFTVERSION = "1.0.1.6";
inline constexpr std::string_view SoftwareName = "quillora";
inline constexpr std::string_view MainCaptionPrefix = "Quillora - v";

inline constexpr std::string_view PowerWordsFileName = "PowerWordsData.txt";
inline constexpr std::string_view ThesFileName = "thes_us_v2.fdat";
inline constexpr std::string_view WordNetFileName = "SentiWordNetCompressed.txt";
inline constexpr std::string_view LexiconFileName = "lexicon.txt";
inline constexpr std::string_view SentiWordNetSourceFileName = "SentiWordNet.txt";

// Fully opaque colours, created once and never changed.
struct Rgb {
    std::uint8_t r, g, b;
    constexpr bool operator==(const Rgb &) const = default;
};
inline constexpr Rgb myLightRed{246, 150, 150};
inline constexpr Rgb myDarkRed{155, 14, 14};
inline constexpr Rgb myLightGreen{120, 217, 117};
inline constexpr Rgb myDarkGreen{42, 188, 38};
inline constexpr Rgb myYellow{229, 221, 120};
inline constexpr Rgb myGray{211, 211, 211};
inline constexpr Rgb myLightGray{230, 230, 230};
inline constexpr Rgb myDarkGray{107, 107, 107};
inline constexpr Rgb myWhite{255, 255, 255};

// The stop flag: 1 means the user asked to stop. Long operations clear it when they start and
// test it at fixed points; it is not cleared when they end.
inline std::atomic<int> abort{0};

} // namespace quillora
