#pragma once
// The welcome text as the Welcome tab shows it: the vendor's markup reduced to a few inline tags
// that name no resource, so nothing in it can make the label read a file or a web address.

#include "common/Text.h"

namespace quillora {

// markup with only these elements left, written without attributes except a link's address:
// bold (b, strong), italic (i, em), line break (br), paragraph (p) and link (a href="…"). Every
// other tag is dropped and its text kept; comments, declarations and the content of style,
// script, title, head, textarea and xmp elements are dropped whole. Open elements are closed at
// the end, stray closing tags dropped. Character references ("&amp;", "&#233;") stay; a lone "&",
// "<" or ">" in text or in an address is written as a reference. Never fails.
Text ReduceWelcomeMarkup(TextView markup);

} // namespace quillora
