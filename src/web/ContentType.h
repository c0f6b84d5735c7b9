#pragma once
// The charset named by an answer's Content-Type header.

#include <string>
#include <string_view>

namespace quillora {

// The value of the "charset" parameter of contentType, lower case, quotes removed; empty when
// there is none ("text/html; charset=ISO-8859-1" gives "iso-8859-1").
std::string CharsetOf(std::string_view contentType);

} // namespace quillora
