/*
 * Hashes a whole buffer by spreading 32-byte blocks over four lanes, folding the lanes into one
 * state seeded with the length, then mixing in the remaining words and the short tail.
 */
#include "common/ByteHash.h"

namespace quillora {

std::uint64_t ContentHash64(std::string_view bytes)
{
    // Four independent lanes keep four multiplications in flight.
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ULL;
    std::uint64_t lanes[4] = {0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL,
                              0x082EFA98EC4E6C89ULL};
    const char *p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= 32; p += 32, n -= 32) {
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t v = detail::Load8(p + 8 * i);
            lanes[i] = (lanes[i] ^ v) * k;
            lanes[i] ^= lanes[i] >> 31;
        }
    }
    std::uint64_t h = bytes.size();
    for (const std::uint64_t lane : lanes)
        h = detail::Mix(h, lane);
    for (; n >= 8; p += 8, n -= 8)
        h = detail::Mix(h, detail::Load8(p));
    // The tail fills at most 56 bits, so its length (0 to 7), placed from bit 59 up, never
    // overlaps it.
    h = detail::Mix(h, detail::LoadShort(p, n) ^ (std::uint64_t(n) << 59));
    return h * 0xD6E8FEB86659FD93ULL;
}

} // namespace quillora
