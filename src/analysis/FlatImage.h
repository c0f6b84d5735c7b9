#pragma once
// A flat image of an index: a header, then its arrays, each starting on a 64-byte boundary, so
// that the index can be written once and used in place wherever the image lies in memory.
// Fixed-width little-endian fields only; the image carries no pointers.

#include "common/Extended.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillora {

// One 64-byte unit of an image's storage (so owned images are aligned like embedded ones).
struct alignas(64) ImageBlock {
    std::byte bytes[64];
};

// A score stored portably: the parts of the 80-bit value.
struct StoredScore {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::uint16_t unused[3] = {};
};
static_assert(sizeof(StoredScore) == 16);
StoredScore StoreScore(Extended v);
Extended LoadScore(const StoredScore &s);

class FlatImageWriter {
public:
    explicit FlatImageWriter(std::uint64_t magic) : magic_(magic) {}
    template <class T> void add(std::span<const T> items)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        sections_.push_back({reinterpret_cast<const std::byte *>(items.data()), items.size_bytes()});
    }
    template <class T> void add(const std::vector<T> &items) { add(std::span<const T>(items)); }
    // The image of the sections added so far (which must still be alive).
    std::vector<ImageBlock> finish() const;

private:
    struct Section {
        const std::byte *data;
        std::size_t bytes;
    };
    std::uint64_t magic_;
    std::vector<Section> sections_;
};

class FlatImageReader {
public:
    // Reads the header of image; valid() is false when it is not an image with this magic and
    // sections sections that all lie inside it.
    FlatImageReader(std::string_view image, std::uint64_t magic, std::size_t sections);
    bool valid() const { return valid_; }
    template <class T> std::span<const T> section(std::size_t i) const
    {
        const auto [offset, bytes] = bounds(i);
        return {reinterpret_cast<const T *>(image_.data() + offset), bytes / sizeof(T)};
    }

private:
    std::pair<std::uint64_t, std::uint64_t> bounds(std::size_t i) const;
    std::string_view image_;
    bool valid_ = false;
};

inline std::string_view ImageBytes(const std::vector<ImageBlock> &image)
{
    return {reinterpret_cast<const char *>(image.data()), image.size() * sizeof(ImageBlock)};
}

} // namespace quillora
