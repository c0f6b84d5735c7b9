#pragma once
// Files for the power-word tests: in-place writes as another program makes them, whole reads, fixtures.

#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace quillora::test {

// Writes bytes to path in place (same file, truncated), as another program would.
inline void WriteInPlace(const std::filesystem::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string Slurp(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::filesystem::path PowerWordsFixture(std::string_view name)
{
    return std::filesystem::path(QUILLORA_TEST_DATA_DIR) / "powerwords" / name;
}

} // namespace quillora::test
