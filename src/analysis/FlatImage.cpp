/*
 * Packs arrays into one aligned image and finds them again without copying. The writer notes only
 * where each added array lies and copies the bytes in finish; the reader checks the header once,
 * in its constructor, and valid() must be true before a section is asked for.
 */
#include "analysis/FlatImage.h"

#include <cstring>

namespace quillora {
namespace {

constexpr std::size_t Align = sizeof(ImageBlock);

// The next multiple of 64: 0 stays 0, 1 gives 64 and 65 gives 128.
std::size_t Rounded(std::size_t n)
{
    return (n + Align - 1) / Align * Align;
}

std::uint64_t ReadWord(std::string_view image, std::size_t at)
{
    std::uint64_t v;
    std::memcpy(&v, image.data() + at, sizeof v);
    return v;
}

} // namespace

StoredScore StoreScore(Extended v)
{
    const ExtendedParts p = PartsOf(v);
    StoredScore s;
    s.significand = p.significand;
    // Bit 15 is the sign, the lower 15 bits the biased exponent: -1.0, with exponent 0x3FFF, gives
    // 0xBFFF.
    s.signAndExponent = std::uint16_t((p.negative ? 0x8000u : 0u) | p.biasedExponent);
    return s;
}

Extended LoadScore(const StoredScore &s)
{
    return ExtendedFromParts(
        {(s.signAndExponent & 0x8000u) != 0, std::uint16_t(s.signAndExponent & 0x7FFFu), s.significand});
}

// Header: magic, section count, then per section its offset and size in bytes.
std::vector<ImageBlock> FlatImageWriter::finish() const
{
    // Two sections need six words, 48 bytes, so the first starts at 64; if it holds 100 bytes, the
    // second starts at 192.
    std::size_t size = Rounded((2 + 2 * sections_.size()) * sizeof(std::uint64_t));
    std::vector<std::uint64_t> header{magic_, sections_.size()};
    for (const Section &s : sections_) {
        header.push_back(size);
        header.push_back(s.bytes);
        size += Rounded(s.bytes);
    }
    std::vector<ImageBlock> image(size / Align, ImageBlock{});
    auto *out = reinterpret_cast<std::byte *>(image.data());
    std::memcpy(out, header.data(), header.size() * sizeof(std::uint64_t));
    // An empty section may have a null pointer, which memcpy must not be given even for zero
    // bytes.
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i].bytes > 0)
            std::memcpy(out + header[2 + 2 * i], sections_[i].data, sections_[i].bytes);
    return image;
}

FlatImageReader::FlatImageReader(std::string_view image, std::uint64_t magic, std::size_t sections) : image_(image)
{
    const std::size_t headerBytes = (2 + 2 * sections) * sizeof(std::uint64_t);
    // The size is tested first, so that the header words read after it lie inside the image.
    if (image.size() < headerBytes || reinterpret_cast<std::uintptr_t>(image.data()) % alignof(std::uint64_t) != 0 ||
        ReadWord(image, 0) != magic || ReadWord(image, 8) != sections)
        return;
    for (std::size_t i = 0; i < sections; ++i) {
        const auto [offset, bytes] = bounds(i);
        // Subtracting after the offset test avoids the sum offset + bytes, which could wrap around
        // and seem to fit.
        if (offset % Align != 0 || offset > image.size() || bytes > image.size() - offset)
            return;
    }
    valid_ = true;
}

std::pair<std::uint64_t, std::uint64_t> FlatImageReader::bounds(std::size_t i) const
{
    return {ReadWord(image_, (2 + 2 * i) * 8), ReadWord(image_, (3 + 2 * i) * 8)};
}

} // namespace quillora
