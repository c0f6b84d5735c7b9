#pragma once
// The hash the thesaurus tables share, taken eight bytes at a time and optionally ASCII-lower-cased
// on the way, with a final multiply so that the top bits pick the slot; and the content hash of
// whole files that index images and cache files record.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace quillora {

constexpr char AsciiLowerByte(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

namespace detail {

// The eight bytes of v with 'A'..'Z' turned into 'a'..'z', all at once.
constexpr std::uint64_t AsciiLower8(std::uint64_t v)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    const std::uint64_t low7 = v & (0x7F * ones);
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * ones;
    const std::uint64_t aboveZ = low7 + (0x7F - 'Z') * ones;
    const std::uint64_t upper = (atLeastA ^ aboveZ) & ~v & (0x80 * ones);
    return v | (upper >> 2);
}

inline std::uint64_t Load8(const char *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The n < 8 bytes at p, each at its own place of the result, the rest 0, read without touching
// a byte beyond them.
inline std::uint64_t LoadShort(const char *p, std::size_t n)
{
    if (n >= 4) {
        std::uint32_t lo;
        std::uint32_t hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        return lo | (std::uint64_t(hi) << (8 * (n - 4)));
    }
    if (n == 0)
        return 0;
    const auto byte = [p](std::size_t i) { return std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i); };
    return byte(0) | byte(n / 2) | byte(n - 1);
}

inline std::uint64_t Mix(std::uint64_t h, std::uint64_t v)
{
    h = (h ^ v) * 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 32);
}

} // namespace detail

// A hash of s taken eight bytes at a time; with LowerCase, of s ASCII-lower-cased.
template <bool LowerCase> inline std::uint64_t ByteHash(std::string_view s)
{
    std::uint64_t h = 0x243F6A8885A308D3ULL ^ s.size();
    const char *p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        const std::uint64_t v = detail::Load8(p);
        h = detail::Mix(h, LowerCase ? detail::AsciiLower8(v) : v);
    }
    if (n > 0) {
        const std::uint64_t v = detail::LoadShort(p, n);
        h = detail::Mix(h, LowerCase ? detail::AsciiLower8(v) : v);
    }
    return h * 0xD6E8FEB86659FD93ULL;
}

// The content hash of a whole file's bytes, 32 bytes at a time.
std::uint64_t ContentHash64(std::string_view bytes);

// The slot of hash h in a table of 2^bits slots.
constexpr std::size_t SlotOf(std::uint64_t h, unsigned bits)
{
    return std::size_t(h >> (64 - bits));
}

} // namespace quillora
