#pragma once
// The cleaning and substring routines written step by step, slow and plain, to check the fast
// versions against.

#include "common/Text.h"

namespace quillora::reference {

Text StripHTML(TextView s);
Text RemoveNewLines(TextView s);
Text ReplaceHTMLCodes(TextView s);
Text MySpecialClean(TextView s, bool lower);

Text myReplace(TextView s, TextView oldPattern, TextView newPattern);
std::size_t LastPos(TextView sub, TextView s);
Text deletesub(TextView sub, TextView s);
Text InsertNumberCommas(TextView numStr);

// The tag reader, one search at a time from the reader's position.
Text ParseITags(TextView s, TextView tag);

} // namespace quillora::reference
