#pragma once
// The type of a headline — list, how-to, question, command or statement — from its first words,
// its question mark and the part-of-speech lexicon.

#include "analysis/PosLexicon.h"
#include "common/Text.h"

#include <optional>
#include <span>
#include <string_view>

namespace quillora {

enum class HeadlineType { List, HowTo, Question, Command, Statement };

// "list", "how-to", "question", "command" or "statement".
std::string_view HeadlineTypeName(HeadlineType type);

// The type of a title, by the first of these rules that matches:
//  list      it opens with a count: digits alone, perhaps with thousands commas and a final "+"
//            ("10", "1,000", "50+"; not a year, four digits from 1900 to 2099), or a number word
//            ("seven", "twenty", "dozen"); or with "top", "the" or "the top" before one ("Top 10",
//            "The 7 Habits");
//  how-to    "how to" anywhere;
//  question  it ends with "?"; or opens with an inversion: "is", "are", "am", "was", "were", "can",
//            "could", "should", "would", "will", "does", "did", "has" or "had" before any word;
//            "do", "have" or a "n't" form of them before a subject pronoun (i, you, we, they, he,
//            she); "may", "might", "must", "shall" or another "n't" form before one of those or
//            "it" or "there"; a question word (who, what, when, where, why, how, which, whose,
//            whom; "how" perhaps with much, many, long, often or far) before one of those verbs;
//            or a question word's "'s" (what's, who's, …);
//  command   it opens with "don't", "do not" or "never", or with a verb in its base form (the
//            lexicon's first tag of the lower-cased word is VB or VBP);
//  statement anything else.
// typed holds the title's words as typed, words the same lower-cased without punctuation at their
// ends (both in title order); title is the trimmed title.
HeadlineType ClassifyHeadline(TextView title, std::span<const TextView> typed, std::span<const TextView> words,
                              const PosLexiconIndex &lexicon);

// A word whose entry in the part-of-speech lexicon the caller has looked up already.
struct KnownPosEntry {
    TextView word;
    std::optional<PosEntry> entry;
};
// The same type, the lexicon asked only when the word it needs is not the known one.
HeadlineType ClassifyHeadline(TextView title, std::span<const TextView> typed, std::span<const TextView> words,
                              const PosLexiconIndex &lexicon, const KnownPosEntry &known);
// The same for a caller that tells only the types up to last apart (in the order of the rules):
// a title of a later type is a statement.
HeadlineType ClassifyHeadline(TextView title, std::span<const TextView> typed, std::span<const TextView> words,
                              const PosLexiconIndex &lexicon, const KnownPosEntry &known, HeadlineType last);

} // namespace quillora
