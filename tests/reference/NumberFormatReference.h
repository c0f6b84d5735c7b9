#pragma once
// The fixed and general number formats through the C library's own decimal conversion, slow and
// plain, to check the fast versions against.

#include "common/Extended.h"

#include <string>

namespace quillora::reference {

std::string FormatFixed(Extended v, int decimals);
std::string FormatGeneral(Extended v, int digits = 15);

} // namespace quillora::reference
