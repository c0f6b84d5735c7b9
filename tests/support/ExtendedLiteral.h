#pragma once
// Decimal literals read as the nearest extended value on every machine: 0.45_x is the same value
// whether long double is the extended format or not.

#include "common/Extended.h"

#include <stdexcept>

namespace quillora {

inline Extended operator""_x(const char *literal)
{
    const auto v = ParseExtended(literal);
    if (!v)
        throw std::invalid_argument(literal);
    return *v;
}

} // namespace quillora
