#pragma once
// The insights of a title computed the plain way: a vector of words with their own lower-cased
// copies, the lexicons looked up by file for every title, the previews cut by trying every prefix,
// the syllables counted by the rules over the dictionary table alone.

#include "analysis/TitleInsights.h"

namespace quillora::reference {

TitleInsights TitleInsightsOf(TextView title, TextView powerWordsFound, const SentimentFiles &files);

} // namespace quillora::reference
