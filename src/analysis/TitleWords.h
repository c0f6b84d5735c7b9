#pragma once
// The words of a title as the sentiment scorer tags them, kept by the caller so that what
// needs the same words again (the insights) reads them instead of tagging the title anew.

#include "analysis/PosLexicon.h"
#include "analysis/SentimentLexicon.h"
#include "analysis/TextCleaning.h"
#include "analysis/WordFactTable.h"
#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quillora {

class PowerWordIndex;

// One worker's word table, filled by the analysis of each title (AnalyzeTitleValues) and valid
// until the next title is analysed with it; the views point into its own buffers, and the lines
// into the sentiment index the title was scored with, which must outlive their use. Neither
// copied nor moved, so that the views stay valid.
class TitleWords {
public:
    TitleWords() = default;
    TitleWords(const TitleWords &) = delete;
    TitleWords &operator=(const TitleWords &) = delete;

    // The title's cleanings: MySpecialClean(t, false), MySpecialClean(t, true).
    Text plain;
    Text lower;
    // The tagger's words (views into plain), per word its hashes as written and lower-cased
    // (HashText, then MixTextHash, as the flat tables take them), its part-of-speech entry, its
    // tag letter and the sentiment lines of its lower-cased form.
    std::vector<TextView> words;
    std::vector<std::uint64_t> hashes; // two per word
    std::vector<std::optional<PosEntry>> entries;
    std::vector<char16_t> letters;
    std::vector<SentimentWordLines> found;

    std::size_t size() const { return words.size(); }
    // Word i in ASCII lower case, a view of the same length.
    TextView lowered(std::size_t i) const
    {
        return TextView(lowered_ + (words[i].data() - plain.data()), words[i].size());
    }
    // The end of the lower-cased text the words view.
    const char16_t *loweredEnd() const { return lowered_ + plain.size(); }
    MixedHash hashAsWritten(std::size_t i) const { return MixedHash{hashes[2 * i]}; }
    MixedHash hashLowered(std::size_t i) const { return MixedHash{hashes[2 * i + 1]}; }

    // Fills the table from plain (already cleaned) and its ASCII lower case plainLowered (of the
    // same length, which must outlive the table's use): the words, hashes, entries, letters
    // and lines. The sentiment scorer's gathering follows from these. The same as cut,
    // prefetchWordTexts, then lookUp.
    void tag(TextView plainLowered, const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon);
    // The first half of tag: the words and their hashes, with the loading of the slots their
    // look-ups will touch started (in both lexicons, and in the power-word index when given).
    // Entries, letters and lines are left as they were until lookUp.
    void cut(TextView plainLowered, const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon,
             const PowerWordIndex *powerWords = nullptr);
    // The second half: the entries, letters and lines of the words cut.
    void lookUp(const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon);
    // Between the two: starts loading the pool texts of the long words (longer than
    // FlatSlot::InlineChars), which lookUp compares, best once the slots cut started have arrived.
    void prefetchWordTexts(const SentimentLexiconIndex &wordNet, const PosLexiconIndex &lexicon) const;

    // Scratch for the sentiment sums.
    SentimentLineGather gather;
    // The ASCII lower case of plain when lower is not it.
    Text plainInLowerCase;

    // Set by a caller that measures each title after scoring it (its type, reading level and word
    // balance): cut then also starts loading the words' slots in this facts table and the slot of
    // the first word with its first letter lowered.
    const WordFactTableView *measuredFacts = nullptr;
    // With measuredFacts, when the first word starts with an ASCII capital: the hash of that word
    // with its first letter lowered, as the part-of-speech lexicon takes it; 0 otherwise.
    MixedHash firstLoweredHash{0};

    // Set by PrepareTitleWords (TitleAnalysis.h) for the scoring that follows: the trimmed title
    // (a view of the caller's text), the cleaning's counts, and whether lower is plain in ASCII
    // lower case.
    TextView title;
    CleaningCounts counts;
    bool lowerIsPlainLowered = false;

private:
    const char16_t *lowered_ = nullptr;
    bool hasLongWords_ = false; // a word cut is longer than FlatSlot::InlineChars
};

// The tagging of the same title with its first code in ASCII lower case, as the insights tag
// it: the first word (with its first letter lowered when it changed), its entry, and the tag
// letters of the table's words tagged so. The other words, and the sentiment lines of every
// word, are the table's, since the lower-cased words do not change. Views into the table and
// the scratch, valid until either changes.
struct FirstLetterLowered {
    TextView firstWord;
    std::optional<PosEntry> firstEntry;
    const char16_t *letters = nullptr; // one per word of the table
};

// Scratch of TagWithFirstLetterLowered, reused from title to title.
struct FirstLetterLoweredTags {
    Text firstWord; // the first word with its first letter lowered, when it changed
    std::vector<char16_t> letters;
};

// The tags of the trimmed title t, whose words table is words, with t's first code lowered. A
// title whose first code is no ASCII capital is tagged as the table tags it; otherwise the
// cleaner keeps that letter first and everything after it as it was, so only the first word's
// entry and the letters that follow from it can change, and only the words whose tags it changes
// are tagged again.
FirstLetterLowered TagWithFirstLetterLowered(TextView t, const TitleWords &words, const PosLexiconIndex &lexicon,
                                             FirstLetterLoweredTags &scratch);

} // namespace quillora
