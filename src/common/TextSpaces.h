#pragma once
// The spaces of a text, found eight codes at a time where the machine can.

#include "common/Text.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillora {

// The position of the first space in text[from, size), or size.
inline std::size_t NextSpace(const char16_t *text, std::size_t from, std::size_t size)
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(short(u' '));
    for (; from + 8 <= size; from += 8) {
        const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from));
        const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(codes, space)));
        if (mask != 0)
            return from + unsigned(__builtin_ctz(mask)) / 2;
    }
#endif
    while (from < size && text[from] != u' ')
        ++from;
    return from;
}

// Calls take(s) for every position s below limit (at most t.size()) where t holds a space, in
// order: NextSpace for a caller with work per space, each block of codes read once.
template <class Take> void ForEachSpace(TextView t, std::size_t limit, Take take)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(short(u' '));
    for (; i + 8 <= limit; i += 8) {
        const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t.data() + i));
        // Two bits per code that is a space.
        auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(codes, space)));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            take(i + std::size_t(bit / 2));
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; i < limit; ++i)
        if (t[i] == u' ')
            take(i);
}

} // namespace quillora
