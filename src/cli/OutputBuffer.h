#pragma once
// Bytes appended to a string through a pointer: room is made in large steps, written into
// directly, and the string is cut to what was written when the writer is done.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace quillora::cli {

class OutputBuffer {
public:
    explicit OutputBuffer(std::string &out) : out_(out), at_(out.data() + out.size()), end_(at_) {}
    ~OutputBuffer() { out_.resize(size()); }
    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    // Room for n more bytes at the end of what was written; Advance(k) keeps the first k of them.
    char *Room(std::size_t n)
    {
        if (std::size_t(end_ - at_) < n)
            Grow(n);
        return at_;
    }
    void Advance(std::size_t n) { at_ += n; }

    void Put(std::string_view bytes)
    {
        std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
        at_ += bytes.size();
    }
    void Put(char c)
    {
        *Room(1) = c;
        ++at_;
    }
    std::size_t size() const { return std::size_t(at_ - out_.data()); }

private:
    // The string's own capacity grows geometrically; each step only fills a little more of it.
    static constexpr std::size_t GrowthStep = 1024;

    void Grow(std::size_t n)
    {
        const std::size_t written = size();
        out_.resize(written + std::max(n, GrowthStep));
        at_ = out_.data() + written;
        end_ = out_.data() + out_.size();
    }

    std::string &out_;
    char *at_;  // the end of what was written
    char *end_; // the end of the room made
};

} // namespace quillora::cli
