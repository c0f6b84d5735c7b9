#pragma once
// SHA-256 of a byte string, as lower-case hexadecimal, for checking carried and written files.

#include <string>
#include <string_view>

namespace quillora::test {

std::string Sha256Hex(std::string_view bytes);

} // namespace quillora::test
