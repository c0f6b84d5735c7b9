#pragma once
// Rewrite suggestions for a title: small named edits (a synonym that is a power word, a power
// word added before a noun or a verb, a filler word dropped), alone or two together, each
// scored by the one analysis routine and kept only when it scores higher than the title.

#include "analysis/ScorerIndexes.h"
#include "common/Extended.h"
#include "common/Text.h"
#include "editor/PowerWordKeys.h"

#include <cstddef>
#include <vector>

namespace quillora {

class ThesaurusIndex;

// Candidates scored for one title at most (single edits and pairs together), so that the work
// per title stays bounded whatever its length.
inline constexpr std::size_t MaxSuggestionCandidates = 2000;
// Suggestions given when the caller names no count.
inline constexpr std::size_t DefaultSuggestionCount = 10;

// The power-word list prepared for suggestions: the keys that tell a thesaurus word is a power
// word, and the list's one-word entries whose first tag in the part-of-speech lexicon is an
// adjective (JJ) or an adverb (RB), lower-cased, in list order, each once.
struct SuggestionWords {
    PowerWordKeys keys;
    std::vector<Text> adjectives;
    std::vector<Text> adverbs;

    // The words of a power-word list (entries as the editor reads them).
    static SuggestionWords Prepare(const std::vector<Text> &entries, const PosLexiconIndex &lexicon);
};

struct TitleSuggestion {
    Text title;              // the rewritten title
    Extended score = 0;      // its overall score
    Text scoreText;          // the overall score as its table cell shows it ("71.25")
    Text gainText;           // the cell's value less the original's, two decimals ("5.50")
    std::vector<Text> edits; // what changed, one short text per edit, in title order
};

struct TitleSuggestions {
    Extended originalScore = 0;
    Text originalScoreText;
    // Best first: higher overall score, then fewer edits, then the text (code unit order); no text twice.
    std::vector<TitleSuggestion> suggestions;
};

// The best `count` suggestions for title (trimmed first). Every suggestion's score is that of
// AnalyzeTitle(suggestion.title, indexes), and its cell is higher than the original's. An empty
// title gets none. Deterministic: the same title, files and count give the same suggestions.
TitleSuggestions SuggestTitles(TextView title, std::size_t count, const ScorerIndexes &indexes,
                               const ThesaurusIndex &thesaurus, const SuggestionWords &words);

} // namespace quillora
