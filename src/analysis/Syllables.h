#pragma once
// Syllables of English words: the count of the CMU pronouncing dictionary for the words it holds
// (data/syllables.txt, carried as a table prepared at build time), rules for the words it lacks,
// and numbers counted as they are spoken.

#include "analysis/SyllableTable.h"
#include "common/Text.h"

#include <cstdint>
#include <string_view>

namespace quillora {

// The carried dictionary table.
const SyllableTableView &CarriedSyllableTable();
// The counts RuleSyllables gives over the carried dictionary table to the words of the carried
// part-of-speech lexicon that the dictionary lacks, prepared at build time, so that such a word
// costs one look-up instead of the rules' many.
const SyllableTableView &PreparedSyllableTable();

// The syllables of word (lower case; the letters a-z and apostrophes; anything else counts as one
// syllable): the table's count, else a contraction's base and ending, else the rules. An empty word
// has none. The first form counts with the carried tables.
int CountSyllables(std::string_view word);
int CountSyllables(std::string_view word, const SyllableTableView &table);
// The same, where prepared holds RuleSyllables(w, table) for some words w the table lacks.
int CountSyllables(std::string_view word, const SyllableTableView &table, const SyllableTableView &prepared);

// The rules for a word of the letters a-z the table lacks, in order: a few abbreviations (mrs,
// ms, st); letters without a vowel are spelled ("tv": two, "w" three); an inflected or derived form
// of a word the table holds (-s, -es, -ed, -ing, -ly, -er, -est, -ness, -ment, -less, -ful, and the
// prefixes un-, re-, dis-, …), or two words it holds joined; else vowel groups.
int RuleSyllables(std::string_view word, const SyllableTableView &table);

// Vowel groups ("a", "e", "i", "o", "u", "y"), at least one: a final silent "e" does not count and
// "le" after a consonant does; a final "ed" counts only after "t" or "d", a final "es" only after
// "c", "g", "s", "x", "z" or "h"; "ia", "io", "iu", "eo", "ua" and "uo" after a consonant, and a
// final "ea", count as two.
int CountVowelGroups(std::string_view word);

// The syllables of a word of a title (lower case, without punctuation at its ends): its pieces
// between hyphens, slashes and other marks, each a number (read as spoken, see
// SpokenNumberSyllables) or a run of letters and apostrophes (CountSyllables); at least one.
int WordSyllables(TextView word);
int WordSyllables(TextView word, const SyllableTableView &table);
int WordSyllables(TextView word, const SyllableTableView &table, const SyllableTableView &prepared);

// True when word (lower case) is letters a-z alone, at most SyllableTableLongestWord of them:
// hash then holds its SyllableTableHash (of its low bytes), for every table keyed by that hash.
inline bool HashPlainWord(TextView word, std::uint32_t &hash)
{
    const std::size_t n = word.size();
    if (n == 0 || n > SyllableTableLongestWord)
        return false;
    std::uint32_t h = SyllableTableHashStart;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = word[i];
        if (unsigned(c - u'a') > 25u)
            return false;
        h = SyllableTableHashStep(h, char(c));
    }
    hash = SyllableTableHashEnd(h);
    return true;
}

// WordSyllables of a word HashPlainWord took, whose hash it gave.
int PlainWordSyllables(TextView word, std::uint32_t hash, const SyllableTableView &table,
                       const SyllableTableView &prepared);

} // namespace quillora
