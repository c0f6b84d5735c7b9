#pragma once
// The analysis of one title: the three scorers, the title record, the overall score and the nine
// cells of its table row.

#include "analysis/LengthScore.h"
#include "analysis/PowerScore.h"
#include "analysis/ScorerIndexes.h"
#include "analysis/SentimentScore.h"
#include "common/Extended.h"
#include "common/Text.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

namespace quillora {

class TitleWords;

inline constexpr Extended PowerWeight = Extended(45) / 100;
inline constexpr Extended LengthWeight = Extended(35) / 100;
inline constexpr Extended SentimentWeight = Extended(20) / 100;

// The cells of an analysed title's row: the record, the title, the found words, the two counts
// and the four scores.
inline constexpr int AnalysisCellCount = 9;
using AnalysisCells = std::array<Text, AnalysisCellCount>;

struct TitleAnalysis {
    Extended powerScore = 0;
    Extended lengthScore = 0;
    Extended sentimentScore = 0;
    Extended overallScore = 0;
    AnalysisCells cells; // columns 0..8
    // The title record, which is column 0.
    const Text &record() const { return cells[0]; }
};

// What the three scorers found in a title, and its overall score: the title record and the row
// are written from these.
struct TitleValues {
    PowerValues power;
    LengthValues length;
    SentimentValues sentiment;
    Extended overall = 0;

    // The title record written from the values.
    Text Record() const;
    // True when the record holds no mark-up but its own and every part, so that ParseITags reads
    // each value back as it stands, trimmed: the found entries hold neither "<" nor ">" and the
    // sentiment scoring was not stopped.
    bool RecordReadsBackPlainly() const;
    // The "Power Words" cell: ParseITags(record, powerwords_found).
    Text FoundCell() const;
};

// O = 0.45 × P + 0.35 × L + 0.20 × S, products in that order, summed left to right.
Extended OverallScore(Extended p, Extended l, Extended s);

// The row for a title whose three scorers have run: joins the record, computes O, bolds the
// power words found (ASCII lower-cased title, each entry wrapped in list order) and formats
// columns 3 to 8.
TitleAnalysis ComposeTitleAnalysis(TextView title, Extended p, TextView powerPart, Extended l, TextView lengthPart,
                                   Extended s, TextView sentimentPart);

// The row of a title from its values; the same row as the form above gives for the parts
// written from them.
TitleAnalysis ComposeTitleAnalysis(TextView title, const TitleValues &values);

// The title as the titles table shows it (cell 1): the title itself when no entry was found,
// else BoldPowerWords of it.
Text TitleCell(TextView title, TextView foundCell);
// True when StripHTML(TitleCell(title, foundCell)) is known, without building it, to be the
// trimmed title in ASCII lower case: found entries were bolded in a title of ASCII without mark-up
// and hold only what the bold marks cannot meet.
bool TitleCellStripsToLowerTitle(TextView title, TextView foundCell);
// The same for a trimmed title t already known to be ASCII without "<" or ">": the test of the
// found entries alone.
bool EntriesStripToLowerTitle(TextView t, TextView foundCell);

// The scorer that has just finished when a caller's hook runs.
enum class ScorerStep { Power, Length, Sentiment };
// Called after each scorer; returning false gives the title up there.
using AfterScorerHook = std::function<bool(ScorerStep)>;

// Runs the three scorers on title (power, length, sentiment), calling afterScorer (when set) after
// each, and composes its row; nothing when the hook gave the title up. Every caller that scores a
// title goes through here. Throws QuilloraError from a scorer.
std::optional<TitleAnalysis> AnalyzeTitle(TextView title, const ScorerFiles &files, const AfterScorerHook &afterScorer);
// AnalyzeTitle without a hook.
TitleAnalysis AnalyzeTitle(TextView title, const ScorerFiles &files);
// AnalyzeTitle without a hook, with the indexes held by the caller: the files are not looked at.
TitleAnalysis AnalyzeTitle(TextView title, const ScorerIndexes &indexes);
// The values AnalyzeTitle(title, indexes) composes its row from, written into values (whose
// storage is reused), for callers that write a title's output without the row.
void AnalyzeTitleValues(TextView title, const ScorerIndexes &indexes, TitleValues &values);
// The same with the caller's word table, which receives the title's cleanings and tagged words.
void AnalyzeTitleValues(TextView title, const ScorerIndexes &indexes, TitleValues &values, TitleWords &words);
// The same in two halves, so that a caller scoring many titles can start the next title's
// look-ups before it scores the current one: PrepareTitleWords trims and cleans title, cuts its
// words and starts loading what their look-ups touch (title must outlive the scoring);
// AnalyzePreparedTitle then scores it from words into values, as AnalyzeTitleValues does.
// Between the two, once the slots PrepareTitleWords started have had time to arrive,
// PrefetchTitleEntries starts what the look-ups read next (the texts of long words, the phrase
// groups of the title); optional.
void PrepareTitleWords(TextView title, const ScorerIndexes &indexes, TitleWords &words);
void PrefetchTitleEntries(const ScorerIndexes &indexes, TitleWords &words);
void AnalyzePreparedTitle(const ScorerIndexes &indexes, TitleValues &values, TitleWords &words);

} // namespace quillora
