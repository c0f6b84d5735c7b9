#pragma once
// The welcome endpoint's answer: image address, link address, image height and welcome text,
// separated by "|".

#include "common/Text.h"

#include <optional>

namespace quillora {

struct WelcomeAnswer {
    Text imageUrl;
    Text linkUrl;
    Text heightField;
    // Everything after the third "|" (it may hold "|" itself); the whole answer when it has none.
    Text text;
};

// Splits answer: each of the first three fields is the text before the next "|", which is then
// removed with it; where no "|" is left, that field and the ones after it up to the text stay
// empty and nothing is removed.
WelcomeAnswer ParseWelcomeAnswer(TextView answer);

// The tallest image area a welcome answer may ask for, in pixels.
inline constexpr int MaxWelcomeImageHeight = 4000;

// The image area's height asked for by the height field: a whole decimal number with an optional
// sign, held to 0..MaxWelcomeImageHeight; nothing when the field is not a whole number (the area
// then keeps its height).
std::optional<int> WelcomeImageHeight(TextView field);

} // namespace quillora
