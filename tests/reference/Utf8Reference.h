#pragma once
// Well-formed UTF-8 told byte by byte, slow and plain: each sequence decoded to its code point,
// which must be in range for its length and no surrogate. The fast check is held against it.

#include <string_view>

namespace quillora::reference {

bool IsValidUtf8(std::string_view bytes);

} // namespace quillora::reference
