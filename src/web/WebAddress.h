#pragma once
// Rules for the web addresses the program fetches and opens.

#include "common/Text.h"

namespace quillora {

// When url contains "http://" (lower case), every "http://" in any letter case becomes
// "https://"; otherwise url is returned unchanged ("HTTP://x" alone stays as it is).
Text RewriteToHttps(TextView url);

// True when url begins with "http://" or "https://" (lower case): the only addresses from outside
// the program that may be opened in the browser.
bool IsWebAddress(TextView url);

} // namespace quillora
