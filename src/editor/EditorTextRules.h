#pragma once
// The title editor's text rules: the live counts above the title, the word a panel row hands
// over, and the insertion of a word into the title.

#include "common/Text.h"

#include <cstddef>

namespace quillora {

struct CharsAndWordsCount {
    std::size_t chars = 0;
    std::size_t words = 0;
};

// The counts of the editor text: t is the text trimmed of codes <= 32; chars = UTF-16 code
// units of t, words = 1 + the spaces in t (every space counts, so a double space is two word
// breaks); both 0 when t is empty.
CharsAndWordsCount CountCharsAndWords(TextView editorText);

// The word of a panel row as the commands use it: a word that holds ")" is cut before its first
// "(" and trimmed ("city (generic term)" gives "city"); any other word is returned unchanged.
Text CutAnnotation(TextView word);

// The title after inserting word: the selected range [selectionStart, selectionEnd) replaced by
// word where something is selected, else word appended at the very end with no space added.
// Positions past the end are clamped.
Text InsertWordIntoTitle(TextView title, std::size_t selectionStart, std::size_t selectionEnd, TextView word);

} // namespace quillora
