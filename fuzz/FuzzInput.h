#pragma once
// Helpers shared by the fuzz targets: one input split into parts, and a failed check that stops
// the run with the input kept by the fuzzer.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillora::fuzz {

// The input as bytes.
inline std::string_view Bytes(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// The text before the first byte 0x01 (all of it when there is none), and the rest after it.
inline std::string_view TakePart(std::string_view &rest)
{
    const std::size_t cut = rest.find('\x01');
    const std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    return part;
}

// Stops the run: the fuzzer keeps the input as a crash.
#define QUILLORA_FUZZ_CHECK(condition)                                                                                 \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            __builtin_trap();                                                                                          \
    } while (false)

} // namespace quillora::fuzz
