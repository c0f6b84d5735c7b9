#pragma once
// Plain facts about a title that a writer acts on, beside its score: its type, reading level, how
// it looks cut in a search result and an inbox, its balance of words and its first and last words.
// They never change the score or the title record.

#include "analysis/HeadlineType.h"
#include "analysis/PosTagger.h"
#include "analysis/SentimentScore.h"
#include "analysis/TitlePreview.h"
#include "analysis/TitleWords.h"
#include "common/Text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillora {

struct ReadingLevel {
    int words = 0;
    int sentences = 0;
    int syllables = 0;
    // Flesch reading ease and Flesch-Kincaid grade; 0 when the title has no words.
    double readingEase = 0;
    double grade = 0;
};

// How hard the reading ease says a text is: "very easy" (90 and more), "easy" (80), "fairly easy"
// (70), "standard" (60), "fairly difficult" (50), "difficult" (30) or "very difficult" (below 30).
std::string_view ReadingEaseWording(double readingEase);

struct WordBalance {
    // Each word counts in one group: a power word, else an emotional word, else a common word,
    // else an uncommon word; the four add up to words.
    int words = 0;
    int common = 0;
    int uncommon = 0;
    int emotional = 0;
    int power = 0;
    // Share of words in percent; 0 when there are no words.
    double percent(int count) const { return words ? 100.0 * count / words : 0; }
};

// The shares of common, uncommon, emotional and power words in percent, rounded to decimals places
// so that they add up to exactly 100 (largest remainder: each share rounded down, then the units
// left go one each to the largest remainders, the earlier group first among equal ones); all 0 when
// there are no words.
std::array<double, 4> RoundedShares(const WordBalance &balance, int decimals);

// The reading ease as the window shows it: within 0-100 (the formula's value is kept elsewhere).
double ShownReadingEase(double readingEase);

// What writers aim for, shown beside the balance (not a score).
inline constexpr std::u16string_view WordBalanceTargets =
    u"Aim for about 20-30% common words, 10-20% uncommon words, 10-15% emotional words and at least one power "
    u"word.";

struct TitleInsights {
    HeadlineType type = HeadlineType::Statement;
    ReadingLevel reading;
    double searchWidthPx = 0; // the whole title's width in the search result's font
    TitlePreview search;
    TitlePreview phoneSubject;
    TitlePreview desktopSubject;
    WordBalance balance;
    Text firstWords; // the first three words as typed, joined by single spaces
    Text lastWords;  // the last three words
};

struct ScorerIndexes;
struct TitleValues;

// What the audience features take of the insights: the type, the reading level and the balance.
struct TitleMeasures {
    HeadlineType type = HeadlineType::Statement;
    ReadingLevel reading;
    WordBalance balance;
};

// One worker's buffers for the insights of many titles, kept from title to title so that a title
// allocates nothing once they have grown. Owned by the caller; the views point into its buffers.
struct InsightsScratch {
    Text lower;                            // the trimmed title's words in ASCII lower case
    std::vector<std::uint64_t> separators; // a bit per code of a text split into words: it separates them
    std::vector<TextView> typed;           // the title's words as typed
    std::vector<TextView> plain;           // the same lower-cased without punctuation at their ends
    Text tagged;                           // the title as the tagger takes it
    Text cleaned;                          // that title cleaned for tagging
    Text cleanedLower;                     // the cleaned title in ASCII lower case
    std::vector<TextView> tagWords;        // the words the tagger cuts from cleaned
    std::vector<std::uint64_t> tagHashes;
    std::vector<std::optional<PosEntry>> tagEntries;
    std::vector<char16_t> tagLetters;    // their tag letters
    TaggedWord spareTagged;              // a word whose sentiment is summed line by line
    FirstLetterLoweredTags firstLowered; // the analysis's words tagged with the first letter lowered
    Text found;                          // the "Power Words" cell when it must be read from the record
    Text foundLower;                     // the words of that cell in ASCII lower case
    std::vector<TextView> power;         // the words of the entries found
    std::vector<TextView> emotional;     // the tagged words that carry a sentiment
};

// The insights of title into out (whose storage is reused), with the lexicons' indexes held by the
// caller: the same insights as the form below gives when the indexes are those of its files.
void GetTitleInsights(TextView title, TextView powerWordsFound, const ScorerIndexes &indexes, InsightsScratch &scratch,
                      TitleInsights &out);
// The same, reading the words, tags and sentiment lines of the title from words, the table that
// AnalyzeTitleValues filled for this title with the same indexes, instead of tagging it again.
void GetTitleInsights(TextView title, TextView powerWordsFound, const ScorerIndexes &indexes, const TitleWords &words,
                      InsightsScratch &scratch, TitleInsights &out);
// Either of the above: words may be null.
void GetTitleInsights(TextView title, TextView powerWordsFound, const ScorerIndexes &indexes, const TitleWords *words,
                      InsightsScratch &scratch, TitleInsights &out);

// The type, reading level and word balance alone, as GetTitleInsights gives them, without the
// previews and the edge words; words is the analysis's table of the title, or null.
TitleMeasures GetTitleMeasures(TextView title, TextView powerWordsFound, const ScorerIndexes &indexes,
                               const TitleWords *words, InsightsScratch &scratch);

// Which of the measures a caller reads: the others are left as they start.
struct MeasureNeeds {
    // The types told apart: up to this one in the order of the rules (list, how-to, question,
    // command), a later one is a statement; Statement for no type at all.
    HeadlineType lastType = HeadlineType::Command;
    bool reading = true;
    bool balance = true;
};
// The same, measuring only what needs asks for.
TitleMeasures GetTitleMeasures(TextView title, TextView powerWordsFound, const ScorerIndexes &indexes,
                               const TitleWords *words, InsightsScratch &scratch, const MeasureNeeds &needs);

// The analysis's "Power Words" cell (TitleValues::FoundCell) as a view: of the values' own text
// when the record reads back plainly, else of storage, which receives the cell.
TextView FoundCellView(const TitleValues &values, Text &storage);

// The insights of title. powerWordsFound is the analysis's "Power Words" cell (entries joined by
// ","); files are the lexicons the sentiment scorer reads, whose tagger and entries decide
// commands and emotional words. Throws QuilloraError naming a lexicon that cannot be read.
TitleInsights GetTitleInsights(TextView title, TextView powerWordsFound, const SentimentFiles &files);

} // namespace quillora
