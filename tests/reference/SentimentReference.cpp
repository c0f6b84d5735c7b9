/*
 * Scores a title's sentiment by brute force. The title is tagged first; then each lexicon line
 * adds its two numbers to the sums P and N, once for every tagged word it matches and once for
 * every phrase lemma met in the title. The difference P - N alone picks the polarity, advice,
 * wording and score. GetSentimentScore loads both files and passes their lines to ScoreSentiment,
 * which reads no file itself. Both poll the shared abortFlag, and a stopped run gives 0 with empty
 * extra text.
 */
#include "reference/SentimentReference.h"

#include "analysis/SentimentLexicon.h"
#include "analysis/StopFlag.h"
#include "analysis/TitleRecord.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/NumberFormat.h"
#include "reference/PosTaggerReference.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace quillora::reference {
namespace {

// A score is a finite number: the field read by the C library as a double stays finite ("9e999"
// overflows it).
bool IsFiniteNumber(TextView field)
{
    // The view has no terminator, which strtod needs, hence the copy. On overflow strtod returns
    // infinity.
    const std::string text = TextToAscii(field);
    return std::isfinite(std::strtod(text.c_str(), nullptr));
}

// The i-th "|"-separated field of line (counted from 0), or nothing when the line has fewer.
// The field runs to the next "|" or to the end of the line.
std::optional<TextView> Field(TextView line, int i)
{
    std::size_t start = 0;
    for (int k = 0; k < i; ++k) {
        const auto bar = line.find(u'|', start);
        if (bar == TextView::npos)
            return std::nullopt;
        // A bar at the very end of the line leaves start at its size, so the field exists but is
        // empty. In "a|0.5|0|#good#", field 1 starts at index 2 and is "0.5".
        start = bar + 1;
    }
    const auto end = line.find(u'|', start);
    return line.substr(start, end == TextView::npos ? TextView::npos : end - start);
}

// The text after the third "|", empty when there is none.
TextView TermList(TextView line)
{
    std::size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        const auto bar = line.find(u'|', start);
        if (bar == TextView::npos)
            return TextView();
        start = bar + 1;
    }
    return line.substr(start);
}

struct SplitItem {
    Text word;       // lower-cased
    Text letter;     // trimmed
    // The marks on both sides keep "art" from matching inside "#party#".
    Text wholeLemma; // "#", the word, "#"
};

} // namespace

std::vector<Text> LoadWordNetLines(const std::filesystem::path &wordNetFile)
{
    return SplitLines(DecodeWindows1252(ReadFileBytes(wordNetFile)));
}

