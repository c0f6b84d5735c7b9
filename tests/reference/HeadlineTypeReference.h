#pragma once
// The type of a headline decided the plain way: each word list searched in turn, word by word.

#include "analysis/HeadlineType.h"

namespace quillora::reference {

// The same type as ClassifyHeadline gives, with the same arguments.
HeadlineType ClassifyHeadline(TextView title, std::span<const TextView> typed, std::span<const TextView> words,
                              const PosLexiconIndex &lexicon);

} // namespace quillora::reference
