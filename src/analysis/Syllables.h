#pragma once
// Syllables of English words, from the hyphenation patterns of Debian's hyphen-en-us.

#include <filesystem>
#include <string_view>

namespace quillora {

// The hyphenation patterns used: $QUILLORA_HYPHEN_DICT when set, else Debian's US English file.
std::filesystem::path HyphenationDictionaryPath();

// True when the hyphenation patterns could be loaded; without them every word is counted by the
// vowel-group rule alone.
bool HyphenationPatternsAvailable();

// The syllables of word (letters a-z only, lower case; anything else is counted as one syllable):
// the hyphenation points the patterns find plus one. A word of four letters or more in which the
// patterns find no point is counted by vowel groups instead ("a", "e", "i", "o", "u", "y"; a final
// silent "e" does not count, "le" after a consonant does), at least one. An empty word has none.
int CountSyllables(std::string_view word);

// The vowel-group count on its own (the rule above), for words the patterns cannot split.
int CountVowelGroups(std::string_view word);

} // namespace quillora