SentimentOutcome ScoreSentiment(TextView hd, const std::vector<Text> &wordNetLines,
                                const std::vector<Text> &lexiconLines)
{
    SentimentOutcome out;
    const Text t = Trim(hd);
    if (abortFlag.load() == 1) {
        out.stopped = true;
        return out;
    }
    const std::vector<Text> d = PartOfSpeechTagging(t, lexiconLines);
    out.tagged = d;

    // Each item split once: its word (lower-cased) and letter are the same on every line.
    std::vector<SplitItem> items;
    for (const Text &item : d) {
        // The first "#" splits the item. Without one the whole item is the word, and its empty
        // letter matches only a line whose first field is blank.
        const auto hash = item.find(u'#');
        SplitItem split;
        split.word = AsciiLower(item.substr(0, hash));
        split.letter = hash == Text::npos ? Text() : Trim(item.substr(hash + 1));
        split.wholeLemma = u"#" + split.word + u"#";
        items.push_back(std::move(split));
    }

    Extended P = 0;
    Extended N = 0;
    Text lemmaThenSpace;
    Text spaceThenLemma;
    for (const Text &lineText : wordNetLines) {
        if (abortFlag.load() == 1) {
            // Tags and sums gathered so far are dropped, so a stopped outcome carries no partial
            // result.
            out = SentimentOutcome{};
            out.stopped = true;
            return out;
        }
        const TextView L(lineText);
        const auto bar = L.find(u'|');
        const TextView m = TrimView(bar == TextView::npos ? L : L.substr(0, bar));
        const auto psField = Field(L, 1);
        const auto nsField = Field(L, 2);
        // A line whose scores are not numbers adds nothing.
        if (!psField || !nsField)
            continue;
        const auto ps = ParseScoreField(*psField);
        const auto ns = ParseScoreField(*nsField);
        // Checked before either sum changes, so a line adds both of its scores or neither.
        if (!ps || !ns || !IsFiniteNumber(*psField) || !IsFiniteNumber(*nsField))
            continue;

        // Every item is tried, so a word tagged twice in the title adds the line's scores twice.
        for (const SplitItem &item : items) {
            if (item.letter == m && L.find(item.wholeLemma) != TextView::npos) {
                P += *ps;
                N += *ns;
            }
        }

        TextView terms = TrimView(TermList(L));
        // Dropping the leading "#" makes the first piece a lemma: "#a lot#at once#" gives "a lot",
        // "at once" and a last empty piece, which has no space and is skipped.
        if (!terms.empty())
            terms.remove_prefix(1);
        for (;;) {
            const auto sep = terms.find(u'#');
            const TextView lemma = TrimView(terms.substr(0, sep));
            if (lemma.find(u' ') != TextView::npos) {
                lemmaThenSpace.assign(lemma);
                lemmaThenSpace += u" ";
                spaceThenLemma = u" ";
                spaceThenLemma.append(lemma);
                // One addition per lemma, however often the title holds it. The title keeps its
                // own case here, unlike the tagged words.
                if (lemma == TextView(t) || t.find(lemmaThenSpace) != Text::npos ||
                    t.find(spaceThenLemma) != Text::npos) {
                    P += *ps;
                    N += *ns;
                }
            }
            // Tested after the piece is used, so text behind the last "#" counts too.
            if (sep == TextView::npos)
                break;
            terms.remove_prefix(sep + 1);
        }
    }
    out.positive = P;
    out.negative = N;

    // With P = 2.5 and N = 0.25, x is 2.25: polarity POS, score 90, "Weak positive".
    const Extended x = P - N;
    if (x <= -1) {
        AppendElement(out.extra, tags::senti_polarity, u"NEG");
        AppendElement(out.extra, tags::senti_suggest, suggest::SentiNeg);
    } else if (x > -1 && x < 1) {
        AppendElement(out.extra, tags::senti_polarity, u"NEU");
        AppendElement(out.extra, tags::senti_suggest, suggest::SentiNeu);
    } else {
        AppendElement(out.extra, tags::senti_polarity, u"POS");
        AppendElement(out.extra, tags::senti_suggest, suggest::SentiPos);
    }
    Text wording;
    // The score grows with the distance from zero on either side, so it does not tell the sign: 3
    // gives 90 and anything above gives 100, while -3 gives 85 and anything below gives 95.
    if (x > 3) {
        out.score = 100;
        wording = u"Strong positive";
    } else if (x >= 2 && x <= 3) {
        out.score = 90;
        wording = u"Weak positive";
    } else if (x >= 1 && x < 2) {
        out.score = 80;
        wording = u"Weak positive";
    } else if (x > -1 && x < 1) {
        out.score = 60;
        wording = u"Neutral";
    } else if (x > -2 && x <= -1) {
        out.score = 75;
        wording = u"Weak negative";
    } else if (x >= -3 && x <= -2) {
        out.score = 85;
        wording = u"Weak negative";
    } else {
        out.score = 95;
        wording = u"Strong negative";
    }
    AppendElement(out.extra, tags::senti_polarity_more, wording);
    AppendElement(out.extra, tags::senti_value, FormatFixedText(x, 2));
    return out;
}

Extended GetSentimentScore(TextView hd, Text &extra_data, const SentimentFiles &files)
{
    // Cleared first, so both early returns leave the caller with empty text.
    extra_data.clear();
    const auto wordNet = LoadWordNetLines(files.wordNetFile);
    if (abortFlag.load() == 1)
        return 0;
    const auto lexicon = LoadLexiconLines(files.lexiconFile);
    const SentimentOutcome out = ScoreSentiment(hd, wordNet, lexicon);
    if (out.stopped)
        return 0;
    extra_data = out.extra;
    return out.score;
}

} // namespace quillora::reference
